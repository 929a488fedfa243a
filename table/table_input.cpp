/*
 * Turns strokes, taps and phone shakes into moves of the round. Each kind has a listener that
 * gesturesOn or shakeOn registers and whose handler reads the round's state, checks that the move
 * is allowed now and calls the matching input_ method. Strokes are collected point by point and
 * judged when the finger lifts, taps may wait for a second tap, and shakes act at once. The round
 * itself is only read here; changes go through input_ or the hooks.
 */
#include "table/table_input.h"

#include <cmath>

#include "app/colors.h"
#include "app/device.h"
#include "app/names.h"
#include "app/records.h"
#include "app/setting_ids.h"
#include "app/texts.h"
#include "common/msg_box.h"
#include "common/overlays.h"
#include "common/sharing.h"
#include "common/sound.h"
#include "common/utils.h"
#include "engine/bitmap_text.h"
#include "engine/files.h"
#include "engine/input.h"
#include "engine/shapes.h"
#include "table/rules.h"

namespace bj {

using namespace engine;

namespace {

// Both limits apply to the straight line from a stroke's first point to its last, not to the path
// drawn. A swing has to end near its start, while other strokes have to travel far enough to
// differ from a tap.
constexpr double SWING_MAX_DISTANCE = 150;
constexpr double STROKE_MIN_DISTANCE = 80;
constexpr int STROKE_LINE_MS = 500;
constexpr int SCREENSHOT_DELAY_MS = 500;
constexpr int SHAKE_POST_ACTION = 7;

double distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

TableInput::TableInput(RoundInput& input, const RoundEngine& round, TableView& view,
                       TableWork& work, Hooks hooks)
    : input_(input), round_(round), view_(view), work_(work), hooks_(std::move(hooks)) {
    // The setting is converted once, here; listenerShake compares against the stored value.
    shakeThreshold_ = shakeThreshold(interfaceSettings[INTERFACE_SHAKE_SENSITIVITY]);
}

// The listeners capture this, so they have to be removed before the object is gone.
TableInput::~TableInput() {
    gesturesOff();
    shakeOff();
}

void TableInput::gesturesOn() {
    // Strokes and taps are listened to only under input method 2. A non-zero touchListener_ means
    // both listeners are already in place, so a repeated call does not register them twice.
    if (interfaceSettings[INTERFACE_INPUT_METHOD] != 2 || touchListener_) return;
    touchListener_ = input::addTouchListener([this](const TouchEvent& e) {
        gesture(e);
        return false;
    });
    tapListener_ = input::addTapListener([this](const TapEvent& e) {
        onGameTap(e);
        return false;
    });
}

void TableInput::gesturesOff() {
    if (touchListener_) runtime::removeListener(touchListener_);
    if (tapListener_) runtime::removeListener(tapListener_);
    // Zero marks "not registered", which lets gesturesOn register again and makes a second
    // gesturesOff do nothing.
    touchListener_ = tapListener_ = 0;
}

void TableInput::shakeOn() {
    // Desktop devices get no shake listener, and a repeated call keeps the existing one.
    if (device.isDesktop || shakeListener_) return;
    shakeListener_ =
        input::addAccelerometerListener([this](const AccelerometerEvent& e) { listenerShake(e); });
}

void TableInput::shakeOff() {
    if (shakeListener_) runtime::removeListener(shakeListener_);
    shakeListener_ = 0;
}

bool TableInput::dropped() const {
    // A missing menuState hook counts as a closed menu.
    return porukaGore || (hooks_.menuState && hooks_.menuState() > 0) || Global.overlayOn == 1;
}

// ---- strokes ----

void TableInput::gesture(const TouchEvent& e) {
    // Tested on every event, so a stroke interrupted by a message never reaches strokeEnded; its
    // points stay until the next Began replaces them.
    if (dropped()) return;
    const auto& a = round_.state().actionState;
    // On the table screen a stroke needs standing or dealing to be possible. Other screens pass,
    // because strokeEnded gives strokes there their own meaning.
    if (round_.state().currentScreen == TableScreen::table && !a.canStand && !a.canDeal) return;
    const Point at{e.x, e.y};
    switch (e.phase) {
        case TouchPhase::Began:
            strokePoints_ = {at};
            strokeAnchor_ = at;
            return;
        case TouchPhase::Moved:
            // An empty list means no Began was accepted, so stray movement is not taken for a
            // stroke.
            if (!strokePoints_.empty()) strokePoints_.push_back(at);
            return;
        case TouchPhase::Ended:
        case TouchPhase::Cancelled:
            // A cancelled touch is judged like a finished one and can still trigger a move.
            if (!strokePoints_.empty()) strokeEnded(at);
            return;
    }
}

void TableInput::strokeEnded(Point end) {
    const std::optional<GestureSign> sign = lib_gesture.GestureResult();
    const Point start = strokePoints_.front();
    const double d = distance(start, end);
    const bool swing = sign == GestureSign::Swing;
    // With ends 60 apart a swing counts and a straight stroke is ignored; with ends 200 apart it
    // is the reverse. An unrecognised stroke is measured as a non-swing.
    if ((swing && d > SWING_MAX_DISTANCE) || (!swing && d < STROKE_MIN_DISTANCE)) return;
    // The midpoint is where the move's label appears: ends at (100, 300) and (300, 300) give (200,
    // 300).
    strokeAnchor_ = {(start.x + end.x) / 2, (start.y + end.y) / 2};
    if (interfaceSettings[INTERFACE_GESTURE_LINE] == 1) drawGesture();
    work_.later(WorkList::roundTimers, STROKE_LINE_MS, [this] { removeGesture(); });
    // A long enough stroke without a recognised sign may still show its line, but makes no move.
    if (!sign) return;

    const RoundState& st = round_.state();
    const auto& a = st.actionState;
    // While the deal caption reads NEXT, up and down strokes do not open the bet or dealer screen.
    // The comparison ignores case.
    const bool next = upper(st.dealCaption) == upper(NEXT);
    const Point at = strokeAnchor_;
    const GestureSign s = *sign;
    switch (st.currentScreen) {
        case TableScreen::bet:
            if (s == GestureSign::Down) input_.deal();
            return;
        case TableScreen::dealer:
            if (s == GestureSign::Up && hooks_.playFromDealer) hooks_.playFromDealer();
            return;
        case TableScreen::table:
            break;
        default:
            return;
    }
    // The order of the branches decides between meanings of the same stroke: up and down go to the
    // bet or dealer screen when dealing is possible, and mean split only after that. When standing
    // is possible but the split or surrender asked for is not, printFall5 gets that move's name
    // and the round is left alone.
    const bool upDown = s == GestureSign::Up || s == GestureSign::Down;
    if ((s == GestureSign::Left || s == GestureSign::Right) && a.canStand) {
        drawGestureText(at.x, at.y, STAND);
        input_.ac_stand();
    } else if (s == GestureSign::Up && !next && a.canDeal) {
        drawGestureText(at.x, at.y, BET);
        input_.goBet();
    } else if (s == GestureSign::Down && !next && a.canDeal) {
        input_.slideToScreen(TableScreen::dealer);
    } else if (upDown && a.canSplit) {
        drawGestureText(at.x, at.y, SPLIT);
        input_.ac_split();
    } else if (upDown && a.canStand) {
        view_.printFall5(SPLIT);
    } else if (s == GestureSign::Swing && a.canSurrender) {
        msgBox("Surrender", "Do you really want to surrender?", [this, at](int answer) {
            // The answer arrives later, when the player may already be leaving, so the state is
            // read again. The position was captured by value because a new stroke would move
            // strokeAnchor_.
            if (answer != 1 || round_.state().leavingTable) return;
            drawGestureText(at.x, at.y, SURRENDER);
            input_.afterSurrenderMsgBox(answer);
        });
    } else if (s == GestureSign::Swing && a.canStand) {
        view_.printFall5(SURRENDER);
    }
}

void TableInput::drawGesture() {
    removeGesture();
    // One or two points are too few for a line.
    if (strokePoints_.size() <= 2) return;
    auto line = display::newLine(view_.textLayer(), strokePoints_);
    line->setStrokeColor(1, 1, 0, 70 / 255.0);
    line->strokeWidth = 8;
    line->name = "game.stroke";
    strokeLine_ = line;
}

void TableInput::removeGesture() {
    if (!strokeLine_ || strokePoints_.size() <= 2) return;
    strokeLine_->removeSelf();
    strokeLine_ = nullptr;
}

void TableInput::drawGestureText(double x, double y, const std::string& text) {
    if (interfaceSettings[INTERFACE_GESTURE_TEXT] == 0) return;
    const int felt = round_.visitSetup().look.tableColor;
    // A felt number outside 1 to 8 falls back to colour 1.
    const Rgb c = deskColor[felt >= 1 && felt <= 8 ? felt : 1];
    // Lifts a channel by 50, capped at 255, and scales it to 0..1: 100 becomes 150/255, about
    // 0.59, and 230 becomes 1.
    auto lighter = [](int v) { return std::min(255, v + 50) / 255.0; };
    BitmapTextPtr t = newBitmapText(view_.textLayer(), FONT2, upper(text), x - 150, y, -8);
    if (!t) return;
    t->name = "game.gestureText";
    t->xScale = 0.72, t->yScale = 0.7;
    t->setTint(lighter(c.r), lighter(c.g), lighter(c.b));
    t->wobble({.period = 400, .scale = 0.01});
    // The callbacks belong to the text's own animations, so they hold a raw pointer; a shared one
    // could make the text keep itself alive. The label is deleted once its exit animation
    // completes.
    BitmapText* raw = t.get();
    t->animateIn(
        {.alpha = 0, .time = 100, .charDelay = 10, .onComplete = [raw] {
             raw->animateOut(
                 {.alpha = 0, .time = 400, .charDelay = 80, .delay = 400, .onComplete = [raw] {
                      deleteBitmapText(std::static_pointer_cast<BitmapText>(raw->ptr()));
                  }});
         }});
}

// ---- taps ----

void TableInput::onGameTap(const TapEvent& e) {
    // Comes before all checks, so a tap that plays nothing still dismisses the achievement.
    input_.unShowAchievement();
    if (porukaGore) return;
    if (e.x < 120 - Global.visakX && e.y < 120 - Global.visakY) return;  // the menu button
    if ((hooks_.menuState && hooks_.menuState() > 0) ||
        round_.state().currentScreen != TableScreen::table || Global.overlayOn == 1)
        return;
    const auto& a = round_.state().actionState;
    if (!a.canHit && !a.canDeal && !a.canDD) return;
    const Point at{e.x, e.y};
    // Only a possible double down makes a tap wait for a second one; otherwise a hit or deal
    // follows without that delay.
    const int wait = a.canDD ? DOUBLE_TAP_MS : 0;
    if (interfaceSettings[INTERFACE_GESTURE_LINE] == 1) {
        auto ring = display::newCircle(view_.textLayer(), at.x, at.y, 20);
        ring->setFillColor(0, 0, 0, 0);
        ring->setStrokeColor(1, 1, 0);
        ring->strokeWidth = 5;
        ring->xScale = ring->yScale = 0.1;
        work_.to(WorkList::tableTransitions, ring,
                 {.xScale = 1,
                  .yScale = 1,
                  .alpha = 0,
                  .time = wait + 50,
                  .onComplete = [](DisplayObject& o) { o.removeSelf(); }});
    }
    // Each tap starts its own timer, and the count is read when the timer fires. Two quick taps
    // make the first timer see 2 and double down; it resets the count, so the second timer sees 0
    // and does nothing. Three taps within the wait match no branch.
    work_.later(WorkList::roundTimers, wait, [this, at] { tapListener(at); });
    tapCount_ += 1;
}

void TableInput::tapListener(Point at) {
    // The permissions are read again, since the round may have moved on during the wait.
    const RoundState& st = round_.state();
    const auto& a = st.actionState;
    if (tapCount_ == 2 && a.canDD) {
        drawGestureText(at.x, at.y, DOUBLEDOWN);
        input_.ac_doubledown();
    } else if (tapCount_ == 1 && a.canHit) {
        drawGestureText(at.x, at.y, HIT);
        input_.ac_hit();
    } else if (tapCount_ == 1 && a.canDeal) {
        // The three words are only labels; each case calls deal().
        const std::string word = upper(st.dealCaption) == upper(NEXT)              ? NEXT
                                 : interfaceSettings[INTERFACE_AUTOMATIC_BET] == 0 ? BET
                                                                                   : DEAL;
        drawGestureText(at.x, at.y, word);
        input_.deal();
    }
    tapCount_ = 0;
}

// ---- shake ----

void TableInput::listenerShake(const AccelerometerEvent& e) {
    // The length of the acceleration vector, so the direction of the shake does not matter: 3, 4
    // and 0 on the axes give 5.
    const double g =
        std::sqrt(e.xInstant * e.xInstant + e.yInstant * e.yInstant + e.zInstant * e.zInstant);
    if (g <= shakeThreshold_) return;
    const int action = static_cast<int>(interfaceSettings[INTERFACE_PHONE_SHAKE]);
    const RoundState& st = round_.state();
    // One shake can deliver several readings above the threshold; Global.captured, set in
    // screenshot, keeps the later ones from starting another capture.
    if (action == SHAKE_POST_ACTION && st.currentScreen == TableScreen::table && !isMsgBoxOpen() &&
        !Global.captured)
        screenshot();
    const auto& a = st.actionState;
    switch (st.currentScreen) {
        case TableScreen::bet:
            // On the bet screen a strong enough shake clears the bets whatever action is
            // configured, and selection returns to bet 1.
            input_.removeAllBetTokens(1, false);
            if (round_.hasSideBetBox()) input_.removeAllBetTokens(2, false);
            input_.selectBet(1);
            break;
        case TableScreen::table:
            // The action numbers exclude each other, so one reading makes at most one move even
            // though each move may change the permissions.
            if (action == 2 && a.canHit) input_.ac_hit();
            if (action == 3 && a.canStand) input_.ac_stand();
            if (action == 4 && a.canSplit) input_.ac_split();
            if (action == 5 && a.canDD) input_.ac_doubledown();
            if (action == 6 && a.canSurrender) input_.ac_surrender();
            break;
        default:
            break;
    }
}

void TableInput::screenshot() {
    playSound(Sound.sndCamera);
    Global.captured = true;
    // Makes the stroke and tap handlers ignore input while the capture is pending.
    porukaGore = true;
    showLoading("Capturing...");
    // Not a round timer: a settlement in between must not lose the posting dialog.
    work_.later(WorkList::tableTransitions, SCREENSHOT_DELAY_MS, [] {
        // The loading display is hidden first so that it does not appear in the picture. Without a
        // path the capture is skipped, but the posting dialog still opens.
        hideLoading();
        if (auto path = pathFor(Folder::Temporary, "moment.jpg")) display::captureScreen(*path);
        unHideLoading();
        removeLoadingText();
        askForPost("moment.jpg", "Brag moment", VKTR + " - what a moment!");
    });
}

}  // namespace bj
