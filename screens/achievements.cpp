/*
 * Deals a deck of achievement cards onto the screen and lets one at a time be turned over into a
 * shared detail card. The flow for a card runs from buildCard() through landed(), which makes it
 * tappable, to touchCard(), open() and close(). The flag busy_ spans the time from open() until
 * the card is back in its place, and detailOpen_ the shorter time in which a touch may close it,
 * so the timed animations cannot overlap. A shake takes a separate path through shaken() and
 * capture(), whose unfinished state destroyed() clears. The free functions at the top work from
 * the achievements table alone and need no screen.
 */
#include "screens/achievements.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "app/names.h"
#include "app/records.h"
#include "app/texts.h"
#include "common/blocks.h"
#include "common/msg_box.h"
#include "common/overlays.h"
#include "common/sharing.h"
#include "common/sound.h"
#include "common/utils.h"
#include "engine/display.h"
#include "engine/files.h"
#include "engine/input.h"
#include "engine/network.h"
#include "engine/random.h"
#include "engine/text.h"
#include "store/stored_tables.h"
#include "table/rules.h"

namespace bj {

using namespace engine;

namespace {
// The detail card lies landscape: the large card button at 1.5 times, turned a quarter.
constexpr double DETAIL_WIDTH = 384, DETAIL_HEIGHT = 552;
// Flattens the detail card to nothing visible while keeping the scale above zero. buildDetail()
// starts from it and close() returns to it.
constexpr double HIDDEN_SCALE = 0.00001;
// The turned card is 552 wide, so a wrapped description leaves 46 units free at each side.
constexpr double DESCRIPTION_WIDTH = 460;
constexpr double TITLE_FIT_WIDTH = 400;
// The LEADERBOARD button's caption runs along its 220 units with a margin at each end.
constexpr double LEADERBOARD_CAPTION_WIDTH = 196;
// Written to the temporary folder, and the same name is handed to askForPost() afterwards.
const std::string CAPTURE_FILE = "ach.jpg";
const engine::Color DETAIL_TEXT{0.1, 0.1, 0.1, 1};

// The stream's default format drops trailing zeros and keeps six significant digits: 240.0 gives
// "240", 37.5 gives "37.5".
std::string numberText(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// Secrecy ends with unlocking. The marker on the card and the texts of the detail card both depend
// on this test.
bool hidden(int i) { return achievementSecret(i) && !achievementUnlocked(i); }

// Resting rotation: a card lies a little askew.
double askew(int range) { return 720 + random(-range, range); }

TextPtr detailText(const GroupPtr& detail, const std::string& name, double y, double size,
                   double width = 0) {
    TextPtr t = display::newText(
        detail, {.y = y, .width = width, .fontSize = size, .align = TextAlign::Center});
    t->fill = DETAIL_TEXT;
    t->name = name;
    return t;
}
}  // namespace

// Numbers run down the suits first, then on to the next rank. Achievement 1 is column 1, row 1,
// value 2; achievement 37 is column 10, row 1, value 12, the jack; achievement 52 is column 13,
// row 4, value 11, the ace.
AchievementCardPlace achievementCardPlace(int i) {
    int column = (i + 3) / 4;
    int row = (i - 1) % 4 + 1;
    // Columns 1..9 are the pips 2..10, then jack, queen and king (12..14), and the ace (11).
    int value = column <= 9 ? column + 1 : column == 13 ? 11 : column + 2;
    return {column, row, value, row};
}

std::string achievementCardImage(int i) {
    if (!achievementUnlocked(i)) return LOCKED_ACH;
    AchievementCardPlace p = achievementCardPlace(i);
    // For achievement 37 the name is "c1_12" between the card folder and the extension: suit
    // first, then the card value and not the column.
    return CARDS + "c" + std::to_string(p.suit) + "_" + std::to_string(p.cardValue) + PNG;
}

double achievementCardAlpha(int i) {
    const AchievementEntry& a = achievements[i];
    // A one-step achievement has no progress to show, so its card is fully opaque even while
    // locked.
    if (a.destination == 1) return 1;
    // With 3 of 4 steps done this is 0.6 + 0.4 * 3 / 4 = 0.9. The destination must not be zero.
    return 0.6 + 0.4 * a.value / a.destination;
}

std::string achievementScoreText() {
    double points = achievementScore(), maximum = 0;
    for (const AchievementEntry& a : achievements) maximum += a.achValue;
    // An empty table, or one whose values add up to zero, gives 0 instead of a division by zero.
    // Otherwise 240 of 640 points give 37.5.
    double percent = maximum > 0 ? round(points / maximum * 100, 2) : 0;
    return upper(ACH_SCORE + numberText(points) + "  -  " + numberText(percent) + "%");
}

MyAchievements::MyAchievements()
    : Screen({.title = LA_ACHIEVEMENTS,
              .help = HelpLink{.page = "myAchievements" + htmlt,
                               .title = LA_ACHIEVEMENTS,
                               .webPage = "myAchievements_mac"},
              .parent = {SCENE_MAIN_MENU, ANIM_FADE, 300}}) {}

void MyAchievements::build() {
    playSound(Sound.sndEyes);
    // Groups made later are drawn above earlier ones: cards, texts, the detail card, then the
    // markers. As the markers lie even above the detail card, open() has to hide them.
    cardLayer_ = display::newGroup(view());
    textLayer_ = display::newGroup(view());
    buildDetail();
    markers_ = display::newGroup(view());
    markers_->alpha = 0;
    // One entry more than there are achievements, so the number is the index. It is sized once
    // before the cards are built, and references into it stay valid.
    cards_.assign(ACHIEVEMENTS_COUNT + 1, {});
    for (int i = 1; i <= ACHIEVEMENTS_COUNT; ++i) buildCard(i);
    buildFooter();

    leaderboardButton_ = createButton({.text = LEADERBOARD,
                                       .width = 220,
                                       .height = 100,
                                       .fontSize = 50,
                                       .image = HALF_ROUND_BUTTON,
                                       .alpha = 0.7});
    // The caption keeps within the button where the font runs wider than it.
    for (const ObjectPtr& c : leaderboardButton_->children())
        if (std::dynamic_pointer_cast<Text>(c) && c->width > LEADERBOARD_CAPTION_WIDTH)
            c->xScale = c->yScale = LEADERBOARD_CAPTION_WIDTH / c->width;
    view()->insert(leaderboardButton_);
    leaderboardButton_->name = nameOf("leaderboard");
    leaderboardButton_->x = Global.screenWidth + Global.visakX - 220;
    leaderboardButton_->y = display::contentHeight() + Global.visakY - 100;
    leaderboardButton_->alpha = 0.5;
    // The button is already on screen during the deal, at half opacity, and does not respond until
    // the first call of landed() sets landed_.
    makePressable(
        leaderboardButton_, [this] { leaderboard(); }, Click::Content,
        [this] { return !landed_ || covered(); });

    if (!device.isDesktop) {
        buildShakeHint();
        onShake([this](const AccelerometerEvent& e) { shaken(e); });
    }
}

void MyAchievements::buildCard(int i) {
    Card& card = cards_[std::size_t(i)];
    AchievementCardPlace p = achievementCardPlace(i);
    // The last card, column 13 and row 4, rests at 926 * sc across and 483 down. The place is kept
    // in the Card because close() needs it to send the image home.
    card.x = (38 + 74 * (p.column - 1)) * Global.sc;
    card.y = 177 + 102 * (p.row - 1);
    card.alpha = achievementCardAlpha(i);
    const ButtonSize& size = Global.button.S;
    card.image =
        display::newImageRect(cardLayer_, achievementCardImage(i), size.width, size.height);
    card.image->name = nameOf("card" + std::to_string(i));
    // Each card starts 200 units beyond the right edge at four times its size, and shrinks to
    // normal on the way in.
    card.image->x = Global.screenWidth + Global.visakX + 200;
    card.image->y = random(int(-Global.visakY), int(Global.screenWidth + Global.visakY));
    card.image->xScale = card.image->yScale = 4;
    card.image->onTouch = [this, i](const TouchEvent& e) { return touchCard(i, e); };
    // Two full turns and up to three degrees either way, since askew(3) lies between 717 and 723.
    // The random durations make the cards arrive one after another, the slowest at 1800 ms.
    animate(card.image, {.x = card.x,
                         .y = card.y,
                         .xScale = 1,
                         .yScale = 1,
                         .rotation = askew(3),
                         .time = random(400, 1800),
                         .easing = easing::inOutExpo});
    // Starts when the slowest flight can have ended, so the cards fade to their resting opacity
    // together. The end, 1800 + 600 = 2400 ms after building, is when landed() opens the card to
    // taps.
    animate(card.image, {.alpha = card.alpha,
                         .time = FADE_MS,
                         .delay = FLY_IN_MS,
                         .onComplete = [this, i](DisplayObject&) { landed(i); }});
    // The marker is placed at once where the card will come to rest and does not fly with it. That
    // is why the whole group stays transparent until landing.
    if (hidden(i)) {
        ImagePtr marker = display::newImageRect(markers_, RANDOM, size.width / 2, size.height / 2);
        marker->name = nameOf("marker" + std::to_string(i));
        marker->x = card.x, marker->y = card.y;
    }
}

void MyAchievements::buildDetail() {
    detail_ = display::newGroup(view());
    detail_->name = nameOf("detail");
    detail_->x = display::contentCenterX();
    detail_->y = display::contentCenterY();
    // Present from the start but flat; open() stretches it to full height.
    detail_->yScale = HIDDEN_SCALE;
    ImagePtr face = display::newImageRect(detail_, ACH_CARD, DETAIL_WIDTH, DETAIL_HEIGHT);
    // The portrait image is turned a quarter, so on screen the card is 552 wide and 384 high. The
    // positions below therefore take x from DETAIL_HEIGHT and y from DETAIL_WIDTH.
    face->rotation = 90;
    std::string name = nameOf("detail");
    detailTitle_ = detailText(detail_, name + ".title", -150, 45);
    detailProgress_ = detailText(detail_, name + ".progress", -108, 26);
    detailDescription_ = detailText(detail_, name + ".description", 0, 34, DESCRIPTION_WIDTH);
    detailValue_ = detailText(detail_, name + ".value", 95, 28);
    detailLocked_ = display::newImageRect(detail_, LOCKED_ICON, 64, 64);
    detailAchieved_ = display::newImageRect(detail_, ACHIEVED_ICON, 64, 64);
    for (const ImagePtr& icon : {detailLocked_, detailAchieved_}) {
        // Both icons share one place, 236 right and 150 below the middle, and one name.
        // fillDetail() makes exactly one of them visible.
        icon->x = DETAIL_HEIGHT / 2 - 40, icon->y = DETAIL_WIDTH / 2 - 42;
        icon->name = name + ".icon";
    }
    TextPtr hint = detailText(detail_, name + ".close", DETAIL_WIDTH / 2 - 22, 20);
    hint->setText(TOUCH_TO_CLOSE);
    detail_->onTouch = [this](const TouchEvent& e) {
        // While the card is closed or still turning, the touch is left unhandled. Once open it
        // takes every touch, and the first contact closes it without waiting for a release.
        if (!detailOpen_) return false;
        if (e.phase == TouchPhase::Began) close();
        return true;
    };
}

void MyAchievements::buildFooter() {
    BitmapTextPtr score =
        newBitmapText(textLayer_, FONT2, achievementScoreText(), -Global.visakX + 15,
                      display::contentHeight() + Global.visakY - 30);
    if (!score) return;
    score->name = nameOf("score");
    score->xScale = score->yScale = 1.1;
    // The line is anchored at its left end so that it grows to the right from the screen edge;
    // relayout() follows because the anchor was changed after the text was made.
    score->anchorX = 0;
    score->relayout();
    score->wobble({.period = 400, .scale = 0.02, .rotation = 0.02, .shift = 0.2});
    score->animateIn(
        {.dy = 1.5 * display::contentHeight(), .time = 500, .charDelay = 40, .delay = 1500});
}

void MyAchievements::buildShakeHint() {
    shakeHint_ = newBitmapText(textLayer_, FONT2, SHAKE_TO_BRAG, display::contentCenterX(),
                               display::contentCenterY());
    if (!shakeHint_) return;
    shakeHint_->name = nameOf("shakeHint");
    shakeHint_->xScale = shakeHint_->yScale = 1.3;
    shakeHint_->setTint(0, 230 / 255.0, 0);
    shakeHint_->wobble({.period = 60, .scale = 0.02, .rotation = 3, .shift = 0.2});
    double half = display::contentHeight() / 2;
    // The hint owns the animation whose callback refers to it, so a shared pointer here could keep
    // it alive through itself. capture() may also delete the hint before the callback runs, and
    // then lock() finds nothing.
    std::weak_ptr<BitmapText> weak = shakeHint_;
    shakeHint_->animateIn({.dy = -half,
                           .alpha = 0.0,
                           .time = 500,
                           .charDelay = 20,
                           .delay = 1500,
                           .easing = easing::outExpo,
                           .onComplete = [weak, half] {
                               if (auto hint = weak.lock()) {
                                   hint->animateOut({.dy = -half,
                                                     .alpha = 0.0,
                                                     .time = 500,
                                                     .charDelay = 20,
                                                     .delay = 800,
                                                     .easing = easing::inExpo});
                               }
                           }});
}

// Called once for every card. The first call also reveals the markers and wakes the LEADERBOARD
// button, which the later ones need not repeat.
void MyAchievements::landed(int i) {
    cards_[std::size_t(i)].tappable = true;
    if (!landed_) {
        landed_ = true;
        markers_->alpha = 1;
        leaderboardButton_->alpha = 1;
    }
    if (achievementUnlocked(i) && achievements[i].seen == 0) wobble(i);
}

// An unlocked card not yet seen keeps turning a little until it is tapped.
void MyAchievements::wobble(int i) {
    Card& card = cards_[std::size_t(i)];
    // Each turn takes 300 ms to a new random angle between 713 and 727 degrees and starts the next
    // on completion. The handle is kept so that open() can stop a turn halfway.
    card.wobble = animate(
        card.image, {.rotation = askew(7), .time = 300, .onComplete = [this, i](DisplayObject&) {
                         if (achievements[i].seen == 0) wobble(i);
                     }});
}

// Every path returns true, so a touch on a card goes no further, even before landing or while
// another card is open.
bool MyAchievements::touchCard(int i, const TouchEvent& e) {
    Card& card = cards_[std::size_t(i)];
    if (!card.tappable || busy_) return true;
    if (e.phase == TouchPhase::Began) {
        card.image->toFront();
        // The focus brings the rest of this touch to the card even when the finger slides off it,
        // so the end of the press is not missed.
        input::setFocus(card.image, e.id);
        pressed_ = i;
    } else if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Cancelled) {
        input::setFocus(nullptr, e.id);
        // Opens only on a real release, on the card that was pressed, with the finger still over
        // it. Sliding away or a cancelled touch clears pressed_ and does nothing else.
        bool release = e.phase == TouchPhase::Ended && pressed_ == i &&
                       card.image->contentBounds().contains(e.x, e.y);
        pressed_ = 0;
        if (release) open(i);
    }
    return true;
}

void MyAchievements::open(int i) {
    // Locks all the cards until close() has brought this one home. open_ remembers which one that
    // is.
    busy_ = true;
    open_ = i;
    markers_->alpha = 0;
    Card& card = cards_[std::size_t(i)];
    // Set before the wobble is cancelled: the wobble continues itself while seen is 0.
    if (achievementUnlocked(i) && achievements[i].seen == 0) achievements[i].seen = 1;
    transition::cancel(card.wobble);
    soundEffect(GE_INTERFACE_SOUNDS, Sound.sndClick[1]);
    fillDetail(i);
    ImagePtr image = card.image;
    // The angle of 450 is one full turn and a quarter, so the enlarged card arrives lying exactly
    // like the detail card that will replace it.
    animate(image, {.x = display::contentCenterX(),
                    .y = display::contentCenterY(),
                    .rotation = 450,
                    .alpha = 1,
                    .width = DETAIL_WIDTH,
                    .height = DETAIL_HEIGHT,
                    .time = 300,
                    .onComplete = [this, image](DisplayObject&) {
                        // The card turns over: it thins away while the detail card opens.
                        animate(image, {.width = 1, .time = 100, .delay = 50});
                        // Because of the quarter turn, the image's width is its height on screen.
                        // It thins from 50 to 150 ms and the detail card grows from 150 to 250 ms,
                        // which reads as one card turning over. A touch can close it from 300 +
                        // 250 = 550 ms after the tap.
                        animate(detail_,
                                {.yScale = 1,
                                 .time = 100,
                                 .delay = 150,
                                 .onComplete = [this](DisplayObject&) { detailOpen_ = true; }});
                        soundEffect(GE_INTERFACE_SOUNDS, Sound.sndWaterDrop);
                    }});
}

void MyAchievements::fillDetail(int i) {
    const AchievementEntry& a = achievements[i];
    bool secret = hidden(i), unlocked = achievementUnlocked(i);
    // A hidden achievement gives away neither name nor description, while its progress and value
    // are still shown.
    detailTitle_->setText(upper(secret ? SECRET_ACHIEVEMENT : a.name));
    detailTitle_->xScale = detailTitle_->yScale =
        detailTitle_->contentBounds().width() > TITLE_FIT_WIDTH ? 0.8 : 1;
    // Blank for one-step achievements and for finished ones, where a percentage would say nothing.
    detailProgress_->setText(a.destination > 1 && a.value < a.destination
                                 ? numberText(round(a.value / a.destination * 100)) + "%"
                                 : "");
    detailDescription_->setText(secret ? SECRET_DESCRIPTION : a.description);
    // A description of several lines is raised to keep clear of the value line.
    detailDescription_->y = 0;
    if (detailDescription_->contentBounds().height() > 34 * 1.6) detailDescription_->y = -25;
    detailValue_->setText(device.isApple ? ACH_VALUE_APPLE + std::to_string(a.achValue)
                                         : ACH_VALUE + std::to_string(a.achValue) + ACH_SHOP_COINS +
                                               std::to_string(a.coins));
    detailLocked_->isVisible = !unlocked;
    detailAchieved_->isVisible = unlocked;
}

void MyAchievements::close() {
    // Cleared first, so a second touch during the closing animation cannot start it again.
    detailOpen_ = false;
    animate(detail_, {.yScale = HIDDEN_SCALE, .time = 100});
    ImagePtr image = cards_[std::size_t(open_)].image;
    // Runs open() backwards: the detail card flattens for 100 ms, then the card widens for 100 ms
    // and flies home for 300 ms.
    animate(image, {.width = DETAIL_WIDTH,
                    .time = 100,
                    .delay = 100,
                    .onComplete = [this, i = open_, image](DisplayObject&) {
                        const Card& card = cards_[std::size_t(i)];
                        const ButtonSize& size = Global.button.S;
                        animate(image, {.x = card.x,
                                        .y = card.y,
                                        .rotation = askew(3),
                                        .alpha = card.alpha,
                                        .width = size.width,
                                        .height = size.height,
                                        .time = 300});
                        animate(markers_, {.alpha = 1, .time = 300});
                        // Back to full scale before the next title is measured in fillDetail(),
                        // which would otherwise judge it by a width already reduced to 0.8.
                        detailTitle_->xScale = detailTitle_->yScale = 1;
                        // The same 300 ms as the flight home, so the next card can be tapped when
                        // this one has arrived, 500 ms after the closing touch.
                        after(300, [this] { busy_ = false; });
                    }});
}

void MyAchievements::leaderboard() {
    // Without a network (or a board screen to open) the board cannot be shown.
    if (!isNetworkOn() || !scene::isRegistered(SCENE_LEADERBOARD)) {
        msgBox(ERROR, NO_NET + "?", OK);
        return;
    }
    Global.actionAfterLogin = AFTER_LOGIN_ACHIEVEMENT_BOARD;
    openLeaderboard(BOARD_ACHIEVEMENTS);
}

void MyAchievements::shaken(const AccelerometerEvent& e) {
    // The length of the acceleration over the three axes, so the direction of the shake does not
    // matter: 1, 2 and 2 give 3.
    double g =
        std::sqrt(e.xInstant * e.xInstant + e.yInstant * e.yInstant + e.zInstant * e.zInstant);
    // One shake brings many readings above the threshold. Global.captured, set in capture(), lets
    // the first through and holds back the rest.
    if (g > shakeThreshold(interfaceSettings[INTERFACE_SHAKE_SENSITIVITY]) && !Global.captured) {
        capture();
    }
}

void MyAchievements::capture() {
    if (isMsgBoxOpen()) closeConfirm();
    deleteBitmapText(shakeHint_);
    shakeHint_ = nullptr;
    // A copy of the pointers, held by the delayed callback as well, so the buttons hidden here are
    // the ones shown again.
    const std::vector<ObjectPtr> buttons{backButton, infoButton, leaderboardButton_};
    for (const ObjectPtr& b : buttons)
        if (b) b->isVisible = false;
    Global.captured = true;
    capturing_ = true;
    playSound(Sound.sndCamera);
    showLoading(CAPTURING);
    // The loading layer is up during the wait and must be hidden for the moment of the capture, or
    // it would be in the picture. The flag capturing_ marks this wait for destroyed().
    after(500, [this, buttons] {
        capturing_ = false;
        hideLoading();
        if (auto path = pathFor(Folder::Temporary, CAPTURE_FILE)) display::captureScreen(*path);
        unHideLoading();
        removeLoadingText();
        for (const ObjectPtr& b : buttons)
            if (b) b->isVisible = true;
        askForPost(CAPTURE_FILE, "Brag achievements", VKTR + BRAG_TWEET);
    });
}

void MyAchievements::destroyed() {
    // A capture cut short by leaving would keep the loading layer and block the next one.
    if (capturing_) {
        removeLoading();
        Global.captured = false;
    }
    for (int i = 1; i <= ACHIEVEMENTS_COUNT; ++i) {
        // Unlocked cards count as seen even if they were never tapped, so they do not wobble on
        // the next visit.
        if (achievementUnlocked(i)) achievements[i].seen = 1;
    }
    updateAchievements();
}

}  // namespace bj
