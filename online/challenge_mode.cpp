/*
 * Runs the lobby for online challenge games: it lists the games the server returns for the player,
 * starts a new one, or opens the result of one. Entering and Refresh request the list, and the
 * reply fills games_, from which the rows are drawn. Start shuffles a shoe and sends it; a good
 * reply leads through a countdown to the game scene. enabled_, starting_ and eyed_ keep these
 * actions from overlapping, while countingDown_ tells leaving() that an open game must be reported
 * as left.
 */
#include <cmath>

#include "app/colors.h"
#include "app/image_paths.h"
#include "app/records.h"
#include "app/scene_ids.h"
#include "app/setting_ids.h"
#include "app/texts.h"
#include "common/blocks.h"
#include "common/deck.h"
#include "common/delivery.h"
#include "common/msg_box.h"
#include "common/overlays.h"
#include "common/sharing.h"
#include "common/utils.h"
#include "engine/display.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/native.h"
#include "engine/network.h"
#include "online/challenge_screens.h"
#include "online/my_parse.h"
#include "online/online_rows.h"
#include "screens/game.h"
#include "store/pending.h"

namespace bj {

namespace {

constexpr double BUTTON_Y = 110;
constexpr double BUTTON_WIDTH = 200, BUTTON_HEIGHT = 64;
constexpr double LABEL_Y = 200;
constexpr double LIST_TOP = 220;
constexpr double ROW_PITCH = 60;
constexpr double START_WIDTH = 300, START_HEIGHT = 80;
// The scroll hint appears from the sixth game on.
constexpr int SCROLL_HINT_GAMES = 5;
constexpr std::size_t DATE_CHARS = 10, OPPONENT_CHARS = 23;
constexpr engine::TimeMs LEAVE_MS = 250;

// Columns of the list, from the physical left edge, as shares of the screen's width.
struct Columns {
    double date, opponent, flag, status, eye;
};
// With a content width of 960 and 40 extra at each side, w is 1040 and the opponent column starts
// at 208. Headings add the negative left edge to these numbers; the rows inside the list use them
// as they are.
Columns columns() {
    const double w = engine::display::contentWidth() + 2 * Global.visakX;
    return {20, 0.2 * w, 0.56 * w, 0.7 * w, 0.86 * w};
}

// A server's text cut to n characters, never inside one.
std::string firstChars(const std::string& text, std::size_t n) {
    std::size_t chars = 0, i = 0;
    for (; i < text.size(); ++i) {
        // A byte of the form 10xxxxxx continues a character and is not counted. For "né1" cut to
        // 2, the loop passes both bytes of the é and stops at the 1, so three bytes are returned.
        // A shorter text comes back whole.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (chars == n) break;
        ++chars;
    }
    return text.substr(0, i);
}

// A game the server accepted and the player left before the table: kept in the outbox until the
// server has the disconnect, so a failed report is sent again at the next start.
void reportLeftGame(const std::string& gameID, int isHost, bool quiet) {
    // Stored before the report goes out, so there is a record to send again if it fails.
    insertOfflineGame(gameID, me.id, 0, 0, isHost, CHALLENGE_IN_PROGRESS);
    declareDisconnect(me.id, gameID, quiet);
}

}  // namespace

ChallengeMode::ChallengeMode()
    : Screen({.title = PLAY_CHALLENGE,
              .backdrop = Backdrop::Tiles,
              .parent = {SCENE_MAIN_MENU, ANIM_FADE, LEAVE_MS}}) {}

// Sets up the header, buttons, column headings and an empty list; the rows come later, with the
// server's reply. The buttons must be added in this order, because enableButtons() picks one by
// its index.
void ChallengeMode::build() {
    me.status = 0;
    handLimit = CHALLENGE_HAND_LIMIT;
    onlineHeader(headerBar, titleText);
    infoButton = createBtnInfo(view(),
                               HelpLink{.page = "challengeMode" + htmlt,
                                        .title = PLAY_CHALLENGE,
                                        .webPage = "challengeMode_mac"},
                               [this] { return covered() || starting_ || eyed_; });
    infoButton->name = nameOf("info");

    const double width = engine::display::contentWidth();
    // Four buttons leave five equal gaps. A width of 960 gives gaps of 32 and buttons at 32, 264,
    // 496 and 728.
    const double gap = (width - 4 * BUTTON_WIDTH) / 5;
    auto column = [&](int i) { return gap + i * (BUTTON_WIDTH + gap); };
    addButton("leaderboard", LEADERBOARD, column(0), BUTTON_Y, BUTTON_WIDTH,
              [] { openLeaderboard(BOARD_CHALLENGE); });
    addButton("me", LBL_ME, column(1), BUTTON_Y, BUTTON_WIDTH, [this] {
        moveTo({SCENE_ONLINE_ME, ANIM_FADE, LEAVE_MS});
    });
    // Third in buttons_, which is where enableButtons() looks for it. The last argument lets it
    // run without a network.
    addButton(
        "logout", LBL_LOG_OUT, column(2), BUTTON_Y, BUTTON_WIDTH,
        [] { parseLogout([] { engine::scene::gotoScene(SCENE_MAIN_MENU, ANIM_FADE, LEAVE_MS); }); },
        false);
    addButton("refresh", LBL_REFRESH, column(3), BUTTON_Y, BUTTON_WIDTH, [this] {
        // The buttons come back on when loadGameList() has read a list.
        enableButtons(false);
        checkOfflineGames();
        loadGameList();
    });
    const double bottom = engine::display::contentHeight() + Global.visakY;
    addButton("start", LBL_START_GAME, width + Global.visakX - START_WIDTH - 20,
              bottom - START_HEIGHT - 10, START_WIDTH, [this] { startGame(); });
    // Nothing can be pressed until the first list has arrived.
    enableButtons(false);

    const Rgb white{255, 255, 255};
    const Columns c = columns();
    const double left = -Global.visakX;
    charsetLine(view(), upper(LBL_DATE), left + c.date, LABEL_Y, 0.5, white, Align::Left);
    charsetLine(view(), upper(LBL_OPPONENT), left + c.opponent, LABEL_Y, 0.5, white, Align::Left);
    charsetLine(view(), upper(LBL_STATUS), left + c.status, LABEL_Y, 0.5, white);
    charsetLine(view(), upper(LBL_DETAILS), left + c.eye, LABEL_Y, 0.5, white);

    // The list ends above START GAME, so its last row is never under the button.
    const double listHeight = bottom - START_HEIGHT - 20 - LIST_TOP;
    list_ = addScrollView({.top = LIST_TOP + Global.visakY,
                           .height = listHeight,
                           .wheelCut = engine::display::contentHeight() - listHeight});
    list_->name = nameOf("list");
    rows_ = engine::display::newGroup(nullptr);
    list_->insertContent(rows_);
    window_ = std::make_unique<RowWindow>(list_, 0, ROW_PITCH, ROW_PITCH);
}

void ChallengeMode::entered() { loadGameList(); }

void ChallengeMode::leaving() {
    // Only a countdown cut short counts as leaving a game. On the way to the table the flag is
    // already down, so that move reports nothing.
    if (!countingDown_) return;
    // Left during the countdown (the back key; the back button is off by then): the game the
    // server opened or joined is reported lost, so the opponent is not left waiting for it.
    countDownCancel();
    countingDown_ = false;
    me.status = 0;
    reportLeftGame(me.gameID, me.isHost, false);
}

// Makes one button and appends it to buttons_. The part is more than a name: "start" gives the
// taller button, and "logout" drops the starting_ check.
void ChallengeMode::addButton(const std::string& part, const std::string& text, double x, double y,
                              double width, std::function<void()> action, bool needsNet) {
    engine::GroupPtr button =
        createButton({.text = text,
                      .width = width,
                      .height = part == "start" ? START_HEIGHT : BUTTON_HEIGHT,
                      .fontSize = 22,
                      .image = HALF_ROUND_BUTTON});
    button->name = nameOf(part);
    button->x = x, button->y = y;
    view()->insert(button);
    const bool logOut = part == "logout";
    makePressable(
        button,
        [action = std::move(action), needsNet] {
            // Tested at each press, because the connection can change while the screen is open.
            if (needsNet && !engine::isNetworkOn()) {
                msgBox(ERROR, NO_NET + "?", OK);
                return;
            }
            action();
        },
        Click::Content,
        [this, logOut] { return !enabled_ || covered() || (!logOut && starting_); });
    buttons_.push_back(button);
}

// enabled_ is what blocks presses, read at the moment of the press; the opacity only shows it.
// Switching on needs at least three buttons, since the third is dimmed again.
void ChallengeMode::enableButtons(bool on) {
    enabled_ = on;
    for (const engine::GroupPtr& button : buttons_) button->alpha = on ? 1 : 0.5;
    // "Log Out" stays drawn at half opacity.
    if (on) buttons_[2]->alpha = 0.5;
}

void ChallengeMode::loadGameList() {
    // The old rows stay drawn until the reply. With the list empty, their eyes do nothing, because
    // onEyeTouch() checks the index.
    games_.clear();
    showLoading(CONNECTING, nullptr, true);
    // Bound to the screen's life, unlike the request in insertGame(): the handler uses this
    // screen, and a list is of no use after the player has left.
    life().request(postToServer(wire::SelectGame{.player = me.id},
                                [this](const ServerReply& reply) {
                                    removeLoading();
                                    if (alertFailure(reply)) return;
                                    std::optional<std::vector<ChallengeGameRow>> games =
                                        readGameList(reply);
                                    if (!games) {
                                        alert(ERROR, SERVER_DOWN);
                                        return;
                                    }
                                    enableButtons(true);
                                    games_ = std::move(*games);
                                    // Chosen from the fresh list and kept for the next InsertGame
                                    // request.
                                    oppNot_ = pickOppNot(games_);
                                    drawGameList();
                                }),
                   removeLoading);
}

void ChallengeMode::drawGameList() {
    // The group is thrown away and made anew, so a message about an empty list does not stay
    // behind when games arrive.
    deleteObject(rows_);
    rows_ = engine::display::newGroup(nullptr);
    list_->insertContent(rows_);
    if (games_.empty()) {
        charsetLine(rows_, upper(NO_GAMES_YET), engine::display::contentCenterX() + Global.visakX,
                    30, 0.45, {255, 255, 255})
            ->name = nameOf("empty");
    }
    if (games_.size() > SCROLL_HINT_GAMES) printScroll(0, "SCROLL FOR MORE", 0.65, view());
    // Ten games give 590: ten rows of 60, less 10 after the last.
    list_->setContentHeight(ROW_PITCH * static_cast<double>(games_.size()) - 10);
    // Rows are built from games_ by index, so the list and this count have to change together.
    window_->show(games_.size(),
                  [this](const engine::GroupPtr& group, std::size_t i) { buildRow(group, i); });
}

void ChallengeMode::buildRow(const engine::GroupPtr& group, std::size_t i) {
    const Columns c = columns();
    const ChallengeGameRow& game = games_[i];
    const std::string row = nameOf("row" + std::to_string(i + 1));
    // The middle of the row: 30, 90, 150 and so on. The object names count from 1, the index from
    // 0.
    const double y = 30 + ROW_PITCH * static_cast<double>(i);
    createText(group, {.text = firstChars(serverText(game.matchDate), DATE_CHARS),
                       .size = 34,
                       .font = FONT5,
                       .x = c.date,
                       .y = y,
                       .align = Align::Left})
        ->name = row + ".date";
    engine::TextPtr opponent =
        createText(group, {.text = firstChars(opponentColumn(game), OPPONENT_CHARS),
                           .size = 34,
                           .font = FONT5,
                           .x = c.opponent,
                           .y = y,
                           .align = Align::Left});
    opponent->name = row + ".opponent";
    // The name must end 50 before the flag's x. With w at 1000 the flag is at 560 and the name
    // starts at 200, which leaves 310; a name 400 wide is then squeezed to 0.775.
    const double room = c.flag - 50 - c.opponent;
    if (opponent->width * opponent->xScale > room) opponent->xScale = room / opponent->width;
    engine::ImagePtr flag = engine::display::newImageRect(
        group, FLAGS + std::to_string(game.opponentCountry) + FLAG_SUFFIX, 64, 40);
    flag->x = c.flag, flag->y = y;
    flag->name = row + ".flag";
    StatusWord status = statusWord(game);
    engine::ObjectPtr word =
        charsetLine(group, upper(status.word), c.status, y, 0.55, status.colour);
    word->name = row + ".status";
    if (status.pulses) pulseScale(life(), word, 1.2, 500);
    engine::ImagePtr eye = engine::display::newImageRect(group, EYE_ICON, 56, 40);
    eye->x = c.eye, eye->y = y;
    eye->name = row + ".eye";
    // Keeps the index and not a reference to the game, because a refresh replaces the contents of
    // games_.
    makePressable(eye, [this, i] { onEyeTouch(i); },
                  {.act = PressAct::OnTouch, .scale = 1, .click = std::nullopt, .blocked = [this] {
                       return covered();
                   }});
}

// Prepares the shoe before asking the server, as the request carries it. The buttons stay off from
// here until the request fails or the screen is left.
void ChallengeMode::startGame() {
    enableButtons(false);
    cardPile.clear();
    makeDeck(0);
    shuffle(false, SHUFFLE_INIT_PRNG, CHALLENGE_SHOE_CARDS);
    // Taken after the shuffle, so the text sent and the pile a host deals from hold the same
    // order.
    shoeText_ = challengeShoeText(cardPile);
    showLoading(CONNECTING, nullptr, true);
    insertGame();
}

void ChallengeMode::insertGame() {
    // Not the screen's request: a game the server opens or joins after the player has left is
    // still reported lost, so the opponent is not left waiting for it.
    engine::Lifetime::Watch shown = life().watch();
    postToServer(
        wire::InsertGame{
            .player = me.id, .playerName = me.username, .deck = shoeText_, .oppNot = oppNot_},
        [this, shown](const ServerReply& reply) {
            removeLoading();
            // Read before the check below, because a game that was opened has to be reported even
            // when the screen is gone.
            std::optional<InsertGameReply> game = readInsertGameReply(reply);
            // The screen may no longer exist here, so no member is used before this check.
            if (!shown) {
                // The player left while the server opened or joined a game: it is
                // reported lost, so the opponent is not left waiting for it.
                if (game) reportLeftGame(game->gameID, game->isHost, true);
                return;
            }
            // The branch is empty because alertFailure() has dealt with the failure; control goes
            // on to switch the buttons back on.
            if (alertFailure(reply)) {
            } else if (!game) {
                // Also a joiner's shoe that is not 208 distinct cards, or a game id
                // that is no whole number: nothing is dealt from it.
                alert(ERROR + " (e0)", TRY_AGAIN);
            } else {
                me.isHost = game->isHost;
                me.gameID = game->gameID;
                // A host keeps the pile it shuffled. A joiner drops its own and takes the one from
                // the reply, in the order given.
                if (me.isHost != 1) {
                    cardPile.clear();
                    for (int c : game->deck) cardPile.add(c);
                }
                startChallenge();
                // Skips the line that enables the buttons, so they stay off during the countdown.
                return;
            }
            enableButtons(true);
        });
}

void ChallengeMode::startChallenge() {
    // starting_ stays set through the change of scene and blocks the eyes and the info button;
    // countingDown_ lasts only as long as the countdown.
    starting_ = true;
    countingDown_ = true;
    backButton->isDisabled = true;
    me.status = P_PLAYING;
    challengePaused = 0;
    countDown(CHALLENGE_STARTS_IN, 3, life().guard([this] {
        // Must be cleared before moveTo(), or leaving() would report the game as left on the way
        // to the table.
        countingDown_ = false;
        moveTo({SCENE_GAME, ANIM_FADE, 100},
               engine::toParams(GameParams{.isChallange = true, .handLimit = handLimit}));
    }));
}

void ChallengeMode::onEyeTouch(std::size_t index) {
    // The index can be out of range when a row from before a refresh is touched while games_ is
    // empty.
    if (starting_ || eyed_ || index >= games_.size()) return;
    // Set at once, so a second touch during the fade does not start another move.
    eyed_ = true;
    soundEffectHook(GE_INTERFACE_SOUNDS, Sound.sndClick[1]);
    // Filled in before the move, so the result is ready when the next scene is built.
    tempResult = resultOf(games_[index], me.username);
    moveTo({SCENE_DECLARE_WINNER, ANIM_FADE, LEAVE_MS});
}

}  // namespace bj
