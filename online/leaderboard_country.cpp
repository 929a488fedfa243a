/*
 * Shows the countries ranked against each other, in one list that is fetched when the screen is
 * built. The reply goes through readCountryBoard() into drawList(), which stores the rows, finds
 * the player's own country and lets the RowWindow call buildRow(). The two tabs scroll this list
 * and do not fetch it again, unlike the tabs of the player boards. Tapping a row's flag or info
 * icon stores countryChosen and opens the top five of that country.
 */
#include "app/image_paths.h"
#include "app/records.h"
#include "app/scene_ids.h"
#include "app/setting_ids.h"
#include "app/texts.h"
#include "common/blocks.h"
#include "common/overlays.h"
#include "common/utils.h"
#include "engine/display.h"
#include "engine/input.h"
#include "engine/native.h"
#include "engine/scene.h"
#include "online/challenge_screens.h"
#include "online/my_parse.h"
#include "online/online_rows.h"

namespace bj {

namespace {

constexpr double ROW_PITCH = 160, TILE_HEIGHT = 150, TAB_WIDTH = 90;
// A finger may drift this far up or down on a flag or info icon before the touch turns into a
// scroll.
constexpr double ROW_DRAG_SLOP = 30;
constexpr engine::TimeMs TAB_SCROLL_MS = 1000;
// The top-five screen sends the same request with type 1 and the number of a single country.
constexpr int COUNTRY_BOARD_TYPE = 2;
constexpr int ALL_COUNTRIES = 999;

}  // namespace

LeaderboardCountry::LeaderboardCountry()
    : Screen({.title = COUNTRY_BOARD_TITLE,
              .help =
                  HelpLink{.page = "leaderboards", .title = LEADERBOARD, .browserOnWindows = false},
              .backdrop = Backdrop::Tiles}) {}

void LeaderboardCountry::build() {
    onlineHeader(headerBar, titleText);
    list_ = addScrollView({.friction = 0.97, .wheelCut = 150});
    list_->name = nameOf("list");
    // Made before the request goes out, because drawList() uses it without a check.
    window_ = std::make_unique<RowWindow>(list_, 20, ROW_PITCH, TILE_HEIGHT);
    type_current = BOARD_TOP20;

    tabs_[0] = boardTab(view(), {nameOf("myCountry"), LBL_MY_COUNTRY, TabEdge::Left, 0});
    tabs_[1] = boardTab(view(), {nameOf("top"), LBL_TOP, TabEdge::Left, 1});
    // A tab acts at the start of a touch.
    auto press = [this](const engine::GroupPtr& b, std::function<void()> action) {
        makePressable(
            b, std::move(action),
            {.act = PressAct::OnTouch, .scale = 1, .blocked = [this] { return covered(); }});
    };
    press(tabs_[0], [this] { myCountry(); });
    press(tabs_[1], [this] { top(); });
    selectTab(false);
    if (titleText) titleText->toFront();
    if (infoButton) infoButton->toFront();
    if (backButton) backButton->toFront();

    showLoading(CONNECTING, nullptr, true);
    life().request(
        postToServer(wire::SelectLeaderboardCountry{.type = std::to_string(COUNTRY_BOARD_TYPE),
                                                    .country = std::to_string(ALL_COUNTRIES),
                                                    .world = world.value_or(false) ? "1" : "0"},
                     [this](const ServerReply& reply) {
                         removeLoading();
                         if (alertFailure(reply)) return;
                         if (std::optional<std::vector<CountryBoardRow>> rows =
                                 readCountryBoard(reply))
                             drawList(std::move(*rows));
                     }),
        removeLoading);
}

void LeaderboardCountry::leaving() {
    // The window drops its rows before rows_ is emptied, as buildRow() reads rows_ by index.
    if (window_) window_->clear();
    rows_.clear();
    rows_.shrink_to_fit();
}

void LeaderboardCountry::onBack() {
    moveTo({engine::scene::previousScene() == SCENE_CHALLENGE_MODE ? SCENE_CHALLENGE_MODE
                                                                   : SCENE_MAIN_MENU,
            ANIM_FADE, 250});
}

void LeaderboardCountry::selectTab(bool mine) {
    showTabSelected(tabs_[0], mine);
    showTabSelected(tabs_[1], !mine);
}

void LeaderboardCountry::drawList(std::vector<CountryBoardRow> rows) {
    rows_ = std::move(rows);
    // Counted from 1, with 0 for a country that is unknown or not on the list. A player whose
    // country is in the third row gets 3; if a country came twice, the later row would win.
    ownIndex_ = 0;
    const int mine = knownCountry(me.country);
    for (std::size_t k = 0; k < rows_.size(); ++k)
        if (rows_[k].country == mine && mine != COUNTRY_UNKNOWN)
            ownIndex_ = static_cast<int>(k) + 1;
    list_->setContentHeight(120 + ROW_PITCH * static_cast<double>(rows_.size()));
    window_->show(rows_.size(),
                  [this](const engine::GroupPtr& group, std::size_t k) { buildRow(group, k); });
}

void LeaderboardCountry::buildRow(const engine::GroupPtr& group, std::size_t k) {
    const double left = TAB_WIDTH;
    const double right = engine::display::contentWidth() + 2 * Global.visakX - 20;
    const CountryBoardRow& row = rows_[k];
    const int i = static_cast<int>(k) + 1;
    const std::string prefix = nameOf("list.row" + std::to_string(i));
    // i counts from 1, so the first tile is centred at 20 + 75 = 95 and the second at 255,
    // matching the values given to the RowWindow.
    const double y = 20 + ROW_PITCH * (i - 1) + TILE_HEIGHT / 2;
    engine::ImagePtr tile =
        engine::display::newImageRect(group, LEADERBOARDTILE, right - left, TILE_HEIGHT);
    tile->x = (left + right) / 2, tile->y = y;
    tile->alpha = 0.9;
    // Tinted dark, so the white texts on it read.
    tile->setFillColor(BOARD_TILE_TINT.r / 255.0, BOARD_TILE_TINT.g / 255.0,
                       BOARD_TILE_TINT.b / 255.0);
    engine::ImagePtr flag = engine::display::newImageRect(
        group, FLAGS + std::to_string(row.country) + FLAG_SUFFIX, 160, 100);
    flag->x = left + 100, flag->y = y;
    flag->name = prefix + ".flag";
    engine::TextPtr name = createText(group, {.text = serverName(countryTitle(row.country)),
                                              .size = 64,
                                              .x = left + 200,
                                              .y = y - 25,
                                              .align = Align::Left});
    name->name = prefix + ".name";
    // A name may reach to 260 short of the right edge, which keeps it clear of the medal and the
    // info icon. With right at 1000, room is 1000 - 260 - 290 = 450, so a name 600 wide is
    // squeezed to an xScale of 0.75.
    const double room = right - 260 - (left + 200);
    if (name->width * name->xScale > room) name->xScale = room / name->width;
    createText(
        group,
        {.text = placeText(i), .size = 50, .x = left + 200, .y = y + 40, .align = Align::Left})
        ->name = prefix + ".place";
    engine::ImagePtr infoIcon = engine::display::newImageRect(group, INFO64, 64, 64);
    infoIcon->x = right - 50, infoIcon->y = y - 25;
    infoIcon->name = prefix + ".info";
    createText(group,
               {.text = row.ELO, .size = 50, .x = right - 20, .y = y + 40, .align = Align::Right})
        ->name = prefix + ".elo";
    if (i <= 3) {
        engine::ImagePtr medal =
            engine::display::newImageRect(group, MEDAL_PREFIX + std::to_string(i) + PNG, 70, 70);
        medal->x = right - 140, medal->y = y - 25;
        medal->name = prefix + ".medal" + std::to_string(i);
    }
    // Copied out of the row, since the handler runs after this call and must not hold a reference
    // into rows_. The list is held weakly, so that a row's handler does not keep alive the view it
    // sits in.
    const int countryId = row.country;
    std::weak_ptr<engine::ScrollView> list = list_;
    // Both targets open the same top five. The click sounds when the finger lands, so it is heard
    // even if the touch then becomes a scroll.
    for (const engine::ImagePtr& target : {flag, infoIcon}) {
        releaseOrScroll(
            target, list, ROW_DRAG_SLOP,
            [this, countryId] {
                // Set before the move, because Top5Country reads it for its title and its request.
                countryChosen = countryId;
                moveTo({SCENE_TOP5_COUNTRY, ANIM_FADE, 500});
            },
            [] { soundEffectHook(GE_INTERFACE_SOUNDS, Sound.sndClick[1]); });
    }
}

// Has three outcomes: a session check for a logged-out player, the country chooser for one whose
// country is unknown, or a scroll to the own row. The first two set Global.actionAfterLogin before
// they hand over and leave the tab highlight as it was.
void LeaderboardCountry::myCountry() {
    if (!me.loggedIn()) {
        type_current = BOARD_MY_POSITION;
        showLoading(std::nullopt, nullptr, true);
        Global.actionAfterLogin = AFTER_LOGIN_COUNTRY_BOARD;
        parseCheckSession(afterLogin, [] {
            removeLoading();
            engine::scene::gotoScene(NoFacebook ? SCENE_LOGIN_CUSTOM : SCENE_LOGIN_MENU,
                                     ANIM_SLIDE_DOWN, 500);
        });
        return;
    }
    if (knownCountry(me.country) == COUNTRY_UNKNOWN) {
        Global.actionAfterLogin = AFTER_LOGIN_COUNTRY_BOARD;
        moveTo({SCENE_CHOOSE_COUNTRY, ANIM_FADE, 500});
        return;
    }
    selectTab(true);
    type_current = BOARD_MY_POSITION;
    list_->scrollToY(-rowScroll(ownIndex_), TAB_SCROLL_MS);
}

void LeaderboardCountry::top() {
    selectTab(false);
    type_current = BOARD_TOP20;
    list_->scrollToY(0, TAB_SCROLL_MS);
}

}  // namespace bj
