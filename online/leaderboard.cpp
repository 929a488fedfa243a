/*
 * Draws ranked lists of players and runs the two screens that show them, the general boards and
 * the top five of one country. A screen asks the server for rows, and the reply passes through
 * rowsOrAlert() and readBoard() into BoardList::build(), which starts the picture downloads and
 * then lets a RowWindow call buildRow(). Downloads and rows meet in the shared pictures_ record,
 * whose generation number lets late results be dropped. Choosing a tab changes type_current or
 * world and sends a new request, unless a login is needed first. The touch helper and the side
 * tabs also serve the country board.
 */
#include <cmath>

#include "app/colors.h"
#include "app/device.h"
#include "app/image_paths.h"
#include "app/records.h"
#include "app/scene_ids.h"
#include "app/setting_ids.h"
#include "app/texts.h"
#include "common/blocks.h"
#include "common/overlays.h"
#include "common/sharing.h"
#include "common/utils.h"
#include "engine/display.h"
#include "engine/files.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/native.h"
#include "engine/network.h"
#include "engine/scene.h"
#include "online/challenge_screens.h"
#include "online/my_parse.h"
#include "online/online_rows.h"

namespace bj {

namespace {

constexpr double ROW_PITCH = 160;
constexpr double TILE_HEIGHT = 150;
constexpr double TAB_WIDTH = 90;
constexpr double OWN_DRAG_SLOP = 10;
const Rgb WHITE{255, 255, 255};
const Rgb OWN_NAME{255, 215, 0};

// A reply that is not rows: the alert for a failure; true when rows came.
bool rowsOrAlert(const ServerReply& reply) {
    return !alertFailure(reply) && reply.form == ReplyForm::Rows;
}

std::string valueCaption(int board) {
    return board == BOARD_BANKROLL       ? CAPTION_MAX_BANKROLL
           : board == BOARD_ACHIEVEMENTS ? CAPTION_POINTS
                                         : CAPTION_ELO;
}

// The player's own value as the whole number the server ranks (a bankroll may hold a half).
std::string wholeScore(double value) {
    // llround() has no meaningful result for NaN or infinity, so those go out as 0. Halves round
    // away from zero: 1250.5 becomes 1251.
    if (!std::isfinite(value)) return "0";
    return std::to_string(std::llround(value));
}

}  // namespace

// Makes an object inside a scroll view answer a tap while a drag that begins on it can still
// scroll the list. The object takes the touch focus on Began, then either runs onRelease when the
// finger lifts or hands the touch to the list once it has moved vertically by more than slop.
// onBegan may be empty, but onRelease is called without a check and must be callable.
void releaseOrScroll(const engine::ObjectPtr& object, std::weak_ptr<engine::ScrollView> list,
                     double slop, std::function<void()> onRelease, std::function<void()> onBegan) {
    // A plain pointer, because the handler is stored on the object itself and a shared one would
    // keep the object alive through its own closure.
    engine::DisplayObject* raw = object.get();
    object->onTouch = [raw, list, slop, onRelease, onBegan](const engine::TouchEvent& e) {
        bool holding = engine::input::focus(e.id) == raw;
        switch (e.phase) {
            case engine::TouchPhase::Began:
                if (onBegan) onBegan();
                engine::input::setFocus(raw->ptr(), e.id);
                break;
            case engine::TouchPhase::Moved:
                // Only vertical travel counts, in both directions: with a slop of 10, a move of
                // exactly 10 is still a tap and 11 starts a scroll.
                if (holding && std::fabs(e.y - e.yStart) > slop) {
                    // The focus is given up before the list is called, so the list can claim the
                    // touch, and the later Ended phase finds holding false and does not run
                    // onRelease.
                    engine::input::setFocus(nullptr, e.id);
                    if (auto view = list.lock()) {
                        // The list has not seen this touch start, so it gets a Began at the
                        // original point and then the current move. A finger that landed at y 300
                        // and is now at 285 reaches it as a start at 300 and a move to 285, so the
                        // distance already covered is not lost.
                        engine::TouchEvent began = e;
                        began.phase = engine::TouchPhase::Began;
                        began.x = e.xStart, began.y = e.yStart;
                        view->onTouch(began);
                        view->onTouch(e);
                    }
                }
                break;
            case engine::TouchPhase::Ended:
                if (holding) {
                    engine::input::setFocus(nullptr, e.id);
                    onRelease();
                }
                break;
            case engine::TouchPhase::Cancelled:
                if (holding) engine::input::setFocus(nullptr, e.id);
                break;
        }
        return true;
    };
}

// ---------------------------------------------------------------- the rows

BoardList::BoardList(engine::ScrollViewPtr list)
    : list_(list), window_(std::move(list), 20, ROW_PITCH, TILE_HEIGHT) {}

// Downloads are cancelled first, so that no late picture lands in the emptied vectors. The window
// drops its rows before rows_ and places_ are emptied, as buildRow() reads both by index.
void BoardList::clear() {
    cancelDownloads();
    window_.clear();
    rows_.clear();
    rows_.shrink_to_fit();
    places_.clear();
    own_ = 0;
    pictures_->paths.clear();
    pictures_->rows.clear();
}

// The generation goes up as well as the requests being cancelled, so a callback that still arrives
// sees a number other than the one it started with and drops its picture. Rows on screen and paths
// already stored stay as they are.
void BoardList::cancelDownloads() {
    ++pictures_->generation;
    for (engine::RequestId id : downloads_) engine::cancelRequest(id);
    downloads_.clear();
}

// Replaces the contents and returns the player's own row counted from 1, or 0 when ownId is empty.
// The argument must not be rows_ itself, because clear() empties that before the copy is made. The
// pictures_ vectors get their full length before the first download, whose callback indexes them
// by row.
int BoardList::build(const std::vector<BoardRow>& rows, const Options& o) {
    clear();
    rows_ = rows;
    options_ = o;
    places_ = boardPlaces(rows_, o.type);
    own_ = o.ownId.empty() ? 0 : ownRowIndex(rows_, o.ownId);
    pictures_->paths.assign(rows_.size(), "");
    pictures_->rows.assign(rows_.size(), {});
    for (std::size_t k = 0; k < rows_.size(); ++k)
        if (rows_[k].no && rows_[k].fbID) fetchPicture(k, *rows_[k].fbID);
    list_->setContentHeight(120 + ROW_PITCH * static_cast<double>(rows_.size()));
    // Comes last, because buildRow() reads rows_, options_, places_, own_ and pictures_.
    window_.show(rows_.size(),
                 [this](const engine::GroupPtr& group, std::size_t k) { buildRow(group, k); });
    return own_;
}

namespace {

double pictureX() { return TAB_WIDTH + 180; }
// Middle of row k, counted from 0: row 0 is at 20 + 75 = 95 and row 1 at 255. It must agree with
// the offset, pitch and height given to window_ in the constructor.
double rowY(std::size_t k) { return 20 + ROW_PITCH * static_cast<double>(k) + TILE_HEIGHT / 2; }

void showPicture(const engine::GroupPtr& group, const std::string& path, double y,
                 const std::string& prefix) {
    engine::ImagePtr picture = profilePicture(group, path, 110);
    picture->x = pictureX(), picture->y = y;
    picture->name = prefix + ".photo";
    engine::ImagePtr frame = engine::display::newImageRect(group, PICTURE_FRAME, 130, 130);
    frame->x = pictureX(), frame->y = y;
}

}  // namespace

// Draws row k from the data stored by build(), so the same row can be built again until clear().
// It also records the group in pictures_, where a download that finishes later looks for it. A row
// without a number gets only its flag.
void BoardList::buildRow(const engine::GroupPtr& group, std::size_t k) {
    const Options& o = options_;
    const BoardRow& row = rows_[k];
    const double width = engine::display::contentWidth() + 2 * Global.visakX;
    const double left = TAB_WIDTH, right = width - TAB_WIDTH - o.rightMargin;
    const int i = static_cast<int>(k) + 1;
    const int place = o.indexPlaces ? i : places_[k];
    const std::string prefix = o.prefix + ".row" + std::to_string(i);
    const double y = rowY(k);
    const bool isOwn = i == own_;
    pictures_->rows[k] = group;
    if (row.no) {
        engine::ImagePtr tile =
            engine::display::newImageRect(group, LEADERBOARDTILE, right - left, TILE_HEIGHT);
        tile->x = (left + right) / 2, tile->y = y;
        tile->alpha = isOwn ? 1 : 0.9;
        // Tinted dark, so the white texts on it read.
        tile->setFillColor(BOARD_TILE_TINT.r / 255.0, BOARD_TILE_TINT.g / 255.0,
                           BOARD_TILE_TINT.b / 255.0);
        tile->name = prefix + ".tile";
        const double px = pictureX();
        engine::ImagePtr unknown = engine::display::newImageRect(group, UNKNOWNPIC, 110, 110);
        unknown->x = px, unknown->y = y;
        unknown->name = prefix + ".picture";
        if (isOwn && o.onOwnPicture) releaseOrScroll(unknown, list_, OWN_DRAG_SLOP, o.onOwnPicture);
        if (row.fbID && !plainSocialId(row.fbID)) {
            // "NULL", or an id that cannot go into an address: the frame over the placeholder.
            engine::ImagePtr frame = engine::display::newImageRect(group, PICTURE_FRAME, 130, 130);
            frame->x = px, frame->y = y;
        } else if (!pictures_->paths[k].empty()) {
            showPicture(group, pictures_->paths[k], y, prefix);
        }
        createText(group, {.text = placeText(place),
                           .size = 38,
                           .font = FONT5,
                           .x = px + 80,
                           .y = y - 35,
                           .align = Align::Left})
            ->name = prefix + ".place";
        if (place >= 1 && place <= 3) {
            engine::ImagePtr medal = engine::display::newImageRect(
                group, MEDAL_PREFIX + std::to_string(place) + PNG, 70, 70);
            medal->x = right - 50, medal->y = y - 30;
            medal->name = prefix + ".medal" + std::to_string(place);
        }
        engine::TextPtr name = createText(group, {.text = row.name,
                                                  .size = 40,
                                                  .font = FONT5,
                                                  .x = px + 80,
                                                  .y = y + 20,
                                                  .align = Align::Left});
        name->name = prefix + ".name";
        const Rgb& colour = isOwn ? OWN_NAME : WHITE;
        name->setFillColor(colour.r / 255.0, colour.g / 255.0, colour.b / 255.0);
        engine::TextPtr value = createText(group, {.text = o.caption + row.value,
                                                   .size = 38,
                                                   .font = FONT5,
                                                   .x = right - 20,
                                                   .y = y + 35,
                                                   .align = Align::Right});
        value->name = prefix + ".value";
        // Space for the value between its right edge and a point 260 past the start of the name.
        // With right at 1000 that is 980 - 350 - 260 = 370, so a value 740 wide is squeezed to an
        // xScale of 0.5. A shorter one keeps its scale, and where room is not positive nothing
        // changes.
        const double room = right - 20 - (px + 80) - 260;
        if (value->width * value->xScale > room && room > 0) value->xScale = room / value->width;
    }
    engine::ImagePtr flag = engine::display::newImageRect(
        group, FLAGS + std::to_string(row.country) + FLAG_SUFFIX, 80, 50);
    flag->x = left + 60, flag->y = y;
    flag->name = prefix + ".flag";
    if (isOwn && o.onOwnFlag) {
        releaseOrScroll(flag, list_, OWN_DRAG_SLOP, [f = o.onOwnFlag] {
            soundEffectHook(GE_INTERFACE_SOUNDS, Sound.sndClick[1]);
            f();
        });
    }
}

// Starts the picture download for row k, for which options_ and the pictures_ vectors must already
// be set up. The callback holds the shared record and not this object, so it may run after the
// BoardList is gone.
void BoardList::fetchPicture(std::size_t k, const std::string& fbID) {
    std::optional<std::string> id = plainSocialId(fbID);
    if (!id) return;
    std::shared_ptr<Pictures> pictures = pictures_;
    const int asked = pictures_->generation;
    const std::string prefix = options_.prefix + ".row" + std::to_string(k + 1);
    engine::RequestId request =
        fetchProfilePicture(*id, "picFB" + std::to_string(k + 1),
                            [pictures, asked, k, prefix](const std::string& path) {
                                if (path.empty()) {
                                    engine::logMessage(DOWNLOAD_FAILED);
                                    return;
                                }
                                // A generation that has moved on means the rows were replaced or
                                // the downloads cancelled, and index k may now belong to another
                                // player.
                                if (pictures->generation != asked || k >= pictures->paths.size())
                                    return;
                                // Kept even when the row has no live group, so that buildRow() can
                                // show the picture when the row is next drawn.
                                pictures->paths[k] = path;
                                auto group = pictures->rows[k].lock();
                                if (group && !group->isRemoved())
                                    showPicture(group, path, rowY(k), prefix);
                            });
    if (request) downloads_.push_back(request);
}

// ---------------------------------------------------------------- tabs

engine::GroupPtr boardTab(const engine::GroupPtr& parent, const BoardTabSpec& spec) {
    // The edge is split into two equal halves, one for each row value. With visakY at 0 and a
    // content height of 900, half is 400, so the tab of row 0 is centred at 300 and that of row 1
    // at 700.
    const double top = 100 - Global.visakY;
    const double bottom = engine::display::contentHeight() + Global.visakY;
    const double half = (bottom - top) / 2;
    const bool left = spec.edge == TabEdge::Left;
    engine::GroupPtr button = createButtonG({.text = spec.text,
                                             .width = half - 10,
                                             .height = TAB_WIDTH - 10,
                                             .fontSize = 30,
                                             .image = HALF_ROUND_BUTTON},
                                            left ? -90 : 90);
    // Centred on its place, turned about its middle.
    for (const engine::ObjectPtr& c : button->children()) c->x = c->y = 0;
    button->name = spec.name;
    button->x = left ? -Global.visakX + TAB_WIDTH / 2
                     : engine::display::contentWidth() + Global.visakX - TAB_WIDTH / 2;
    button->y = top + (spec.row + 0.5) * half;
    parent->insert(button);
    return button;
}

// Recolours and rescales the caption, taken to be the button's second child. A null button is
// accepted, which selectTabs() relies on when the right-hand tabs were not made for a logged-out
// player.
void showTabSelected(const engine::GroupPtr& button, bool selected) {
    if (!button || button->numChildren() < 2) return;
    auto caption = std::dynamic_pointer_cast<engine::Text>(button->child(1));
    if (!caption) return;
    const Rgb& c = selected ? TAB_SELECTED : WHITE;
    caption->setFillColor(c.r / 255.0, c.g / 255.0, c.b / 255.0);
    caption->xScale = caption->yScale = selected ? 1.15 : 0.9;
}

namespace {

// The tab acts at the start of a touch.
void onPress(const engine::GroupPtr& button, std::function<void()> action,
             std::function<bool()> blocked) {
    makePressable(button, std::move(action),
                  {.act = PressAct::OnTouch, .scale = 1, .blocked = std::move(blocked)});
}

}  // namespace

// ---------------------------------------------------------------- the player boards

Leaderboard::Leaderboard() : Screen({.title = LEADERBOARD, .backdrop = Backdrop::Tiles}) {}

void Leaderboard::configure(ScreenSpec& spec) {
    spec.title = paramsAs<BoardParams>().title.value_or(LEADERBOARD);
    spec.help = HelpLink{.page = "leaderboards", .title = LEADERBOARD};
}

void Leaderboard::build() {
    onlineHeader(headerBar, titleText);
    // Without params (the country chooser's fallback) the board comes from Global.leaderboard,
    // which numbers the boards the other way round.
    const BoardParams given = paramsAs<BoardParams>();
    if (given.leaderboardID) {
        board_ = *given.leaderboardID;
    } else {
        board_ = Global.leaderboard == 1   ? BOARD_ACHIEVEMENTS
                 : Global.leaderboard == 2 ? BOARD_BANKROLL
                                           : BOARD_CHALLENGE;
    }
    if (board_ < BOARD_CHALLENGE || board_ > BOARD_ACHIEVEMENTS) board_ = BOARD_CHALLENGE;
    list_ = addScrollView({.friction = 0.96, .wheelCut = 120});
    list_->name = nameOf("list");
    rows_ = std::make_unique<BoardList>(list_);
    // Logged out there is no own position and there are no world and country tabs, so both choices
    // are forced. A logged-in player keeps a type that is already set, and only an unset one
    // becomes My position worldwide.
    if (!me.loggedIn()) {
        type_current = BOARD_TOP20;
        world = true;
    } else if (!type_current) {
        type_current = BOARD_MY_POSITION;
        world = true;
    }
    if (!world) world = true;
    buildTabs();
    if (titleText) titleText->toFront();
    if (infoButton) infoButton->toFront();
    if (backButton) backButton->toFront();
    // The score goes only with this first request; the tabs ask again without one.
    request(given.score);
}

void Leaderboard::leaving() {
    if (rows_) rows_->clear();
    if (isOverlay()) {
        Global.overlayOn = 0;
        Global.overlayName = {};
    }
}

void Leaderboard::onBack() {
    if (isOverlay()) {
        leave();
    } else if (engine::scene::previousScene() == SCENE_CHALLENGE_MODE) {
        moveTo({SCENE_CHALLENGE_MODE, ANIM_FADE, 250});
    } else {
        moveTo({SCENE_MAIN_MENU, ANIM_FADE, 250});
    }
}

void Leaderboard::buildTabs() {
    auto blocked = [this] { return covered(); };
    tabs_[0] = boardTab(view(), {nameOf("myPosition"), LBL_MY_POSITION, TabEdge::Left, 0});
    tabs_[1] = boardTab(view(), {nameOf("top20"), LBL_TOP20, TabEdge::Left, 1});
    onPress(
        tabs_[0], [this] { chooseType(BOARD_MY_POSITION); }, blocked);
    onPress(
        tabs_[1], [this] { chooseType(BOARD_TOP20); }, blocked);
    if (me.loggedIn()) {
        tabs_[2] = boardTab(view(), {nameOf("world"), LBL_WORLD, TabEdge::Right, 0});
        tabs_[3] = boardTab(view(), {nameOf("myCountry"), LBL_MY_COUNTRY, TabEdge::Right, 1});
        onPress(
            tabs_[2], [this] { chooseWorld(true); }, blocked);
        onPress(
            tabs_[3], [this] { chooseWorld(false); }, blocked);
    }
    selectTabs();
}

void Leaderboard::selectTabs() {
    showTabSelected(tabs_[0], type_current == BOARD_MY_POSITION);
    showTabSelected(tabs_[1], type_current != BOARD_MY_POSITION);
    showTabSelected(tabs_[2], world.value_or(true));
    showTabSelected(tabs_[3], !world.value_or(true));
}

void Leaderboard::chooseType(int type) {
    rows_->cancelDownloads();
    // Set before the login check, so the choice is already in place if the screen is built again
    // for a logged-in player, where build() keeps it.
    type_current = type;
    if (type == BOARD_MY_POSITION && !me.loggedIn()) {
        showLoading(std::nullopt, nullptr, true);
        parseCheckSession(afterLogin, [] {
            removeLoading();
            engine::scene::gotoScene(NoFacebook ? SCENE_LOGIN_CUSTOM : SCENE_LOGIN_MENU,
                                     ANIM_SLIDE_DOWN, 500);
        });
        return;
    }
    selectTabs();
    request(std::nullopt);
}

void Leaderboard::chooseWorld(bool worldwide) {
    rows_->cancelDownloads();
    world = worldwide;
    selectTabs();
    request(std::nullopt);
}

void Leaderboard::request(std::optional<double> score) {
    showLoading(CONNECTING, nullptr, true);
    // Copied into the reply handler, so the rows are drawn as the type they were asked for even if
    // type_current changes meanwhile.
    const int type = type_current.value_or(BOARD_TOP20);
    wire::SelectLeaderboard ask{.player = me.loggedIn() ? me.id : "0",
                                .type = std::to_string(type),
                                .leaderboardID = std::to_string(board_),
                                .playerName = me.loggedIn() ? me.username : "",
                                .world = world.value_or(true) ? "1" : "0"};
    if (score) ask.score = wholeScore(*score);
    life().request(
        postToServer(
            ask,
            [this, type](const ServerReply& reply) {
                // Lifted before the checks, so neither early return leaves the loading sign up.
                removeLoading();
                if (!rowsOrAlert(reply)) return;
                std::optional<std::vector<BoardRow>> rows = readBoard(
                    reply, {.maxValue = board_ == BOARD_CHALLENGE ? MAX_RATING : MAX_BOARD_VALUE});
                if (!rows) return;
                BoardList::Options o{.prefix = nameOf("list"),
                                     .caption = valueCaption(board_),
                                     .type = type,
                                     .ownId = me.loggedIn() ? me.id : "",
                                     .rightMargin = me.loggedIn() ? TAB_WIDTH : 0};
                o.onOwnPicture = [this] { moveTo({SCENE_ONLINE_ME, ANIM_FADE, 500}); };
                o.onOwnFlag = [this] { moveTo({SCENE_CHOOSE_COUNTRY, ANIM_FADE, 300}); };
                const int own = rows_->build(*rows, o);
                // The top 20 opens at its start, while My position scrolls to the own row, with
                // the offset negated because the content moves up.
                list_->scrollToY(type == BOARD_TOP20 ? 0 : -rowScroll(own), 600);
            }),
        removeLoading);
}

// ---------------------------------------------------------------- the top five of a country

Top5Country::Top5Country()
    : Screen({.title = TOP5_TITLE,
              .help =
                  HelpLink{.page = "leaderboards", .title = LEADERBOARD, .browserOnWindows = false},
              .backdrop = Backdrop::Tiles,
              .parent = {SCENE_LEADERBOARD_COUNTRY, ANIM_FADE, 250}}) {}

// countryChosen must be set before this screen opens, as the tap handler of the country board
// does; the title and the request both read it.
void Top5Country::configure(ScreenSpec& spec) {
    spec.title = TOP5_TITLE + countryTitle(countryChosen);
}

void Top5Country::build() {
    onlineHeader(headerBar, titleText);
    list_ = addScrollView({.friction = 0.97});
    list_->name = nameOf("list");
    rows_ = std::make_unique<BoardList>(list_);
    type_current = BOARD_TOP20;
    if (infoButton) infoButton->toFront();
    if (titleText) titleText->toFront();
    if (backButton) backButton->toFront();
    showLoading(CONNECTING, nullptr, true);
    life().request(
        postToServer(
            wire::SelectLeaderboardCountry{.type = "1",
                                           .country = std::to_string(countryChosen),
                                           .world = world.value_or(false) ? "1" : "0"},
            [this](const ServerReply& reply) {
                removeLoading();
                engine::logMessage(serverText(reply.text));
                if (!rowsOrAlert(reply)) return;
                std::optional<std::vector<BoardRow>> rows =
                    readBoard(reply, {.maxValue = MAX_RATING});
                if (!rows) return;
                // No ownId is given, so own_ is 0 and no row is highlighted or given a tap
                // handler. indexPlaces numbers the rows 1, 2, 3 in the order received.
                rows_->build(
                    *rows, {.prefix = nameOf("list"), .caption = CAPTION_ELO, .indexPlaces = true});
                list_->scrollToY(0, 600);
            }),
        removeLoading);
}

void Top5Country::leaving() {
    if (rows_) rows_->clear();
}

}  // namespace bj
