/*
 * Shows a panel of games fetched from a server and opens a game's address when its row is tapped.
 * show creates the single Panel, builds its parts and posts the request; onList parses the answer
 * through readOurGames, stores it in ourGames and draws the rows, each of which starts its own
 * icon download. The list stays hidden under a cover until the logo's entrance has finished, so
 * rows that arrive early are not seen half drawn. close fades the panel and then calls reset,
 * which does the actual teardown. Answers can come after that, so the callbacks test panel before
 * they touch it.
 */
#include "promotion/cross_promotion.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "app/image_paths.h"
#include "app/names.h"
#include "app/records.h"
#include "app/setting_ids.h"
#include "app/settings.h"
#include "app/texts.h"
#include "common/blocks.h"
#include "common/sound.h"
#include "common/utils.h"
#include "engine/display.h"
#include "engine/easing.h"
#include "engine/files.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/native.h"
#include "engine/network.h"
#include "engine/scene_lifetime.h"
#include "engine/widget.h"

namespace bj {

using namespace engine;

// Outlives the panel. A failed or malformed answer leaves the earlier list in place, but rows are
// drawn only after a good answer.
std::vector<OurGame> ourGames;

namespace {

constexpr double LIST_TOP = 100;
constexpr double ROW_PITCH = 150;
// The centre of the first row. Row i is centred at ROW_PITCH * i - (ROW_PITCH - FIRST_ROW), which
// gives 80, 230 and 380 for the first three.
constexpr double FIRST_ROW = 80;
constexpr double TILE_HEIGHT = 145;
constexpr double ICON_SIZE = 114;
// A centre, while TEXT_X is a left edge: the icon reaches from 20 to 134 and the text starts at
// 150.
constexpr double ICON_X = 77;
constexpr double TEXT_X = 150;
constexpr double DRAG_SLOP = 10;
constexpr TimeMs FADE_MS = 500;
const engine::Color TILE_TINT{0.22, 0.3, 0.45, 1};
const engine::Color CAPTION_BLUE{14 / 255.0, 62 / 255.0, 114 / 255.0, 1};

// A plain file name: letters, digits, dots, dashes and underscores, never a dot alone at the
// start (no "..", no hidden file, no folder, no scheme).
bool plainFileName(const std::string& name) {
    if (name.empty() || name.front() == '.') return false;
    // The unsigned type matters: std::isalnum is undefined for the negative values that bytes
    // above 127 can have as plain char.
    for (unsigned char c : name)
        if (!std::isalnum(c) && c != '.' && c != '-' && c != '_') return false;
    return true;
}

// The search is pinned to position 0, so the scheme counts only at the very start. It is
// case-sensitive: a scheme in capitals is refused.
bool webAddress(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

// What one open panel owns. closing is set once the fade-out has begun; from then on no further
// close, row or icon is accepted, though the group still exists.
struct Panel {
    GroupPtr group;
    ScrollViewPtr list;
    Lifetime life;
    RequestId request = 0, lastIcon = 0;
    bool closing = false;
};
// Null means that no panel is open; show and the late callbacks rely on this.
std::unique_ptr<Panel> panel;

std::string partName(const std::string& part) { return CROSS_PROMOTION + "." + part; }

// Press, a drag that hands the touch to the list, and the release that acts.
void makeTappable(const ObjectPtr& object, std::function<void()> onTap) {
    // Shared, because the handler is a const lambda that may be copied: all copies then see the
    // same start position.
    auto startY = std::make_shared<double>(0);
    object->onTouch = [raw = object.get(), startY, onTap = std::move(onTap)](const TouchEvent& e) {
        switch (e.phase) {
            case TouchPhase::Began:
                input::setFocus(raw->ptr(), e.id);
                *startY = e.y;
                break;
            case TouchPhase::Moved:
                // The distance has to exceed the slop: a press at 300 is still a tap at 310 and
                // becomes a drag at 311.
                if (input::focus(e.id) == raw && std::fabs(e.y - *startY) > DRAG_SLOP && panel &&
                    panel->list && panel->list->onTouch) {
                    TouchEvent handed = e;
                    // The list has not seen this touch begin, so the move is presented to it as a
                    // fresh press.
                    handed.phase = TouchPhase::Began;
                    panel->list->onTouch(handed);
                }
                break;
            case TouchPhase::Ended:
                // A touch whose focus has gone elsewhere, as after a drag taken over by the list,
                // must not count as a tap.
                if (input::focus(e.id) != raw) break;
                // Given back before onTap runs, so that the action starts with the touch already
                // free.
                input::setFocus(nullptr, e.id);
                playSound(Sound.sndClick[1]);
                onTap();
                break;
            case TouchPhase::Cancelled:
                if (input::focus(e.id) == raw) input::setFocus(nullptr, e.id);
                break;
        }
        return true;
    };
}

// Further presses during the fade do nothing. panel stays set until the fade completes, so show
// cannot open a second one meanwhile.
void close() {
    if (!panel || panel->closing) return;
    panel->closing = true;
    panel->life.to(panel->group, {.alpha = 0, .time = FADE_MS, .onComplete = [](DisplayObject&) {
                                      myCrossPromotion::reset();
                                  }});
}

// Fetches one icon into a file named after its row and places it when the download ends. Without a
// path or an address the row simply has no icon.
void drawIcon(std::size_t row, const std::string& url) {
    std::optional<std::string> path = pathFor(Folder::Temporary, ICON_PREFIX + std::to_string(row));
    if (!path || url.empty()) return;
    panel->lastIcon = httpDownload(url, *path, [row](const HttpResponse& r) {
        if (!panel || panel->closing || r.isError || r.path.empty()) return;
        ImagePtr icon =
            display::newImageRect(panel->list->content(), ICON_PREFIX + std::to_string(row),
                                  ICON_SIZE, ICON_SIZE, Folder::Temporary);
        icon->x = ICON_X;
        icon->y = ROW_PITCH * double(row) - (ROW_PITCH - FIRST_ROW);
        icon->name = partName("icon" + std::to_string(row));
    });
}

void drawRows() {
    GroupPtr content = panel->list->content();
    double width = panel->list->viewWidth();
    // Counted from 1 so that part names, icon files and the position formula agree; only the
    // vector access subtracts one.
    for (std::size_t i = 1; i <= ourGames.size(); ++i) {
        const OurGame& game = ourGames[i - 1];
        double y = ROW_PITCH * double(i) - (ROW_PITCH - FIRST_ROW);
        ImagePtr tile = display::newImageRect(content, PANEL_TILE, width - 10, TILE_HEIGHT);
        tile->x = width / 2;
        tile->y = y;
        tile->name = partName("row" + std::to_string(i));
        // Dark enough for the white title and the yellow description.
        tile->fill = TILE_TINT;
        // Copies the title and the address, because game refers into ourGames, which a later
        // answer replaces.
        makeTappable(tile, [title = game.title, url = game.urlApp] {
            logEvent("Our wall - " + title, 1);
            if (!url.empty()) native::openURL(url);
        });
        // Started after the tile has been made, so the icon is added to the content later than the
        // tile it lies on.
        drawIcon(i, game.urlImg);
        TextPtr title = display::newText(content, {.text = game.title, .fontSize = 32});
        title->anchorX = 0;
        title->x = TEXT_X;
        title->y = y - 30;
        title->name = partName("title" + std::to_string(i));
        TextPtr desc = display::newText(content, {.text = game.desc, .fontSize = 28});
        desc->anchorX = 0;
        desc->x = TEXT_X;
        desc->y = y + 20;
        desc->fill = {1, 1, 0, 1};
        desc->name = partName("desc" + std::to_string(i));
    }
    // Three games give 570, while the last tile ends at 452.5, so the list can scroll a little
    // past it.
    panel->list->setContentHeight(120 + ROW_PITCH * double(ourGames.size()));
}

void onList(const HttpResponse& r) {
    if (!panel) return;
    // The request is over, so its id is dropped and reset has no finished request to cancel.
    panel->request = 0;
    if (r.isError) {
        logMessage("the maker's games list did not answer");
        return;
    }
    std::optional<std::vector<OurGame>> games = readOurGames(r.body, setting(CROSS_PROMOTION_URL));
    if (!games) {
        logMessage("the maker's games list sent no list");
        return;
    }
    ourGames = std::move(*games);
    // An answer that comes during the fade is still stored, but nothing is drawn into a panel
    // about to go.
    if (!panel->closing) drawRows();
}

void build() {
    ScreenRect all = fullScreen();
    double cx = display::contentCenterX(), cy = display::contentCenterY();
    panel->group = display::newGroup();
    panel->group->name = CROSS_PROMOTION;
    panel->group->alpha = 0;
    RectPtr backdrop = display::newRect(panel->group, all.x, all.y, all.width, all.height);
    backdrop->fill = {1, 1, 1, 1};
    // Returning true from both handlers keeps touches and taps from reaching the screen
    // underneath.
    backdrop->onTouch = [](const TouchEvent&) { return true; };
    backdrop->onTap = [](const TapEvent&) { return true; };

    PictureButtonPtr back = createPictureButton(panel->life, panel->group,
                                                {.image = PANEL_BACK_BUTTON,
                                                 .width = 100,
                                                 .height = 100,
                                                 .x = 50,
                                                 .y = 50,
                                                 .breathing = false,
                                                 .delay = 1000});
    back->name = partName("back");
    makeTappable(back, close);

    // all.x and all.y are the centre of the screen, so all.y + all.height / 2 is its bottom edge.
    // With a height of 960 and an origin of 0 the list runs from 100 to 960, and the cover is
    // centred at 530.
    double top = display::screenOriginY() + LIST_TOP;
    // The content height of 2000 is provisional; drawRows sets the real one from the number of
    // games.
    panel->list = widget::newScrollView(panel->group, {.name = partName("list"),
                                                       .x = all.x - all.width / 2,
                                                       .y = top,
                                                       .width = all.width,
                                                       .height = all.y + all.height / 2 - top,
                                                       .contentHeight = 2000,
                                                       .friction = 0.96});
    panel->list->isVisible = false;
    RectPtr cover = display::newRect(panel->group, all.x, (top + all.y + all.height / 2) / 2,
                                     all.width, all.y + all.height / 2 - top);
    cover->fill = {1, 1, 1, 1};

    ImagePtr logo = display::newImageRect(panel->group, VANTOR, 200, 136);
    logo->name = partName("logo");
    logo->x = cx;
    // Starts out of sight: 136 high and centred 136 above the top edge, its lower side is 68 above
    // the screen.
    logo->y = display::screenOriginY() - 136;
    makeTappable(logo, [] { native::openURL(setting(ORVANE_URL)); });
    TextPtr caption = display::newText(panel->group, {.text = MORE_GAMES_BY, .fontSize = 45});
    caption->name = partName("caption");
    caption->x = cx;
    caption->y = cy - 160;
    caption->alpha = 0;
    caption->fill = CAPTION_BLUE;

    Lifetime& life = panel->life;
    // The entrance in order: the panel fades in until 500 ms, the caption from 500 to 2000, the
    // logo drops from 1200 to 3200. Then the list appears and the cover fades over another two
    // seconds.
    life.to(panel->group, {.alpha = 1, .time = FADE_MS});
    life.to(caption, {.alpha = 1, .time = 1500, .delay = 500, .easing = easing::inOutExpo});
    life.to(logo, {.y = cy - 50,
                   .rotation = 360,
                   .time = 2000,
                   .delay = 1200,
                   .easing = easing::outElastic,
                   .onComplete = [caption, cover](DisplayObject& l) {
                       if (!panel) return;
                       panel->list->isVisible = true;
                       Lifetime& lt = panel->life;
                       double right = display::screenOriginX() + display::actualContentWidth();
                       double top = display::screenOriginY();
                       // At 0.55 the logo is 110 by about 75, which leaves 25 to the right edge
                       // and ends above the list's top at 100.
                       lt.to(l.ptr(), {.x = right - 80,
                                       .y = top + 50,
                                       .xScale = 0.55,
                                       .yScale = 0.55,
                                       .time = 700,
                                       .easing = easing::inOutExpo});
                       lt.to(caption, {.y = top + 50, .time = 700, .easing = easing::inOutExpo});
                       lt.to(cover, {.alpha = 0, .time = 2000});
                   }});
}

}  // namespace

std::optional<std::vector<OurGame>> readOurGames(const std::string& body,
                                                 const std::string& folder) {
    // With exceptions turned off, text that is no JSON gives a discarded value, which the is_array
    // test below refuses.
    nlohmann::json reply = nlohmann::json::parse(body, nullptr, false);
    if (!reply.is_array()) return std::nullopt;
    std::vector<OurGame> games;
    for (const nlohmann::json& row : reply) {
        // One malformed row rejects the whole list, while a refused icon name or store address
        // only leaves its field empty. An empty array is a valid list of no games.
        if (!row.is_array() || row.size() < 4) return std::nullopt;
        for (std::size_t k = 0; k < 4; ++k)
            if (!row[k].is_string()) return std::nullopt;
        OurGame game;
        game.title = serverText(row[0].get<std::string>());
        game.desc = serverText(row[1].get<std::string>());
        std::string image = row[2].get<std::string>();
        // Only a plain name inside the list's own folder names an icon to fetch.
        if (plainFileName(image)) game.urlImg = folder + image;
        std::string store = row[3].get<std::string>();
        if (webAddress(store)) game.urlApp = store;
        games.push_back(std::move(game));
    }
    return games;
}

// The device decides first; storeID is looked at only when it is neither an Apple device nor a
// Windows Phone. A store without a case of its own gets 1.
int storeCode() {
    if (device.isApple) return 3;
    if (device.isWindowsPhone) return 7;
    switch (storeID) {
        case STORE_BLACKBERRY:
            return 2;
        case STORE_SLIDE_ME:
            return 4;
        case STORE_AMAZON:
            return 5;
        case STORE_TSTORE:
            return 6;
        case STORE_SAMSUNG:
            return 8;
        default:
            return 1;
    }
}

namespace myCrossPromotion {

void show() {
    if (panel) return;
    isCreateScene = true;
    // Has to exist before build, which fills it in, and the list has to be built before the
    // request, whose answer draws into it.
    panel = std::make_unique<Panel>();
    build();
    panel->request = httpPostForm(setting(CROSS_PROMOTION_URL) + OUR_GAMES_LIST,
                                  {{"appID", "1"}, {"os", std::to_string(storeCode())}}, onList);
}

bool isOpen() { return panel != nullptr; }

void reset() {
    if (!panel) return;
    // Moved out first, so that whatever runs during the teardown already finds no open panel. The
    // transitions end before the group they animate is deleted.
    std::unique_ptr<Panel> p = std::move(panel);
    p->life.end();
    cancelRequest(p->request);
    cancelRequest(p->lastIcon);
    if (p->group) deleteObject(p->group);
    isCreateScene = false;
}

}  // namespace myCrossPromotion

}  // namespace bj
