// The screen blocks, the message box, the loading layer and the countdown, on the manual clock.
#include <gtest/gtest.h>

#include "app/image_paths.h"
#include "app/names.h"
#include "app/records.h"
#include "app/scene_ids.h"
#include "app/setting_ids.h"
#include "app/texts.h"
#include "common/blocks.h"
#include "common/msg_box.h"
#include "common/overlays.h"
#include "engine/bitmap_text.h"
#include "engine/display.h"
#include "engine/native.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/widget.h"
#include "support/harness.h"

namespace {

using namespace engine;

// Each test runs on a fresh harness whose clock moves only when the test advances it. Sounds are
// not played but recorded in clicks and played through the hooks, so a test can count them. The
// app keeps its state in globals, which is why boot and TearDown have to put that back as well as
// the harness.
class Blocks : public ::testing::Test {
protected:
    void boot(int width, int height) {
        // These globals may still hold objects of the previous test's display. They are dropped
        // before the new one exists, so that no block tries to remove or reuse an old object.
        bj::backGround = nullptr;
        bj::wnd = nullptr;
        h = std::make_unique<harness::Harness>(
            harness::HarnessOptions{.width = width, .height = height});
        bj::resetAppState();
        // The content size is known only once the harness is up, and resetAppState has to run
        // before this or it could overwrite it. Content and window can differ: a 1024 x 768 window
        // gives a content of 960 x 720.
        bj::Global.screenWidth = display::contentWidth();
        bj::Global.screenHeight = display::contentHeight();
        // A fatal failure here makes gtest skip the test body, so no test runs without its fonts.
        ASSERT_TRUE(bj::registerFontsAndTheme());
        bj::setSoundHooks({.soundEffect =
                               [this](int effect, const std::string& s) {
                                   clicks.push_back({effect, s});
                               },
                           .playSound = [this](const std::string& s) { played.push_back(s); }});
    }
    void SetUp() override { boot(960, 640); }
    void TearDown() override {
        // The hooks capture this, so they are cleared before the fixture goes away; a sound made
        // later would otherwise write into a dead object.
        bj::setSoundHooks({});
        h.reset();
    }
    // A button under everything, to see whether touches get through.
    ButtonPtr buttonBelow(int& releases) {
        // The button spans x 380 to 580, low on the screen and clear of its centre. The counter is
        // held by reference and must stay alive for as long as touches can reach the button.
        return widget::newButton(nullptr, {.name = "below",
                                           .x = 380,
                                           .y = 560,
                                           .width = 200,
                                           .caption = "Below",
                                           .onRelease = [&releases](Button&) { ++releases; }});
    }
    std::string countDownShown() const {
        if (!bj::countDownText) return "<none>";
        auto t = std::dynamic_pointer_cast<BitmapText>(bj::countDownText->child(1));
        return t ? t->text() : "";
    }
    std::unique_ptr<harness::Harness> h;
    std::vector<std::pair<int, std::string>> clicks;
    std::vector<std::string> played;
};

// ---------------------------------------------------------------- presses

// Each press acts at its own phase with its own size and sound: the default shrinks while held
// and acts at the release; a tab acts at touch-down and leaves its size alone; a silent press
// plays nothing; a blocked one does nothing at all.
TEST_F(Blocks, APressActsAtItsPhaseWithItsSizeAndItsSound) {
    // The two act counts are running totals: acted at touch-down gives 1, 1 and acted at the
    // release gives 0, 1.
    struct Case {
        const char* what;
        bj::PressSpec spec;
        double held;  // the size while held, from a start of 1.3
        int actsAtDown, actsAtUp;
        std::size_t clicks;
    };
    // Fields left out keep the defaults of PressSpec. The held size is absolute, not a factor: a
    // target at 1.3 goes to 0.95 and not to 1.3 x 0.95 = 1.235. A scale of 1 is the value that
    // leaves the size untouched, so the target stays at 1.3.
    const Case cases[] = {
        {"default", {}, 0.95, 0, 1, 1},
        {"tab", {.act = bj::PressAct::OnTouch, .scale = 1}, 1.3, 1, 1, 1},
        {"shrinking tab", {.act = bj::PressAct::OnTouch}, 0.95, 1, 1, 1},
        {"silent", {.scale = 1, .click = std::nullopt}, 1.3, 0, 1, 0},
        {"blocked", {.blocked = [] { return true; }}, 1.3, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clicks.clear();
        RectPtr target = display::newRect(nullptr, 480, 320, 100, 100);
        // A start away from 1 tells "left alone" (1.3) from "set to 1", which would look the same
        // on a target of normal size.
        target->xScale = target->yScale = 1.3;
        int acts = 0;
        bj::makePressable(
            target, [&acts] { ++acts; }, c.spec);
        h->touchDown(480, 320);
        EXPECT_DOUBLE_EQ(target->xScale, c.held);
        EXPECT_EQ(acts, c.actsAtDown);
        h->touchUp(480, 320);
        EXPECT_EQ(acts, c.actsAtUp);
        // After a shrinking press the target ends at 1, not at its earlier 1.3. An object shown at
        // another size therefore needs a press scale of 1, or the first touch resizes it.
        EXPECT_DOUBLE_EQ(target->xScale, c.held == 0.95 ? 1 : 1.3);
        EXPECT_EQ(clicks.size(), c.clicks);
        // Each case puts its target at the same point, so the old one has to go or it could take
        // part in the next touch.
        target->removeSelf();
    }
}

// ---------------------------------------------------------------- message box

TEST_F(Blocks, AnOkBoxHasOneButtonThatClosesItWithAClick) {
    bj::msgBox("Success", "The image has been uploaded.", bj::OK);
    ASSERT_TRUE(bj::isMsgBoxOpen());
    EXPECT_TRUE(bj::porukaGore);
    EXPECT_TRUE(h->find(bj::MSGBOX + ".button1"));
    EXPECT_FALSE(h->find(bj::MSGBOX + ".button2"));
    // Set by hand to show that closing the box also releases the captured flag.
    bj::Global.captured = true;
    ASSERT_TRUE(h->tap(bj::MSGBOX + ".button1"));
    h->settle();
    EXPECT_FALSE(bj::isMsgBoxOpen());
    EXPECT_FALSE(bj::Global.captured);
    // One tap gives one click: the box plays it and the button adds none of its own.
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0],
              (std::pair<int, std::string>{bj::GE_INTERFACE_SOUNDS, bj::Sound.sndClick[4]}));
    // The flag outlives the box by 500 ms.
    h->advance(490);
    EXPECT_TRUE(bj::porukaGore);
    h->advance(20);
    EXPECT_FALSE(bj::porukaGore);
}

TEST_F(Blocks, NoClosesTheBoxFirstAndThenAnswersTwo) {
    std::vector<std::string> events;
    // The handler records whether the box is still up at the moment it is called. "closed 2" means
    // the box is gone first, so a handler may open another box without having it closed again by
    // the old one.
    bj::msgBox("Exit", "Are you sure?", [&](int answer) {
        events.push_back(std::string(bj::isMsgBoxOpen() ? "open " : "closed ") +
                         std::to_string(answer));
    });
    EXPECT_EQ(h->findAs<Button>(bj::MSGBOX + ".button1")->caption(), "Yes");
    ASSERT_TRUE(h->tap(bj::MSGBOX + ".button2"));
    EXPECT_EQ(events, std::vector<std::string>{"closed 2"});
}

TEST_F(Blocks, ANewBoxReplacesTheOpenOneAndRemovesTheLoadingLayer) {
    bj::showLoading("Connecting");
    h->advance(600);
    bj::msgBox("First", "One", bj::OK);
    EXPECT_TRUE(bj::isLoadingShown());  // a box opening on its own leaves the layer alone
    bj::msgBox("Second", "Two", bj::OK);
    h->settle();
    // Replaced, not stacked: the parent holds one box of this name after the second call.
    EXPECT_EQ(h->find(bj::MSGBOX)->parent()->findAllByName(bj::MSGBOX).size(), 1u);
    EXPECT_EQ(widget::confirmWindow()->caption(), "Second");
    // The layer leaves with a fade, so it is looked at only after time for that has passed.
    h->advance(600);
    EXPECT_FALSE(bj::isLoadingShown());
}

TEST_F(Blocks, ABoxOpenedWithinHalfASecondOfACloseKeepsTheFlagSet) {
    bj::msgBox("First", "One", bj::OK);
    bj::closeConfirm();
    // From the first close on: the second box opens at 300 ms, the first one's 500 ms tail runs
    // out, and the look is at 700 ms. The old timer must not clear a flag that now belongs to the
    // second box.
    h->advance(300);
    bj::msgBox("Second", "Two", bj::OK);
    h->advance(400);  // past the first box's tail
    EXPECT_TRUE(bj::porukaGore);
    EXPECT_TRUE(bj::isMsgBoxOpen());
    bj::closeConfirm();
    h->advance(510);
    EXPECT_FALSE(bj::porukaGore);
}

// The flag goes 500 ms after the box closed: a later closeConfirm with no box up (the table
// does one when it is left) does not hold it longer.
TEST_F(Blocks, ALaterCloseDoesNotHoldTheFlagLonger) {
    bj::msgBox("First", "One", bj::OK);
    bj::closeConfirm();
    h->advance(300);
    bj::closeConfirm();
    // That is 300 + 190 = 490 ms after the real close, and 510 ms after the next step. If the
    // second call restarted the wait, the flag would stay until 800 ms.
    h->advance(190);
    EXPECT_TRUE(bj::porukaGore);
    h->advance(20);
    EXPECT_FALSE(bj::porukaGore);
}

TEST_F(Blocks, TheBoxFitsTheScreenAtItsShares) {
    bj::msgBox("Important!",
               "If surrendering tutor is on the statistics and the bankroll will not be saved.",
               bj::OK, {.height = 0.65, .width = 0.70});
    WindowPtr w = widget::confirmWindow();
    ASSERT_TRUE(w);
    // The options are shares of the screen: 0.70 x 960 = 672 wide and 0.65 x 640 = 416 high.
    EXPECT_NEAR(w->windowWidth(), 0.7 * 960, 0.01);
    EXPECT_NEAR(w->windowHeight(), 0.65 * 640, 0.01);
}

// ---------------------------------------------------------------- loading layer

TEST_F(Blocks, TheLoadingLayerSwallowsTouchesAndKeepsItsFirstText) {
    int releases = 0;
    buttonBelow(releases);
    bj::showLoading("connecting");
    // A second call while the layer is up is ignored, so the text of whoever came first stays.
    bj::showLoading("other");
    h->advance(600);
    auto label = std::dynamic_pointer_cast<BitmapText>(bj::loadingPage->child(1));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "CONNECTING");
    h->tap("below");
    h->advance(400);
    EXPECT_EQ(releases, 0);
    EXPECT_TRUE(bj::isLoadingShown());  // without tap action or removal flag a tap does nothing
    bj::removeLoading();
    h->advance(600);
    EXPECT_FALSE(bj::isLoadingShown());
    // The same tap now arrives, which proves that the button could be reached and that the layer
    // was what stopped it before.
    h->tap("below");
    EXPECT_EQ(releases, 1);
}

// The label is the text given, in capitals: an empty text is a blank label; only a missing one
// says "LOADING...".
TEST_F(Blocks, TheLoadingLabelIsTheTextGivenOrLoading) {
    struct Case {
        std::optional<std::string> text;
        std::string shown;
    };
    const Case cases[] = {
        {std::nullopt, "LOADING..."}, {"", ""}, {"Sending score...", "SENDING SCORE..."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        // A missing text and an empty one take different calls, because passing "" is a request
        // for a blank label and not for the default.
        if (c.text)
            bj::showLoading(*c.text);
        else
            bj::showLoading();
        auto label = std::dynamic_pointer_cast<BitmapText>(bj::loadingPage->child(1));
        ASSERT_TRUE(label);
        EXPECT_EQ(label->text(), c.shown);
        bj::removeLoading();
        // The layer has to be gone before the next case: while one is up, or still fading, a new
        // text is ignored and the case would read the old label.
        h->advance(600);
        ASSERT_FALSE(bj::isLoadingShown());
    }
}

TEST_F(Blocks, ATapRunsTheLayersActionOrRemovesIt) {
    int taps = 0;
    bj::showLoading("", [&] { ++taps; });
    h->advance(600);
    // With an action given and no removal flag, the tap runs the action and leaves the layer up;
    // taking it down is up to the caller.
    h->tap(480, 320);
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(bj::isLoadingShown());
    bj::removeLoading();
    h->advance(600);
    // No action but the flag set: the tap itself starts the removal.
    bj::showLoading("", nullptr, true);
    h->advance(600);
    h->tap(480, 320);
    h->advance(600);
    EXPECT_FALSE(bj::isLoadingShown());
}

TEST_F(Blocks, ShowingTheLayerWhileItFadesOutBringsNoNewOne) {
    bj::showLoading("A");
    h->advance(600);
    bj::removeLoading();
    // The fade is under way here. The layer still counts as shown, so the request for "B" is
    // dropped and nothing is up once the fade ends. A caller that needs a new layer has to wait
    // until isLoadingShown is false.
    h->advance(200);
    bj::showLoading("B");
    bj::removeLoading();  // a second removal during the fade does no harm
    EXPECT_TRUE(bj::isLoadingShown());
    h->advance(400);
    EXPECT_FALSE(bj::isLoadingShown());
    EXPECT_EQ(h->find("B"), nullptr);
}

TEST_F(Blocks, HiddenLayerAndBlankedText) {
    bj::showLoading("Posting");
    h->advance(600);
    // Hiding only switches visibility: the page object stays, so it can be shown again, and
    // loadingPage can still be read.
    bj::hideLoading();
    EXPECT_FALSE(bj::loadingPage->isVisible);
    bj::unHideLoading();
    EXPECT_TRUE(bj::loadingPage->isVisible);
    bj::removeLoadingText();
    // The label remains as the second child with no characters in it, so code that looks it up by
    // position still works.
    EXPECT_EQ(std::dynamic_pointer_cast<BitmapText>(bj::loadingPage->child(1))->charCount(), 0u);
    bj::removeLoading();  // removing with no layer later is harmless too
    h->advance(600);
    bj::removeLoading();
}

// ---------------------------------------------------------------- countdown

TEST_F(Blocks, TheCountdownShowsEachSecondAtItsTimeAndEnds) {
    int done = 0;
    bj::countDown("Challenge starts in", 3, [&] { ++done; });
    EXPECT_EQ(countDownShown(), "CHALLENGE STARTS IN");
    struct Step {
        TimeMs at;
        std::string shown;
    };
    // The heading stays for 2500 ms, then each number lasts 1000 ms: 3 at 2500, 2 at 3500, 1 at
    // 4500 and the end at 5500. The looks are 10 ms to either side of these changes.
    const Step steps[] = {{2490, "CHALLENGE STARTS IN"},
                          {2510, "3"},
                          {3490, "3"},
                          {3510, "2"},
                          {4510, "1"},
                          {5490, "1"},
                          {5510, "<none>"}};
    TimeMs t = 0;
    for (const Step& s : steps) {
        // The times in the table count from the start, while advance takes a span, so the time
        // already passed is subtracted: from 2490 to 2510 is 20 ms.
        h->advance(s.at - t);
        t = s.at;
        EXPECT_EQ(countDownShown(), s.shown) << "at " << s.at;
    }
    EXPECT_EQ(done, 1);
    // The clock sounds once for each number and stays quiet for the heading and the end, hence
    // three for a count from 3.
    EXPECT_EQ(std::count(played.begin(), played.end(), bj::Sound.sndClock), 3);
}

TEST_F(Blocks, ACancelledCountdownNeverEnds) {
    int done = 0;
    bj::countDown("Challenge starts in", 3, [&] { ++done; });
    h->advance(3000);
    EXPECT_EQ(countDownShown(), "3");
    // Cancelled at 3000 ms, in the middle of "3". The 5000 ms that follow reach well past the
    // usual end at 5500, so a timer left running would have called the handler by then.
    bj::countDownCancel();
    h->advance(5000);
    EXPECT_EQ(countDownShown(), "<none>");
    EXPECT_EQ(done, 0);
    bj::countDownCancel();  // safe when none runs
}

TEST_F(Blocks, AZeroSecondCountdownEndsAtTheFirstTick) {
    int done = 0;
    bj::countDown("Go", 0, [&] { ++done; });
    // Zero still shows the heading for its full 2500 ms; then the end comes at once, without a
    // number and so without a clock sound.
    h->advance(2490);
    EXPECT_EQ(done, 0);
    h->advance(20);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(played.empty());
}

// ---------------------------------------------------------------- builders

TEST_F(Blocks, CreateButtonDefaultsToTheButtonImageAndWhiteText) {
    GroupPtr b = bj::createButton({.text = "PLAY", .width = 200, .height = 80, .fontSize = 30});
    // The picture comes first and the caption second, so the caption is drawn over it. Code that
    // changes either one relies on this order.
    auto img = std::dynamic_pointer_cast<Image>(b->child(0));
    auto txt = std::dynamic_pointer_cast<Text>(b->child(1));
    ASSERT_TRUE(img && txt);
    EXPECT_NE(img->path().find(bj::BUTTON), std::string::npos);
    EXPECT_DOUBLE_EQ(img->alpha, 0.9);
    EXPECT_DOUBLE_EQ(txt->fill.r, 1);
    // The font size is enlarged by 1.15, so 30 becomes 34.5. The caption is centred at half the
    // width: 200 / 2 = 100.
    EXPECT_DOUBLE_EQ(txt->fontSize(), 1.15 * 30);
    EXPECT_EQ(txt->font(), bj::FONT7);
    EXPECT_DOUBLE_EQ(txt->x, 100);
    GroupPtr dark = bj::createButton({.text = "PLAY",
                                      .width = 200,
                                      .height = 80,
                                      .fontSize = 30,
                                      .tone = bj::TextTone::Dark,
                                      .imageRotation = 90,
                                      .textRotation = -90});
    auto dt = std::dynamic_pointer_cast<Text>(dark->child(1));
    EXPECT_DOUBLE_EQ(dt->fill.r, 0);
    // The picture and the caption turn separately, each around its own centre, and the caption
    // does not inherit the picture's 90 degrees.
    EXPECT_DOUBLE_EQ(dark->child(0)->rotation, 90);
    EXPECT_DOUBLE_EQ(dt->rotation, -90);
    GroupPtr side = bj::createButtonG({.text = "Rules",
                                       .width = 300,
                                       .height = 70,
                                       .fontSize = 32,
                                       .image = bj::HALF_ROUND_BUTTON},
                                      -90);
    // createButtonG turns the whole group instead, so the picture's own rotation stays 0 while it
    // appears turned with its parent.
    EXPECT_DOUBLE_EQ(side->rotation, -90);
    EXPECT_DOUBLE_EQ(side->child(0)->rotation, 0);
}

TEST_F(Blocks, BoxesPlaceTwoLinesAtThirdsAndChooseTheirTextColour) {
    GroupPtr two = bj::createBox({.text = "Hands",
                                  .secondText = "120",
                                  .width = 300,
                                  .height = 90,
                                  .fontSize = 20,
                                  .colour = {0, 100, 0},
                                  .tone = bj::TextTone::Dark},
                                 2);
    // The two lines stand at one third and two thirds of the height: 90 / 3 = 30 and 2 x 30 = 60.
    // Child 0 is the box itself.
    EXPECT_DOUBLE_EQ(two->child(1)->y, 30);
    EXPECT_DOUBLE_EQ(two->child(2)->y, 60);
    // Dark text in a box is 0.1, a very dark grey, while the dark caption of createButton is pure
    // 0.
    EXPECT_DOUBLE_EQ(two->child(1)->fill.r, 0.1);
    GroupPtr plain = bj::createBox(
        {.text = "X", .width = 100, .height = 50, .fontSize = 20, .colour = {255, 0, 51}}, 1);
    EXPECT_DOUBLE_EQ(plain->child(1)->fill.r, 1);
    // Box colours are given in 0..255 and stored in 0..1: 51 / 255 = 0.2.
    EXPECT_NEAR(plain->child(0)->fill.b, 0.2, 1e-12);
    bj::BoxSpec tile{
        .text = "Hi-Lo", .width = 100, .height = 50, .fontSize = 20, .colour = {10, 10, 10}};
    EXPECT_DOUBLE_EQ(bj::createBoxCS(tile)->child(1)->fill.r, 1);
    tile.tone = bj::TextTone::Dark;
    EXPECT_DOUBLE_EQ(bj::createBoxCS(tile)->child(1)->fill.r, 0.1);
}

TEST_F(Blocks, ColoursAndTextCodes) {
    Color c = bj::color3(255, 0, 51);
    EXPECT_DOUBLE_EQ(c.r, 1);
    EXPECT_DOUBLE_EQ(c.g, 0);
    EXPECT_NEAR(c.b, 0.2, 1e-12);
    // The alpha of color4 is on the 0..255 scale too, so 51 gives 0.2; passing 1 would be almost
    // invisible.
    EXPECT_NEAR(bj::color4(0, 0, 0, 51).a, 0.2, 1e-12);
    GroupPtr g = display::newGroup(nullptr);
    TextPtr l = bj::createText(g, {.text = "Left",
                                   .size = 20,
                                   .font = bj::FONT5,
                                   .x = 10,
                                   .y = 20,
                                   .align = bj::Align::Left,
                                   .colour = bj::TextColour::Orange});
    EXPECT_EQ(l->parent(), g.get());
    // The alignment sets the anchor, which decides what x means: the left edge of the text at 0,
    // its right edge at 1.
    EXPECT_DOUBLE_EQ(l->anchorX, 0);
    EXPECT_NEAR(l->fill.g, 148 / 255.0, 1e-12);
    TextPtr r = bj::createText(
        g, {.text = "Right", .size = 20, .x = 10, .y = 20, .align = bj::Align::Right});
    EXPECT_DOUBLE_EQ(r->anchorX, 1);
    // This call leaves out the font and the colour. The label then comes out stretched, 1.3 wide
    // and 1.15 high, so its real width is not what the font size alone suggests.
    EXPECT_DOUBLE_EQ(r->xScale, 1.3);
    EXPECT_DOUBLE_EQ(r->yScale, 1.15);
    EXPECT_NEAR(r->fill.r, 250 / 255.0, 1e-12);
}

TEST_F(Blocks, TheBackButtonWorksOnceAndNotWhileDisabled) {
    int backs = 0;
    bj::BackButtonPtr b = bj::createBtnBack([&] { ++backs; }, 1);
    // A disabled button swallows the tap entirely: no action and no click. The tap does not use up
    // the one press the button has either, as the next one shows.
    b->isDisabled = true;
    h->tap(bj::BUTTON_BACK);
    EXPECT_EQ(backs, 0);
    EXPECT_TRUE(clicks.empty());
    b->isDisabled = false;
    h->advance(400);
    h->tap(bj::BUTTON_BACK);
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(clicks.size(), 1u);
    h->advance(400);
    h->tap(bj::BUTTON_BACK);
    // After its first press the button stays dead, so an impatient second tap can't go back twice.
    EXPECT_EQ(backs, 1);
}

TEST_F(Blocks, APictureButtonWithoutBreathingRestsAtFullSize) {
    engine::Lifetime life;
    bj::PictureButtonPtr p = bj::createPictureButton(life, nullptr,
                                                     {.image = bj::BUTTON,
                                                      .width = 100,
                                                      .height = 100,
                                                      .x = 480,
                                                      .y = 320,
                                                      .swingTime = 700,
                                                      .breathing = false,
                                                      .delay = 100});
    EXPECT_EQ(p->name, bj::BUTTON);
    // The delay of 100 ms and the 800 ms pop end at 900 ms; the size then has to be 1 and still be
    // 1 after 3 more seconds.
    h->advance(950);
    EXPECT_DOUBLE_EQ(p->xScale, 1);
    h->advance(3000);
    EXPECT_DOUBLE_EQ(p->xScale, 1);
}

TEST_F(Blocks, ABreathingPictureButtonPulsesUntilDone) {
    engine::Lifetime life;
    const bj::PictureButtonSpec spec{.image = bj::BUTTON,
                                     .width = 100,
                                     .height = 100,
                                     .x = 480,
                                     .y = 320,
                                     .swingTime = 700,
                                     .delay = 0};
    bj::PictureButtonPtr p = bj::createPictureButton(life, nullptr, spec);
    // The pop takes 800 ms and ends too large, at 1.1; the first swing brings it down from there.
    h->advance(810);
    EXPECT_NEAR(p->xScale, 1.1, 1e-9);
    // From the first swing on it stays between 0.97 and 1.04 and reaches both.
    h->advance(1000);
    // The start values lie outside the possible range, so the first sample replaces both. The
    // swing of 1.3 x 700 = 910 ms has ended before the sampling, which leaves 1.1 out. The 300
    // steps of 16 ms cover 4800 ms; a step can miss the exact turning point, hence the tolerance
    // of 0.002.
    double lo = 2, hi = 0;
    for (int i = 0; i < 300; ++i) {
        h->advance(16);
        lo = std::min(lo, p->xScale);
        hi = std::max(hi, p->xScale);
    }
    EXPECT_GE(lo, 0.97 - 1e-9);
    EXPECT_LE(hi, 1.04 + 1e-9);
    EXPECT_NEAR(lo, 0.97, 0.002);
    EXPECT_NEAR(hi, 1.04, 0.002);
    // The swings follow each other instead of piling up in the lifetime, however long the button
    // is shown.
    EXPECT_EQ(life.liveCount(), 1u) << "one swing runs at a time";
    // The flag does not freeze the button: the swing under way runs to its end, at most 910 ms,
    // and no new one is started.
    p->done = true;
    h->advance(910);
    double rest = p->xScale;
    h->advance(3000);
    EXPECT_DOUBLE_EQ(p->xScale, rest);
    // The screen's lifetime stops it at any moment.
    bj::PictureButtonSpec other = spec;
    other.x = 200;
    bj::PictureButtonPtr q = bj::createPictureButton(life, nullptr, other);
    // At 400 ms the second button is still in the middle of its pop. Ending the lifetime stops it
    // right there, at whatever size it has.
    h->advance(400);
    life.end();
    double now = q->xScale;
    h->advance(2000);
    EXPECT_DOUBLE_EQ(q->xScale, now);
}

// The default swing time (600..900 ms) and delay (0..500 ms) are drawn from the app's random
// generator: its lowest draw pops at once and swings in 780 ms, its highest waits 500 ms and
// swings in 1170 ms.
TEST_F(Blocks, APictureButtonDrawsItsDefaultTimesFromTheAppGenerator) {
    // A source that repeats one value pushes both draws to the same end of their ranges: 0 gives
    // the lowest and 0xFFFFFFFF the highest.
    struct Constant : RandomSource {
        explicit Constant(std::uint32_t v) : value(v) {}
        std::uint32_t next() override { return value; }
        std::uint32_t value;
    };
    struct Case {
        std::uint32_t draw;
        TimeMs delay, swing;
    };
    const Case cases[] = {{0, 0, 600}, {0xFFFFFFFFu, 500, 900}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delay);
        engine::Lifetime life;
        bj::PictureButtonPtr p;
        {
            // The fixed source is in force only while the button is made, so both times have to be
            // drawn then. A draw made later, during the animation, would come from the ordinary
            // generator and miss the times below.
            ScopedRandomSource source(std::make_shared<Constant>(c.draw));
            p = bj::createPictureButton(
                life, nullptr,
                {.image = bj::BUTTON, .width = 100, .height = 100, .x = 480, .y = 320});
        }
        // For the lowest draw: popped at 0 + 800 = 800 ms and swung at 800 + 1.3 x 600 = 1580 ms.
        // For the highest: 500 + 800 = 1300 ms and 1300 + 1.3 x 900 = 2470 ms.
        const TimeMs popped = c.delay + 800, swung = popped + TimeMs(1.3 * double(c.swing));
        // Frames are about 17 ms: each end is looked at 200 ms before it and just after it.
        struct Look {
            TimeMs at;
            double lo, hi;
        };
        // Each pair brackets one end: the size has not arrived 200 ms before it and has 20 ms
        // after it. Too short a time fails the first look of a pair, too long a time the second.
        const Look looks[] = {{popped - 200, 0, 1.05},
                              {popped + 20, 1.098, 1.1},
                              {swung - 200, 0.975, 1.1},
                              {swung + 20, 0.97, 0.972}};
        TimeMs t = 0;
        for (const Look& l : looks) {
            h->advance(l.at - t);
            t = l.at;
            EXPECT_GE(p->xScale, l.lo - 1e-9) << "at " << l.at;
            EXPECT_LE(p->xScale, l.hi + 1e-9) << "at " << l.at;
        }
        // The lifetime is ended before the object is removed, so no swing is left working on a
        // removed button.
        life.end();
        p->removeSelf();
    }
}

// In the menu charsets a full stop sits on the line with the digits (a lowered one reads as a
// comma: "5,61%"), and a second backdrop replaces the first instead of piling up under it.
TEST_F(Blocks, MenuFullStopsSitOnTheLineAndOneBackdropStays) {
    for (const std::string& font : {bj::FONT1, bj::FONT2}) {
        BitmapTextPtr t = newBitmapText(nullptr, font, "5.6", 0, 0);
        ASSERT_TRUE(t && t->charCount() == 3) << font;
        // The lower edges of the first digit and the full stop are compared, since yMax is the
        // bottom of a character's box. The fonts differ a little, so 3 units are allowed.
        const double digit = t->charSlot(0)->contentBounds().yMax;
        const double stop = t->charSlot(1)->contentBounds().yMax;
        EXPECT_NEAR(stop, digit, 3) << font;
        bj::deleteObject(t);
    }
    GroupPtr first = bj::createBackGround(bj::IMAGE_DESK);
    GroupPtr second = bj::createBackGround(bj::IMAGE_DESK);
    EXPECT_TRUE(first->isRemoved());
    EXPECT_EQ(bj::backGround, second);
    // The new backdrop goes to the very back of the stage, behind whatever is already on it.
    EXPECT_EQ(display::stage()->child(0), second);
}

TEST_F(Blocks, DeleteObjectRemovesEveryDescendant) {
    GroupPtr outer = display::newGroup(nullptr);
    GroupPtr inner = display::newGroup(outer);
    RectPtr r = display::newRect(inner, 0, 0, 10, 10);
    BitmapTextPtr t = newBitmapText(inner, bj::FONT2, "BUST", 0, 0);
    // The text is deleted with its animation running, which must not keep it alive or touch it
    // later.
    t->wobble({});
    bj::deleteObject(outer);
    EXPECT_TRUE(outer->isRemoved());
    EXPECT_TRUE(inner->isRemoved());
    EXPECT_TRUE(r->isRemoved());
    EXPECT_TRUE(t->isRemoved());
    // Null and an object that is already removed are both accepted, so callers need not check
    // before cleaning up.
    bj::deleteObject(nullptr);
    bj::deleteObject(outer);
}

TEST_F(Blocks, AnInputBoxHandsTheFocusOnOrEndsTheInput) {
    // The second field is made first because the first one needs it as its next. The chain is
    // therefore built from the last field backwards.
    TextFieldPtr second = bj::createInputBox(
        nullptr, {.x = 480, .y = 300, .width = 300, .height = 50, .secure = true});
    TextFieldPtr first = bj::createInputBox(
        nullptr, {.x = 480, .y = 200, .width = 300, .height = 50, .next = second});
    first->focus();
    first->submit();
    EXPECT_TRUE(second->isFocused());
    second->submit();
    // A field without a next gives up the focus, which ends the input.
    EXPECT_EQ(TextField::focused(), nullptr);
}

TEST_F(Blocks, WindowDestroyClosesTheOpenWindowOnce) {
    bj::wnd = widget::showPicker({.name = "w", .caption = "Choose", .items = {{"A"}}});
    bj::windowDestroy();
    EXPECT_EQ(bj::wnd, nullptr);
    EXPECT_EQ(widget::find("w"), nullptr);
    // The first call clears wnd, so the second finds nothing to close.
    bj::windowDestroy();
}

TEST_F(Blocks, SetLabelRenamesASlidersCaptionWidget) {
    widget::newButton(nullptr, {.name = "lbl", .caption = "Volume: 10%"});
    bj::setLabel("lbl", "Volume: 20%");
    EXPECT_EQ(widget::find("lbl")->caption(), "Volume: 20%");
}

TEST_F(Blocks, TheBackdropIsEnlargedOnlyOnSquareScreens) {
    GroupPtr wide = bj::createBackGround(bj::IMAGE_DESK);
    EXPECT_EQ(wide->numChildren(), 4u);
    EXPECT_DOUBLE_EQ(wide->xScale, 1);  // 960 x 640: ratio 1.5
    EXPECT_EQ(display::stage()->child(0), wide);
    EXPECT_DOUBLE_EQ(wide->x, 240);
    // The old harness has to go before boot runs: make_unique would build the new one while h
    // still held the old one, and two would exist at once. The framework calls TearDown again at
    // the end, for the second harness.
    TearDown();
    boot(1024, 768);  // content 960 x 720: ratio 1.33
    GroupPtr square = bj::createBackGround(bj::IMAGE_DESK);
    // The enlargement depends on the ratio of width to height: 960 / 720 = 1.33 gets 1.1, while
    // 1.5 above stays at 1.
    EXPECT_DOUBLE_EQ(square->xScale, 1.1);
    EXPECT_EQ(bj::backGround, square);
}

// ---------------------------------------------------------------- the other overlays

TEST_F(Blocks, ShowHtmlOpensThePageFromTheResourceFolder) {
    std::string address;
    bj::HtmlViewPlace place{};
    // A plain rectangle stands in for the platform's web view and the factory keeps the address
    // and place it was asked for. It holds references to this test's variables.
    bj::setHtmlViewFactory([&](const std::string& a, const bj::HtmlViewPlace& p) {
        address = a;
        place = p;
        return std::static_pointer_cast<DisplayObject>(
            display::newRect(nullptr, p.x, p.y, p.width, p.height));
    });
    ObjectPtr view = bj::showHTML("html/game");
    ASSERT_TRUE(view);
    // The view starts invisible; creating it does not yet show it.
    EXPECT_DOUBLE_EQ(view->alpha, 0);
    EXPECT_EQ(address, folderPath(Folder::Resource) + "/html/game.html");
    // The view is centred 55 below the middle of the screen, 320 on a height of 640, and is 2
    // wider than the content of 960.
    EXPECT_DOUBLE_EQ(place.y, 320 + 55);
    EXPECT_DOUBLE_EQ(place.width, 962);
    bj::showHTML("html/game", "insurance");
    // The second argument becomes the fragment after ".html", which makes the page open at that
    // section.
    EXPECT_EQ(address, folderPath(Folder::Resource) + "/html/game.html#insurance");
    // A path that climbs out of the resource folder gets no view, so a caller has to expect an
    // empty pointer.
    EXPECT_FALSE(bj::showHTML("../../etc/passwd"));
}

// The overlay gets the mode in SWSMode and the second argument as fromGame, only when one is
// given: a fromGame of 1 makes the table's info come back on closing.
TEST_F(Blocks, ShowWithScrollPassesItsModeAndFromGame) {
    Params params;
    bool shown = false;
    scene::registerScene(bj::SCENE_SHOW_WITH_SCROLL,
                         SceneFunctions{.createScene = [&](SceneEvent& e) {
                             params = e.params;
                             shown = true;
                         }});
    struct Case {
        int mode;
        std::optional<int> fromGame;
    };
    // The last two cases differ only in 0 against nothing. A fromGame of 0 must still be passed
    // on, so the receiver can tell the two apart.
    const Case cases[] = {{1, 1}, {3, 1}, {2, 0}, {2, std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        shown = false;
        // Cleared before each call, so the 1 found afterwards was set by this call and not by the
        // one before.
        bj::Global.overlayOn = 0;
        bj::showWithScroll(c.mode, c.fromGame);
        h->advance(500);
        ASSERT_TRUE(shown);
        EXPECT_EQ(scene::topOverlay(), bj::SCENE_SHOW_WITH_SCROLL);
        EXPECT_EQ(bj::Global.SWSMode, c.mode);
        EXPECT_EQ(bj::Global.overlayOn, 1);
        EXPECT_EQ(hasParam(params, "fromGame"), c.fromGame.has_value());
        if (c.fromGame) {
            EXPECT_EQ(paramNumber(params, "fromGame"), *c.fromGame);
        }
        // The overlay is closed and given time to go, so that the next call creates the scene
        // again and sets shown.
        scene::hideOverlay();
        h->advance(100);
    }
}

TEST_F(Blocks, TheScrollHintOnDesktopsTalksOfTheWheel) {
    // The device flags are set by hand; on a desktop they replace both the text and the size that
    // were passed in, so 0.65 becomes 0.4.
    bj::device.isLinux = true;
    bj::device.isDesktop = true;
    bj::printScroll(0, "SCROLL FOR MORE", 0.65);
    // printScroll returns nothing, so the hint is found as the newest child of the stage. Nothing
    // else may be created between the call and this line.
    auto t = display::stage()->child(display::stage()->numChildren() - 1);
    auto text = std::dynamic_pointer_cast<BitmapText>(t);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), "SCROLL WITH WHEEL OR HOLD LEFT BUTTON AND SWIPE");
    EXPECT_DOUBLE_EQ(text->xScale, 0.4);
    // The hint is still there after 2500 ms and has removed itself after 5000.
    h->advance(2500);
    EXPECT_FALSE(text->isRemoved());
    h->advance(2500);
    EXPECT_TRUE(text->isRemoved());
}

TEST_F(Blocks, SavingDropsInStaysAndLeaves) {
    bj::printSaving();
    auto text = std::dynamic_pointer_cast<BitmapText>(
        display::stage()->child(display::stage()->numChildren() - 1));
    ASSERT_TRUE(text);
    // The three looks fall at 600, 2100 and 3600 ms: fully visible, still there and gone. The text
    // removes itself, so the caller has nothing to clean up.
    h->advance(600);
    EXPECT_NEAR(text->charSlot(0)->alpha, 1, 1e-9);
    h->advance(1500);
    EXPECT_FALSE(text->isRemoved());
    h->advance(1500);
    EXPECT_TRUE(text->isRemoved());
}

TEST_F(Blocks, AFrameOfTheLoadingLayerAndTheCountdown) {
    display::setBackground(0.1, 0.4, 0.15);
    bj::showLoading("Logging in...");
    h->advance(600);
    // The check is only that a picture was made; its content is not compared and is there to be
    // looked at.
    ASSERT_FALSE(h->capture("blocks_loading.png").empty());
    bj::removeLoading();
    h->advance(600);
    bj::countDown("Challenge starts in", 3, [] {});
    h->advance(600);
    ASSERT_FALSE(h->capture("blocks_countdown.png").empty());
    // 600 + 2300 = 2900 ms after the start, 400 ms after the "3" appeared at 2500.
    h->advance(2300);  // "3" has grown in
    ASSERT_FALSE(h->capture("blocks_countdown3.png").empty());
}

}  // namespace
