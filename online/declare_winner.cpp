/*
 * Shows how a challenge ended, with the player (tempResult[1]) on the left and the opponent
 * (tempResult[2]) on the right. build() works out the winner's side and the disconnected state,
 * which the later steps rely on, then draws names, flags and pictures. entered() chooses between
 * the plain result with a disconnection banner, the result at once for a game already seen or
 * still waiting, and the full arrow and medal show, which ends in the same result lines.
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
#include "common/coins.h"
#include "common/utils.h"
#include "engine/display.h"
#include "engine/easing.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/network.h"
#include "online/challenge_screens.h"
#include "online/online_rows.h"
#include "store/stored_tables.h"

namespace bj {

namespace {

constexpr double NAME_Y = 230, FLAG_Y = 150, PICTURE_Y = 190, MEDAL_Y = 150;
// The medal lands 140 units to the winner's side of the middle.
constexpr double NAME_GAP = 162, PICTURE_OFFSET = 79, MEDAL_OFFSET = 140;
// Distances from the middle, subtracted for the player and added for the opponent. The left values
// are right-aligned and the right ones left-aligned, so longer numbers grow outwards and never
// into the caption between them.
constexpr double VALUE_GAP = 170, BONUS_GAP = 310, CHANGE_GAP = 160, CAPTION_GAP = 365;
constexpr double HANDS_Y = 350, BANKROLL_Y = 450, ELO_Y = 550, CAPTION_Y = 530, ENTRY_Y = 558;
constexpr engine::TimeMs COIN_DELAY_MS = 4000;

const Rgb WHITE{255, 255, 255};

bool isNumber(const std::string& text, double* out = nullptr) {
    // The test for empty text is needed: strtod would stop at its start, which is also its end,
    // and it would pass as 0. Text with a tail such as "12a" fails the end check below, and out is
    // written only on success, so callers keep their preset 0.
    if (text.empty() || text == "-") return false;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(v)) return false;
    if (out) *out = v;
    return true;
}

}  // namespace

DeclareWinner::DeclareWinner()
    : Screen({.title = CHALLENGE_RESULT,
              .help = HelpLink{.page = "challengeResult", .title = CHALLENGE_RESULT},
              .backdrop = Backdrop::Tiles,
              .parent = {SCENE_CHALLENGE_MODE, ANIM_FADE, 300}}) {}

void DeclareWinner::build() {
    onlineHeader(headerBar, titleText);
    const TempResultSide& mine = tempResult[1];
    // Any value other than won or draw puts the winner on the opponent's side, so a game without a
    // decision also gets +1.
    winnerSide_ = mine.winner == CHALLENGE_WON ? -1 : mine.winner == CHALLENGE_DRAW ? 0 : 1;
    disconnected_ = isDisconnectedStatus(mine.status);
    scoreLayer_ = engine::display::newGroup(view());
    buildSide(1);
    buildSide(2);
    // The sides were added to the view after the button and would otherwise be drawn over it.
    if (backButton) backButton->toFront();
}

void DeclareWinner::entered() {
    const TempResultSide& mine = tempResult[1];
    if (disconnected_) {
        showResult();
        printDisconnected();
    } else if (mine.saw == 1 || mine.status == CHALLENGE_WAITING) {
        showResult();
        // A waiting game has no winner to mark, so it gets no medal. For a finished one the medal
        // starts unseen at the top edge and flies straight to its place, without the arrow.
        if (mine.status == CHALLENGE_FINISHED) {
            medal_ = engine::display::newImageRect(view(), ACHIEVED_ICON, 80, 80);
            medal_->name = nameOf("medal");
            medal_->x = engine::display::contentCenterX();
            medal_->y = -Global.visakY;
            medal_->alpha = 0;
            medalToWinner(300, 1500);
        }
    } else {
        displayScore();
    }
    // Applies to all three branches above, and saw is not checked, so opening a result again sends
    // the mark again.
    if (mine.status > 0) sendSeen();
}

double DeclareWinner::winnerX() const {
    // With winnerSide_ -1 this is 140 left of the middle, with +1 it is 140 right, and a draw
    // leaves the medal in the middle.
    return engine::display::contentCenterX() + MEDAL_OFFSET * winnerSide_;
}

void DeclareWinner::medalToWinner(engine::TimeMs delay, engine::TimeMs time) {
    // Needs medal_ to have been created by the caller.
    animate(medal_, {.x = winnerX(),
                     .y = MEDAL_Y,
                     .alpha = 1,
                     .time = time,
                     .delay = delay,
                     .easing = engine::easing::inOutExpo});
}

void DeclareWinner::buildSide(int side) {
    const double cx = engine::display::contentCenterX();
    const double dir = side == 1 ? -1 : 1;
    const TempResultSide& s = tempResult[side];
    // A missing opponent also gets the unknown flag and no picture request. After a disconnection
    // the name is blank instead of NO_NAME, with the same flag and placeholder.
    const bool nameMissing = (side == 2 && !tempResult.hasOpponent) || s.name.empty();
    std::string name = nameMissing ? NO_NAME : serverName(s.name);
    if (side == 2 && disconnected_) name = "";
    engine::TextPtr text = createText(view(), {.text = name,
                                               .size = 65,
                                               .font = FONT5,
                                               .x = cx + dir * NAME_GAP,
                                               .y = NAME_Y,
                                               .align = side == 1 ? Align::Right : Align::Left});
    text->name = nameOf("name" + std::to_string(side));
    const double half = engine::display::contentWidth() / 2;
    // The squeeze aims 30 units below the limit that triggers it. With content 960 wide, half is
    // 480: a name 400 wide exceeds 320 and is scaled by 290 / 400 = 0.725, while one 310 wide
    // keeps its size.
    if (text->width * text->xScale > half - 160) text->xScale = (half - 190) / text->width;

    int countryId = COUNTRY_UNKNOWN;
    if (side == 1) {
        countryId = knownCountry(me.country);
    } else if (!disconnected_ && !nameMissing) {
        countryId = knownCountry(tempResult.opponentCountry);
    }
    engine::ImagePtr flag = engine::display::newImageRect(
        view(), FLAGS + std::to_string(countryId) + FLAG_SUFFIX, 110, 69);
    flag->x = cx + dir * half * 0.75;
    flag->y = FLAG_Y;
    flag->name = nameOf("flag" + std::to_string(side));

    const double px = cx + dir * PICTURE_OFFSET;
    // The placeholder and its frame are drawn at once and stay if there is no id, the download
    // fails or the reply never comes. An arriving picture is laid over them.
    engine::ImagePtr unknown = engine::display::newImageRect(view(), UNKNOWNPIC, 122, 122);
    unknown->x = px, unknown->y = PICTURE_Y;
    engine::ImagePtr frame = engine::display::newImageRect(view(), PICTURE_FRAME, 148, 148);
    frame->x = px, frame->y = PICTURE_Y;

    std::optional<std::string> socialId;
    if (side == 1 && !me.fbID.empty()) socialId = plainSocialId(me.fbID);
    if (side == 2 && !disconnected_ && !nameMissing)
        socialId = plainSocialId(tempResult.opponentFB_id);
    if (socialId) fetchPicture(side, *socialId, px);
}

void DeclareWinner::fetchPicture(int side, const std::string& socialId, double x) {
    const std::string file = "picFBdw" + std::to_string(side);
    std::optional<std::string> path = engine::pathFor(engine::Folder::Temporary, file);
    if (!path) return;
    // The file name depends only on the side, so every opponent uses the same one. Removing the
    // old file keeps a picture from an earlier result from being taken for this one.
    std::remove(path->c_str());
    life().request(
        fetchProfilePicture(socialId, file, [this, side, x](const std::string& picturePath) {
            if (picturePath.empty()) {
                engine::logMessage(DOWNLOAD_FAILED);
                return;
            }
            engine::ImagePtr picture = profilePicture(view(), picturePath, 114);
            picture->x = x, picture->y = PICTURE_Y;
            picture->alpha = 0;
            picture->name = nameOf("picture" + std::to_string(side));
            animate(picture, {.alpha = 1, .time = 1000});
            // The new picture lies above the first frame and would cover its inner edge, so a
            // second frame goes on top.
            engine::ImagePtr frame = engine::display::newImageRect(view(), PICTURE_FRAME, 148, 148);
            frame->x = x, frame->y = PICTURE_Y;
        }));
}

void DeclareWinner::sendSeen() {
    // The reply is not read: the next game list tells whether the mark arrived.
    postToServer(wire::UpdateGameSeen{.playerID = me.id, .id = tempResult[1].gameID},
                 [](const ServerReply&) {});
}

// Each step starts the next from its onComplete. The arrow rises until 1000 ms, spins from 1500 to
// 3500 and fades from 3800; the medal appears from 4000 to 5000 and moves from 5300 to 6300, when
// showResult() runs. The coins of a win follow 4000 ms later, at about 10300.
void DeclareWinner::displayScore() {
    const double cx = engine::display::contentCenterX();
    const double cy = engine::display::contentCenterY();
    // The win is paid before the show begins, so leaving the screen during the animation does not
    // lose it. updateInfo() runs only when payChallengeWin() returns true.
    if (winnerSide_ == -1 && payChallengeWin(tempResult[1].gameID)) updateInfo();
    engine::ImagePtr arrow = engine::display::newImageRect(view(), RESULT_ARROW, 100, 150);
    arrow->name = nameOf("arrow");
    arrow->x = cx;
    arrow->y = engine::display::contentHeight() + Global.visakY + 150;
    medal_ = engine::display::newImageRect(view(), ACHIEVED_ICON, 80, 80);
    medal_->name = nameOf("medal");
    medal_->x = cx, medal_->y = cy;
    medal_->alpha = 0;
    const bool won = winnerSide_ == -1;
    animate(arrow,
            {.y = cy,
             .time = 1000,
             .easing = engine::easing::inOutQuad,
             .onComplete = [this, arrow, won](engine::DisplayObject&) {
                 // 3240 degrees are nine full turns, so a draw ends in the arrow's starting
                 // position. A win stops at 3195, 45 degrees short of it, and a loss at 3285, 45
                 // degrees past it.
                 animate(arrow,
                         {.rotation = 3240.0 + 45 * winnerSide_,
                          .time = 2000,
                          .delay = 500,
                          .easing = engine::easing::outQuad,
                          .onComplete = [this, arrow, won](engine::DisplayObject&) {
                              animate(arrow, {.alpha = 0, .time = 1000, .delay = 300});
                              animate(
                                  medal_,
                                  {.alpha = 1,
                                   .time = 1000,
                                   .delay = 500,
                                   .onComplete = [this, won](engine::DisplayObject&) {
                                       animate(
                                           medal_,
                                           {.x = winnerX(),
                                            .y = MEDAL_Y,
                                            .time = 1000,
                                            .delay = 300,
                                            .easing = engine::easing::inOutExpo,
                                            .onComplete = [this, won](engine::DisplayObject&) {
                                                if (won) {
                                                    // Counted from the moment the result lines start.
                                                    // The last of them sets off after 2500 ms and flies
                                                    // for 1000, so the coins come once the numbers have
                                                    // settled.
                                                    after(COIN_DELAY_MS, [] {
                                                        shopCoinEarn(
                                                            CHALLENGE_WIN_COINS,
                                                            engine::display::contentCenterX(),
                                                            engine::display::contentHeight() - 100,
                                                            false);
                                                    });
                                                }
                                                showResult();
                                            }});
                                   }});
                          }});
             }});
}

void DeclareWinner::showResult() {
    const double cx = engine::display::contentCenterX();
    const engine::TimeMs fly = 1000;
    const double below = 1.5 * engine::display::contentHeight();
    // Only a bitmap text can fly in letter by letter from below. When the charset is missing,
    // charsetLine() gives a plain text, which simply stands at its final place from the start. The
    // delays passed in bring the captions first, then the bankrolls, the entry ratings and the
    // changes.
    auto line = [&](const std::string& part, const std::string& text, double x, double y,
                    double scale, const Rgb& colour, Align align, engine::TimeMs delay) {
        engine::ObjectPtr o = charsetLine(scoreLayer_, text, x, y, scale, colour, align);
        o->name = nameOf(part);
        if (auto bitmap = std::dynamic_pointer_cast<engine::BitmapText>(o))
            bitmap->animateIn({.dy = below, .time = fly, .charDelay = 60, .delay = delay});
        return o;
    };
    line("hands", LBL_HANDS, cx, HANDS_Y, 0.8, WHITE, Align::Center, 300);
    line("bankroll", LBL_BANKROLL, cx, BANKROLL_Y, 0.8, WHITE, Align::Center, 300);
    line("eloPoints", LBL_ELO_POINTS, cx, ELO_Y, 0.8, WHITE, Align::Center, 300);

    // Indexed by side, 1 or 2, so slot 0 is unused.
    double hands[3] = {0, 0, 0};
    bool counted[3] = {false, false, false};
    for (int side = 1; side <= 2; ++side)
        counted[side] = isNumber(tempResult[side].hands, &hands[side]);
    // True when exactly one side stopped short of handLimit. If the limit were 50, then 50 against
    // 32 marks the 32 red and pulsing, while 40 against 32 marks neither. An unreadable count on
    // either side also marks neither.
    const bool unequal =
        counted[1] && counted[2] && ((hands[1] < handLimit) != (hands[2] < handLimit));
    // The player's own change decides for both sides: if it is missing or "0", the opponent's
    // change is not shown either.
    const bool ownChange = isNumber(tempResult[1].gameELO) && tempResult[1].gameELO != "0";
    for (int side = 1; side <= 2; ++side) {
        const TempResultSide& s = tempResult[side];
        const double dir = side == 1 ? -1 : 1;
        const Align align = side == 1 ? Align::Right : Align::Left;
        const std::string n = std::to_string(side);
        std::string handsText = disconnected_ ? "-" : counted[side] ? s.hands : "?";
        const bool short_ = unequal && hands[side] < handLimit && !disconnected_;
        engine::ObjectPtr h = line("hands" + n, handsText, cx + dir * VALUE_GAP, HANDS_Y, 0.8,
                                   short_ ? Rgb{255, 0, 0} : WHITE, align, 300);
        if (short_) pulseScale(life(), h, 1.4, 250);
        // Five points a hand, so 40 hands show 200. An unreadable count gives no bonus line at
        // all.
        std::string bonus =
            counted[side] && !disconnected_ ? LBL_BONUS + numberString(hands[side] * 5) : "";
        if (!bonus.empty()) {
            engine::ObjectPtr b = line("bonus" + n, bonus, cx + dir * BONUS_GAP, HANDS_Y, 0.4,
                                       {0, 230, 0}, align, 300);
            if (auto bitmap = std::dynamic_pointer_cast<engine::BitmapText>(b))
                bitmap->wobble({.period = 400, .scale = 0.03, .rotation = 2, .shift = 1});
        }
        double score = 0;
        // A bankroll of zero is treated like an unreadable one and shows "?". Any other number is
        // shown as the text received, not formatted again.
        std::string scoreText = disconnected_                                ? "-"
                                : isNumber(s.bankroll, &score) && score != 0 ? s.bankroll
                                                                             : "?";
        line("bankroll" + n, scoreText, cx + dir * VALUE_GAP, BANKROLL_Y, 0.8, WHITE, align, 1300);

        line("entryCaption" + n, LBL_ENTRY_ELO, cx + dir * CAPTION_GAP, CAPTION_Y, 0.35, WHITE,
             Align::Center, 2300);
        double elo = 0, change = 0;
        const bool hasChange = isNumber(s.gameELO, &change);
        // ELO already includes this game's change, so taking the change off gives the rating at
        // entry: 1520 after +20 and 1480 after -20 both show 1500. Without a readable change the
        // rating is shown as it is.
        std::string entry =
            isNumber(s.ELO, &elo) ? numberString(elo - (hasChange ? change : 0)) : "?";
        line("entry" + n, entry, cx + dir * CAPTION_GAP, ENTRY_Y, 0.45, WHITE, Align::Center, 2300);
        if (ownChange && hasChange) {
            std::string text = change > 0 ? "+" + numberString(change) : numberString(change);
            engine::ObjectPtr c = line("change" + n, text, cx + dir * CHANGE_GAP, ELO_Y, 0.9,
                                       change > 0 ? Rgb{0, 250, 0} : Rgb{250, 0, 0}, align, 2500);
            if (auto bitmap = std::dynamic_pointer_cast<engine::BitmapText>(c))
                bitmap->wobble({.period = 500, .scale = 0.04, .rotation = 3, .shift = 1});
        }
    }
}

void DeclareWinner::printDisconnected() {
    engine::ObjectPtr banner = charsetLine(
        scoreLayer_, upper(DISCONNECTED), engine::display::contentCenterX(), 290, 0.6, {255, 0, 0});
    banner->name = nameOf("disconnected");
    // As with the result lines, a plain text cannot take this animation and just stands in place.
    // The letters of a bitmap text drop in from half a screen above, in the gap between the names
    // and the hands.
    if (auto bitmap = std::dynamic_pointer_cast<engine::BitmapText>(banner)) {
        bitmap->animateIn({.dy = -engine::display::contentHeight() / 2,
                           .alpha = 0,
                           .zigzag = 14,
                           .time = 400,
                           .charDelay = 40,
                           .easing = engine::easing::outQuad});
    }
}

}  // namespace bj
