// The widget kit and the bitmap texts driven through the headless harness: taps, drags, slider
// steps, picker choices, text input, modal windows, and a captured frame of them all.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <stdexcept>

#include "app/names.h"
#include "app/records.h"
#include "app/texts.h"
#include "common/blocks.h"
#include "common/msg_box.h"
#include "common/overlays.h"
#include "common/utils.h"
#include "engine/bitmap_text.h"
#include "engine/display.h"
#include "engine/native.h"
#include "engine/widget.h"
#include "support/harness.h"

namespace {

using namespace engine;

// Fixture that drives the widgets as a user would: a test builds a widget by name, sends touches,
// keys or wheel turns through the harness, and then checks the widget's state, the callbacks it
// fired and the sounds recorded in between. gtest makes a new fixture object for each test, so
// counters and sounds start empty.
class Widgets : public ::testing::Test {
protected:
    // The order matters. The harness comes first because the content size is read after it, and
    // the screen size is stored after resetAppState() so that the reset cannot overwrite it. If
    // the fonts and theme fail to load, the fatal assertion keeps gtest from running the test body
    // at all.
    void SetUp() override {
        h = std::make_unique<harness::Harness>(
            harness::HarnessOptions{.width = 960, .height = 640});
        bj::resetAppState();
        bj::Global.screenWidth = display::contentWidth();
        bj::Global.screenHeight = display::contentHeight();
        ASSERT_TRUE(bj::registerFontsAndTheme());
        widget::setSoundHook([this](const std::string& file) { sounds.push_back(file); });
    }
    void TearDown() override { h.reset(); }
    // Counts exact matches of the file name since the start of the test; the list is not cleared
    // between steps, so a later check includes the earlier sounds.
    int soundCount(const std::string& file) const {
        return int(std::count(sounds.begin(), sounds.end(), file));
    }
    // Sends the whole string as one SDL text event, so a field sees it as a single input however
    // many characters it holds. That is why the change counts in the text field test go up by one
    // per call, not per character.
    void type(const std::string& text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // The event was zeroed above and the copy stops one byte short of the buffer, so the text
        // stays terminated; a string too long for SDL's fixed buffer is cut.
        std::strncpy(e.text.text, text.c_str(), sizeof(e.text.text) - 1);
        SDL_PushEvent(&e);
        h->settle();
    }
    // Sends a key press without a release and without text. It suits editing keys such as
    // backspace and return; characters have to go through type().
    void key(SDL_Keycode k) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        SDL_PushEvent(&e);
        h->settle();
    }
    std::unique_ptr<harness::Harness> h;
    // Sound file names in the order they were asked for, filled by the hook set in SetUp().
    std::vector<std::string> sounds;
};

TEST_F(Widgets, AButtonCountsAReleaseOnItButNotOneDraggedOff) {
    int presses = 0, releases = 0;
    ButtonPtr b = widget::newButton(nullptr, {.name = "ok",
                                              .x = 100,
                                              .y = 100,
                                              .width = 200,
                                              .caption = "OK",
                                              .onPress = [&](Button&) { ++presses; },
                                              .onRelease = [&](Button&) { ++releases; }});
    ASSERT_TRUE(h->tap("ok"));
    h->advance(50);
    // One tap gives one press, one release and one sound. The sound is counted here, before the
    // second touch below can add to it.
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(soundCount("snd_button.mp3"), 1);
    // Pressed, dragged away and let go elsewhere: no release.
    h->touchDown(200, 120);
    h->touchMove(600, 400);
    // Checked while the finger is still down: leaving the button is enough to clear its pressed
    // state, before the touch ends.
    EXPECT_FALSE(b->isPressed());
    h->touchUp(600, 400);
    h->advance(50);
    // The second touch counted as a press the moment it went down, so presses goes from 1 to 2,
    // while releases stays at 1 because the finger lifted at 600, 400, outside the button.
    EXPECT_EQ(presses, 2);
    EXPECT_EQ(releases, 1);
}

TEST_F(Widgets, ADisabledButtonIgnoresTapsAndAToggleFlips) {
    int releases = 0;
    ButtonPtr b = widget::newButton(nullptr, {.name = "t",
                                              .x = 100,
                                              .y = 100,
                                              .width = 200,
                                              .caption = "Toggle",
                                              .toggle = true,
                                              .onRelease = [&](Button&) { ++releases; }});
    h->tap("t");
    EXPECT_TRUE(b->isToggled());
    h->advance(400);
    h->tap("t");
    EXPECT_FALSE(b->isToggled());
    // Two taps have toggled the button on and off again. The third tap falls on a disabled button,
    // so releases stays at 2, and the half alpha is how the disabled state shows.
    b->setEnabled(false);
    h->advance(400);
    h->tap("t");
    EXPECT_EQ(releases, 2);
    EXPECT_DOUBLE_EQ(b->alpha, 0.5);
}

TEST_F(Widgets, ASwitchTurnsOnAndOffWithItsSound) {
    std::vector<bool> changes;
    SwitchPtr s = widget::newSwitch(
        nullptr,
        {.name = "sw", .x = 300, .y = 200, .caption = "Music", .onChange = [&](Switch&, bool on) {
             changes.push_back(on);
         }});
    h->tap("sw");
    h->advance(400);
    h->tap("sw");
    // The options leave the switch off, so the first tap reports true and the second false. The
    // callback gets the new state, not the one before the tap.
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    EXPECT_FALSE(s->isOn());
    EXPECT_EQ(soundCount("snd_switch.mp3"), 2);
}

// With a range of 700 to 1000 and a step of 100 the slider has four places: 700, 800, 900 and
// 1000. The test drags across them, then sets values from code, and expects nothing in between to
// appear either way.
TEST_F(Widgets, ASliderYieldsOnlyItsSteps) {
    std::vector<double> values;
    SliderPtr s =
        widget::newSlider(nullptr, {.name = "speed",
                                    .x = 200,
                                    .y = 300,
                                    .width = 400,
                                    .minimum = 700,
                                    .maximum = 1000,
                                    .step = 100,
                                    .value = 900,
                                    .onChange = [&](Slider&, double v) { values.push_back(v); }});
    // The track ends are in the slider's own coordinates, while the drags below work in content
    // coordinates, hence the conversion.
    Point left = s->localToContent(s->trackLeft(), s->height / 2);
    Point right = s->localToContent(s->trackRight(), s->height / 2);
    // Drag the knob from its place to the far right, then to the far left, in small steps.
    Point knob = s->localToContent(s->trackLeft() + (s->trackRight() - s->trackLeft()) * 2 / 3,
                                   s->height / 2);
    // Both drags run 40 units past the end of the track, which shows that the value stops at the
    // maximum or minimum instead of following the finger.
    h->drag(knob.x, knob.y, right.x + 40, right.y, 20, 300);
    EXPECT_EQ(s->value(), 1000);
    h->drag(right.x, right.y, left.x - 40, left.y, 40, 600);
    EXPECT_EQ(s->value(), 700);
    ASSERT_FALSE(values.empty());
    for (double v : values) EXPECT_TRUE(v == 700 || v == 800 || v == 900 || v == 1000) << v;
    EXPECT_EQ(values.back(), 700);
    // One tick sound goes with one reported value, so the two counts must agree whatever number of
    // steps the drags produced.
    EXPECT_EQ(soundCount("snd_slidertick.mp3"), int(values.size()));
    // Consecutive reports differ: a tick per step crossed, never a repeat.
    for (std::size_t i = 1; i < values.size(); ++i) EXPECT_NE(values[i], values[i - 1]);
    s->setValue(849);
    // Values set from code are rounded to the nearest step: 849 is 1.49 steps above 700, which
    // gives one step, 800. Values out of range are clamped, so 5000 becomes 1000.
    EXPECT_EQ(s->value(), 800);
    s->setValue(5000);
    EXPECT_EQ(s->value(), 1000);
}

TEST_F(Widgets, APickerReportsTheTappedOption) {
    int chosen = 0;
    WindowPtr w = widget::showPicker({.name = "picker",
                                      .caption = "Dealer voice",
                                      .items = {{"No voice"}, {"Male voice"}, {"Female voice"}},
                                      .onSelect = [&](int i) { chosen = i; }});
    // Parts of a picker are named after the window, and rows count from 1: row2 is "Male voice",
    // and onSelect gets the same 2.
    ASSERT_TRUE(h->tap("picker.list.row2"));
    EXPECT_EQ(chosen, 2);
    EXPECT_EQ(soundCount("snd_type.mp3"), 1);
    // The close button without a handler closes the window.
    h->advance(400);
    ASSERT_TRUE(h->tap("picker.close"));
    h->settle();
    EXPECT_EQ(widget::find("picker"), nullptr);
}

TEST_F(Widgets, ACheckListFlipsTheIconOnlyOnAnIconTap) {
    std::vector<int> flipped;
    ListPtr list;
    WindowPtr w = widget::showPicker(
        {.name = "checks",
         .caption = "Effects",
         .items = {{"Cards", 0, icon::CHECKED}, {"Chips", 0, icon::UNCHECKED}},
         .onSelect = [&](int) { ADD_FAILURE() << "a tap on the text selects nothing here"; },
         .onIconTap =
             [&](int i) {
                 flipped.push_back(i);
                 // The list is made inside showPicker() and the handler gets just a row number, so
                 // the list is looked up by its derived name at the time of the tap.
                 auto l = widget::findAs<List>("checks.list");
                 // The widget does not flip the icon on its own account here: the handler reads
                 // the row's present icon and sets the other one. Row 2 starts unchecked, so one
                 // tap leaves it checked.
                 l->setItemIconR(
                     i, l->item(i).iconR == icon::CHECKED ? icon::UNCHECKED : icon::CHECKED);
             }});
    w->content();
    auto l = widget::findAs<List>("checks.list");
    ASSERT_TRUE(l);
    // Tap the right icon of row 2.
    ObjectPtr iconR = h->find("checks.list.row2.iconR");
    ASSERT_TRUE(iconR);
    Point c = harness::Harness::centreOf(*iconR);
    h->tap(c.x, c.y);
    EXPECT_EQ(flipped, std::vector<int>{2});
    EXPECT_EQ(l->item(2).iconR, icon::CHECKED);
}

// Follows one field through filtering, the length limit, submitting and the refusal of empty text.
// The field starts as "Old" and typed characters are added at the end.
TEST_F(Widgets, ATextFieldKeepsOnlyAllowedCharactersUpToItsLimit) {
    int changes = 0, submits = 0;
    TextFieldPtr f = widget::newTextField(
        nullptr, {.name = "casinoName",
                  .x = 200,
                  .y = 200,
                  .width = 320,
                  .text = "Old",
                  .allowChar = [](char32_t c) { return std::isalnum(int(c)) || c == ' '; },
                  .maxLength = 8,
                  .allowEmpty = false,
                  .onChange = [&](TextField&) { ++changes; },
                  .onSubmit =
                      [&](TextField& t) {
                          ++submits;
                          // Submitting leaves the end of input to this handler. The count of 1
                          // checked below shows that blur() does not submit a second time.
                          t.blur();
                      }});
    h->tap("casinoName");
    ASSERT_TRUE(f->isFocused());
    type("-x");
    // '-' is refused by allowChar and 'x' is kept: a refused character is dropped without
    // rejecting the rest of the same input.
    EXPECT_EQ(f->text(), "Oldx");
    type("y_z 12345");
    EXPECT_EQ(f->text(), "Oldxyz 1");  // '_' refused, cut at 8
    type("9");
    // The field already holds its 8 characters, so the 9 is dropped although it is an allowed one.
    EXPECT_EQ(f->text(), "Oldxyz 1");
    key(SDLK_BACKSPACE);
    EXPECT_EQ(f->text(), "Oldxyz ");
    // The three changes are the "x", the "yz 1" taken in one event, and the backspace. The refused
    // "9" reports no change.
    EXPECT_EQ(changes, 3);
    key(SDLK_RETURN);
    EXPECT_EQ(submits, 1);
    EXPECT_FALSE(f->isFocused());
    // Text typed without focus goes nowhere.
    type("abc");
    EXPECT_EQ(f->text(), "Oldxyz ");
    // An emptied field that refuses empty text gets its last text back when input ends.
    h->tap("casinoName");
    // Ten presses for seven characters: the last three meet an empty field and do no harm. While
    // the field has focus it may be empty; the refusal takes effect when input ends.
    for (int i = 0; i < 10; ++i) key(SDLK_BACKSPACE);
    EXPECT_EQ(f->text(), "");
    h->advance(400);
    h->tap(900, 600);  // a tap on the screen ends the input
    EXPECT_FALSE(f->isFocused());
    // The text that comes back is the last one that was not empty. Backspacing "Oldxyz " passes
    // through "Ol" and "O" before "", so "O" returns and not the text the field had when it gained
    // focus.
    EXPECT_EQ(f->text(), "O");
}

TEST_F(Widgets, AMaskedFieldShowsStarsButKeepsTheText) {
    TextFieldPtr f =
        widget::newTextField(nullptr, {.name = "pw", .x = 100, .y = 100, .masked = true});
    h->tap("pw");
    type("s3cret");
    EXPECT_EQ(f->text(), "s3cret");
    // text() gives the real characters, so the masking can be seen only in the field's drawn
    // children. Six characters typed give six stars, and the shown text ends in an underscore
    // while the field has focus.
    bool starsShown = false;
    for (const ObjectPtr& c : f->children())
        if (auto t = std::dynamic_pointer_cast<Text>(c))
            starsShown = starsShown || t->text() == "******_";
    EXPECT_TRUE(starsShown);
}

// The button starts at y = 500 and the window covers y from 100 to 300, so the two do not overlap.
// The first tap is therefore stopped by the window being modal, not by the window lying over the
// button.
TEST_F(Widgets, AModalWindowBlocksTouchesBelowItUntilClosed) {
    int releases = 0;
    widget::newButton(nullptr, {.name = "below",
                                .x = 100,
                                .y = 500,
                                .width = 200,
                                .caption = "Below",
                                .onRelease = [&](Button&) { ++releases; }});
    WindowPtr w = widget::newWindow({.name = "win",
                                     .x = 300.0,
                                     .y = 100.0,
                                     .width = 400.0,
                                     .height = 200.0,
                                     .caption = "Modal"});
    h->tap("below");
    h->advance(400);
    EXPECT_EQ(releases, 0);
    // No time passes between close() and the next tap, so the touches must get through again as
    // soon as the window is closed.
    w->close();
    h->tap("below");
    EXPECT_EQ(releases, 1);
}

TEST_F(Widgets, OnlyOneConfirmWindowAtATime) {
    int pressed = 0;
    widget::showConfirm({.name = "c1", .title = "First", .text = "One", .buttons = {{"OK"}}});
    // Opening the second confirm window takes the first one away: after settling, "c1" can no
    // longer be found and confirmWindow() gives the second. Its buttons count from 1, so "No"
    // reports 2.
    WindowPtr second = widget::showConfirm({.name = "c2",
                                            .title = "Second",
                                            .text = "Two",
                                            .buttons = {{"Yes"}, {"No"}},
                                            .onPress = [&](int b) { pressed = b; }});
    h->settle();
    EXPECT_EQ(widget::find("c1"), nullptr);
    EXPECT_EQ(widget::confirmWindow(), second);
    ASSERT_TRUE(h->tap("c2.button2"));
    EXPECT_EQ(pressed, 2);
}

TEST_F(Widgets, AStackOfButtonsFitsItsWindow) {
    int pressed = 0;
    WindowPtr w = widget::showConfirm({.name = bj::MSGBOX,
                                       .title = "Screen captured",
                                       .text = "Post screenshot to ...",
                                       .buttons = {{"Facebook"}, {"Twitter"}, {"Not now..."}},
                                       .stackButtons = true,
                                       .scale = 2.1,
                                       .onPress = [&](int b) { pressed = b; }});
    // The window's frame in content units, with x and y as its top left corner, to be compared
    // with the content bounds of the buttons.
    Bounds win{w->x, w->y, w->x + w->windowWidth(), w->y + w->windowHeight()};
    // Starting at -1 lets the first button lie anywhere from the screen's top edge down. After
    // that a button must begin strictly below the bottom of the one before it, so overlapping or
    // touching buttons fail.
    double lastY = -1;
    for (int i = 1; i <= 3; ++i) {
        ObjectPtr b = h->find(bj::MSGBOX + ".button" + std::to_string(i));
        ASSERT_TRUE(b);
        Bounds bb = b->contentBounds();
        EXPECT_GT(bb.yMin, lastY);
        lastY = bb.yMax;
        EXPECT_GE(bb.xMin, win.xMin);
        EXPECT_LE(bb.xMax, win.xMax);
        EXPECT_LE(bb.yMax, win.yMax);
    }
    ASSERT_TRUE(h->tap(bj::MSGBOX + ".button3"));
    EXPECT_EQ(pressed, 3);
}

// A view 300 high over content 1000 high can put contentY anywhere from 0, the top, to 300 - 1000
// = -700, the bottom. The drags and the programmed scroll try to leave that range at both ends.
TEST_F(Widgets, AScrollViewFollowsADragWithinItsBoundsAndScrollsTo) {
    ScrollViewPtr s = widget::newScrollView(nullptr, {.name = "scroll",
                                                      .x = 100,
                                                      .y = 100,
                                                      .width = 400,
                                                      .height = 300,
                                                      .contentHeight = 1000,
                                                      .friction = 0.9});
    // A finger that stops before it lifts leaves the content where it is.
    auto slowDrag = [&](double y0, double y1) {
        h->touchDown(300, y0);
        for (int i = 1; i <= 10; ++i) {
            h->advance(30);
            h->touchMove(300, y0 + (y1 - y0) * i / 10);
        }
        h->advance(300);
        h->touchUp(300, y1);
        h->advance(500);
    };
    slowDrag(350, 150);
    // The finger went up by 350 - 150 = 200, and the content followed it by as much.
    EXPECT_NEAR(s->contentY(), -200, 1);
    // This drag goes down by 240 from -200, which would give 40, so the content is held at 0.
    slowDrag(150, 390);
    EXPECT_EQ(s->contentY(), 0);  // never above the top
    s->scrollToY(-5000, 300);
    // Waits longer than the 300 ms the scroll takes, so that its end position is checked and not a
    // place on the way.
    h->advance(400);
    EXPECT_EQ(s->contentY(), -700);  // nor below the bottom
}

// The list starts with two rows of 60 in a height of 120, so there is nothing to scroll yet.
// setItems() then brings five rows, 300 high, and the drag must move them in the scrolling list
// and leave them alone in the fixed one.
TEST_F(Widgets, NewItemsScrollOnlyAListThatScrolls) {
    for (bool scrolls : {false, true}) {
        SCOPED_TRACE(scrolls ? "scrolls" : "fixed");
        ListPtr list = widget::newList(nullptr, {.x = 100,
                                                 .y = 100,
                                                 .width = 400,
                                                 .height = 120,
                                                 .rowHeight = 60,
                                                 .items = {{"A"}, {"B"}},
                                                 .scrolls = scrolls});
        list->setItems({{"A"}, {"B"}, {"C"}, {"D"}, {"E"}});
        // The top of row 1 on the screen is measured before and after the drag, which works alike
        // for both kinds of list.
        double top = list->row(1)->contentBounds().yMin;
        h->drag(300, 200, 300, 110, 8, 400);
        h->advance(500);
        double moved = top - list->row(1)->contentBounds().yMin;
        if (scrolls) {
            // The finger moves up by 90; the bound of 50 asks for a clear movement without fixing
            // the exact distance, as the list may glide on after the finger lifts.
            EXPECT_GT(moved, 50);
        } else {
            EXPECT_EQ(moved, 0);
        }
        // The next round puts its list in the same place, so this one has to go first or both
        // would be there for the drag.
        list->removeSelf();
    }
}

// The finger lifts while still moving, so the content must keep going without it. The content
// reaches 4600 units beyond the view, which leaves plenty of room for a glide after a drag of 100.
TEST_F(Widgets, AFlickKeepsGlidingAndStops) {
    ScrollViewPtr s = widget::newScrollView(nullptr, {.name = "scroll",
                                                      .x = 100,
                                                      .y = 50,
                                                      .width = 400,
                                                      .height = 400,
                                                      .contentHeight = 5000,
                                                      .friction = 0.9});
    h->drag(300, 400, 300, 300, 5, 50);
    double afterDrag = s->contentY();
    h->advance(1000);
    EXPECT_LT(s->contentY(), afterDrag - 5);
    h->advance(3000);
    double glided = s->contentY();
    h->advance(1000);
    // An exact comparison: once stopped, the content may not creep on by even a fraction during
    // another second.
    EXPECT_EQ(s->contentY(), glided);
    EXPECT_FALSE(s->isMoving());
}

TEST_F(Widgets, TheMouseWheelMovesTheRegisteredScrollView) {
    ScrollViewPtr s = widget::newScrollView(
        nullptr,
        {.name = "scroll", .x = 0, .y = 100, .width = 960, .height = 540, .contentHeight = 2000});
    // The wheel handler works on these globals: the view to move and its visible height. The wheel
    // history carries over from one call to the next, so it is cleared to keep earlier turns out
    // of the result.
    bj::scrollViewMouse = s.get();
    bj::heightScroll = 540;
    bj::wheelHistory() = bj::WheelHistory();
    for (int i = 1; i <= 10; ++i) bj::mouseScrollwheelEventHandler(-10, 20.0 * i);
    EXPECT_EQ(s->contentY(), 0);  // scrolling up at the top stays there
    // The counter goes on from 11 so that the second argument keeps rising, from 200 to 220, where
    // the first loop left off. The lowest position is 540 - 2000 = -1460.
    for (int i = 11; i <= 30; ++i) bj::mouseScrollwheelEventHandler(10, 20.0 * i);
    EXPECT_EQ(s->contentY(), 540 - 2000);  // and at the bottom
    // Through the scroll view's own mouse listener: the wheel turned towards the user.
    s->scrollToY(0);
    // The turns that follow come through the harness and not with the hand-made numbers above, so
    // the history starts afresh.
    bj::wheelHistory() = bj::WheelHistory();
    s->onMouse = [](const MouseEvent& e) { return bj::mouseScrollwheelEventHandler(e); };
    for (int i = 0; i < 5; ++i) {
        h->advance(20);
        h->wheel(480, 300, -1);
    }
    EXPECT_LT(s->contentY(), 0);
    EXPECT_GE(s->contentY(), 540 - 2000);
    // The global holds a raw pointer that would outlive the view, so it is cleared before the test
    // ends.
    bj::scrollViewMouse = nullptr;
}

// Bursts of the wheel as SDL gives them (1 per notch) over a list of 100-unit rows: one notch
// moves about one row whatever pause came before, a steady turn about a row a notch, a quick
// one more, and the content stays between its top and its bottom. The pointer moves before
// each notch, as a hand on a mouse does.
TEST_F(Widgets, WheelBurstsMoveTheListAboutARowANotch) {
    // One row of the table: how the wheel is turned, where the content starts, and the least and
    // greatest distance it may move. Distances are positive when the page moves on down.
    struct Burst {
        const char* what;
        TimeMs pauseBefore;  // since the last wheel event
        int notches;         // positive: towards the user, the page moves on down
        TimeMs apart;        // between notches
        double startY;       // the content's position before the burst
        double minMove, maxMove;
    };
    // The limits allow 80 to 130 units a notch at an even pace, so three notches give 240 to 390
    // and eight give 640 to 1040. Quick turns must exceed that 1040. The figure 3460 is the whole
    // way, 4000 - 540, and the last case can move back by just the 2000 it started down.
    const Burst bursts[] = {
        {"one notch after a long pause", 10000, 1, 0, 0, 80, 130},
        {"one notch at the very first event", 0, 1, 0, 0, 80, 130},
        {"three slow notches", 5000, 3, 200, 0, 240, 390},
        {"eight notches a tenth of a second apart", 5000, 8, 100, 0, 640, 1040},
        {"eight quick notches move further", 5000, 8, 40, 0, 1040, 3460},
        {"back up by one notch", 5000, -1, 0, -1000, -130, -80},
        {"thirty quick notches stop at the bottom", 5000, 30, 30, 0, 3460, 3460},
        {"thirty quick notches up stop at the top", 5000, -30, 30, -2000, -2000, -2000},
    };
    ScrollViewPtr s = widget::newScrollView(
        nullptr,
        {.name = "scroll", .x = 0, .y = 100, .width = 960, .height = 540, .contentHeight = 4000});
    s->onMouse = [](const MouseEvent& e) { return bj::mouseScrollwheelEventHandler(e); };
    bj::scrollViewMouse = s.get();
    bj::heightScroll = 540;
    for (const Burst& b : bursts) {
        SCOPED_TRACE(b.what);
        // A fresh history makes each burst independent of the one before, and the jump to startY
        // takes no time.
        bj::wheelHistory() = bj::WheelHistory();
        s->scrollToY(b.startY, 0);
        h->advance(b.pauseBefore);
        for (int i = 0; i < std::abs(b.notches); ++i) {
            // The pause falls between notches and not before the first: eight notches 100 ms apart
            // span 700 ms.
            if (i > 0) h->advance(b.apart);
            h->wheel(480, 300 + i, b.notches > 0 ? -1 : 1);
        }
        h->settle();
        // contentY falls as the page moves down, so the difference is taken this way round: from 0
        // to -100 gives 100, and from -1000 back up to -900 gives -100.
        double moved = b.startY - s->contentY();
        EXPECT_GE(moved, b.minMove);
        EXPECT_LE(moved, b.maxMove);
    }
    bj::scrollViewMouse = nullptr;
}

TEST_F(Widgets, WidgetsAreFoundAndCaptionedByName) {
    widget::newButton(
        nullptr, {.name = "voice", .width = 300, .caption = "Male voice", .iconRight = icon::LIST});
    EXPECT_TRUE(widget::setCaption("voice", "Female voice"));
    EXPECT_EQ(widget::find("voice")->caption(), "Female voice");
    EXPECT_TRUE(widget::destroy("voice"));
    // Once the widget is destroyed its name no longer leads anywhere, and setCaption() reports
    // that by returning false.
    EXPECT_FALSE(widget::setCaption("voice", "x"));
}

TEST_F(Widgets, AlertsWaitTheirTurnAndReportTheirButton) {
    std::vector<std::string> answers;
    native::showAlert("Online challenge", "Number of pauses left: 2", {"OK"},
                      [&](int b) { answers.push_back("a" + std::to_string(b)); });
    native::showAlert("Error", "No network?", {"Retry", "Cancel"},
                      [&](int b) { answers.push_back("b" + std::to_string(b)); });
    // Alerts share one name, so this taps whichever is on show. Had the second alert come up
    // first, the answer would begin with "b1" and not "a1".
    ASSERT_TRUE(h->tap(native::ALERT_NAME + ".button1"));
    h->advance(400);
    ASSERT_TRUE(native::isAlertShown());
    // The second alert has come up after the first was answered, and its second button, "Cancel",
    // reports 2.
    ASSERT_TRUE(h->tap(native::ALERT_NAME + ".button2"));
    EXPECT_EQ(answers, (std::vector<std::string>{"a1", "b2"}));
    EXPECT_FALSE(native::isAlertShown());
}

// An alert's handler that fails (the error is swallowed) still lets the next alert show.
TEST_F(Widgets, AnAlertWhoseHandlerFailsStillHandsOnToTheNext) {
    int second = 0;
    // The handler throws from within the tap. The exception must neither reach the test nor stop
    // the queue, or the second alert would not appear.
    native::showAlert("Error", "Network error", {"OK"},
                      [](int) { throw std::runtime_error("handler failed"); });
    native::showAlert("Online challenge", "e1", {"OK"}, [&](int b) { second = b; });
    ASSERT_TRUE(h->tap(native::ALERT_NAME + ".button1"));
    h->advance(400);
    ASSERT_TRUE(native::isAlertShown());
    ASSERT_TRUE(h->tap(native::ALERT_NAME + ".button1"));
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(native::isAlertShown());
}

TEST_F(Widgets, AddressesAreOpenedOnlyForKnownSchemesAndEncoded) {
    std::vector<std::string> opened;
    // Stands in for the real opener and records what gets through. The three accepted calls leave
    // three entries, so the refused addresses did not reach it.
    native::setUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    EXPECT_TRUE(native::openURL("https://127.0.0.1/page"));
    EXPECT_FALSE(native::openURL("file:///etc/passwd"));
    EXPECT_FALSE(native::openURL("javascript:alert(1)"));
    // The scheme is a known one here; it is the line break inside the address that gets it
    // refused.
    EXPECT_FALSE(native::openURL("https://127.0.0.1/\nx"));
    EXPECT_TRUE(native::showMailComposer("", "Try this & win", "Line 1\nLine 2?"));
    EXPECT_TRUE(native::showSmsComposer("+385 1", "50% more"));
    ASSERT_EQ(opened.size(), 3u);
    // In the subject and body, '&' and '?' would otherwise be read as separators of the address,
    // so they become %26 and %3F, and the line break becomes %0A.
    EXPECT_EQ(opened[1], "mailto:?subject=Try%20this%20%26%20win&body=Line%201%0ALine%202%3F");
    EXPECT_EQ(opened[2], "sms:%2B385%201?body=50%25%20more");
}

TEST_F(Widgets, WithoutAPhoneProviderThereAreNoPopups) {
    EXPECT_FALSE(native::canShowPopup("rateApp"));
    EXPECT_FALSE(native::showPopup("rateApp", {}));
    // A provider that offers just "rateApp" and reports success at once, from within the call.
    struct Fake : native::PhonePopups {
        bool canShowPopup(const std::string& n) override { return n == "rateApp"; }
        bool showPopup(const std::string&, const native::PopupOptions&,
                       std::function<void(bool)> done) override {
            // The callback may be left out, and calling an empty std::function would throw.
            if (done) done(true);
            return true;
        }
    };
    native::setPhonePopups(std::make_shared<Fake>());
    bool done = false;
    EXPECT_TRUE(native::showPopup("rateApp", {}, [&](bool d) { done = d; }));
    EXPECT_TRUE(done);
    // The fake's showPopup() would return true for any name, so the refusal shows that
    // native::showPopup() asks canShowPopup() first.
    EXPECT_FALSE(native::showPopup("twitter", {}));
}

// ---------------------------------------------------------------- bitmap texts

TEST_F(Widgets, MenuCharsetsHaveCapitalsOnlyAndTheLatin1Umlauts) {
    BitmapTextPtr t = newBitmapText(nullptr, bj::FONT2, "AbC", 480, 320);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->charCount(), 2u);  // "b" has no frame
    // The three bytes are the codes 196, 214 and 220 that menuChars() of the font tool puts into
    // the charset. None is followed by a UTF-8 continuation byte, so they are taken as single
    // letters.
    t->setText("\xc4\xd6\xdc");     // Latin-1 bytes
    EXPECT_EQ(t->charCount(), 3u);
    // The two bytes decode to (3 << 6) | 4 = 196, so they count as one character.
    t->setText("\xc3\x84");  // the same letter in UTF-8
    EXPECT_EQ(t->charCount(), 1u);
    // The literal is split because B is a hex digit and would otherwise be read as part of the
    // \xc4 escape.
    EXPECT_EQ(decodeText("A\xc4"
                         "B"),
              (std::vector<std::uint32_t>{'A', 0xC4, 'B'}));
}

TEST_F(Widgets, SpacingAndScaleSetTheLineWidth) {
    BitmapTextPtr wide = newBitmapText(nullptr, bj::FONT2, "BLACKJACK", 480, 200, 0);
    BitmapTextPtr tight = newBitmapText(nullptr, bj::FONT2, "BLACKJACK", 480, 300, -8);
    // Nine letters have eight gaps, so a spacing of -8 narrows the line by 8 * 8 = 64. Spacing is
    // not added after the last letter.
    EXPECT_NEAR(wide->textWidth() - tight->textWidth(), 8 * 8, 0.001);
    BitmapTextPtr names = newBitmapText(nullptr, bj::FONT3, "Casino", 480, 400);
    const Charset* cs = bitmap_text::charset(bj::FONT3);
    ASSERT_TRUE(cs);
    // Texts in this charset have half the line height its descriptor gives.
    EXPECT_DOUBLE_EQ(names->lineHeight(), cs->font().lineHeight * 0.5);
    // Centred on its position by default.
    Bounds b = wide->contentBounds();
    EXPECT_NEAR((b.xMin + b.xMax) / 2, 480, 6);
}

// Letter i starts 25 * i ms late and moves for 400 ms, so the three land at 400, 425 and 450 ms.
// The checks at 410 and 510 ms fall between the first landing and the last, and after them all.
TEST_F(Widgets, CharactersMoveInOneAfterAnotherAndOut) {
    BitmapTextPtr t = newBitmapText(nullptr, bj::FONT2, "WIN", 480, 320, -8);
    std::vector<Point> places;
    // The resting places are noted before animateIn(), which shifts the letters away from them.
    for (std::size_t i = 0; i < t->charCount(); ++i)
        places.push_back({t->charSlot(i)->x, t->charSlot(i)->y});
    bool arrived = false;
    t->animateIn({.dy = -320, .alpha = 0.0, .time = 400, .charDelay = 25, .onComplete = [&] {
                      arrived = true;
                  }});
    h->advance(410);
    // The first has landed, the last is still falling.
    EXPECT_NEAR(t->charSlot(0)->y, places[0].y, 0.01);
    // The letters come from 320 units above, so a smaller y means the last one is still on its way
    // down.
    EXPECT_LT(t->charSlot(2)->y, places[2].y - 0.01);
    EXPECT_FALSE(arrived);
    h->advance(100);
    EXPECT_TRUE(arrived);
    for (std::size_t i = 0; i < t->charCount(); ++i) {
        EXPECT_NEAR(t->charSlot(i)->y, places[i].y, 0.01);
        EXPECT_DOUBLE_EQ(t->charSlot(i)->alpha, 1);
    }
    bool gone = false;
    t->wobble({});
    // The last letter starts 40 ms late and shrinks for 250 ms, so the movement is over at 290 ms,
    // well within the 400 ms allowed.
    t->animateOut({.scale = 0.0, .time = 250, .charDelay = 20, .onComplete = [&] { gone = true; }});
    h->advance(400);
    EXPECT_TRUE(gone);
    EXPECT_DOUBLE_EQ(t->charSlot(1)->xScale, 0);
    // The wobble is still running when the text is deleted. The test's own pointer keeps the
    // object alive, so that it can be asked afterwards whether it was removed.
    deleteBitmapText(t);
    h->advance(2000);  // the wobble ends with the text
    EXPECT_TRUE(t->isRemoved());
}

TEST_F(Widgets, AnOutMovementAskedForDuringTheInLetsItFinishFirst) {
    // The countdown's numbers: grow in over 250 ms, shrink away 500 ms later.
    BitmapTextPtr t = newBitmapText(nullptr, bj::FONT2, "3", 480, 320, -8);
    t->animateIn({.scale = 0.0, .time = 250, .charDelay = 20});
    // Both movements are asked for at the same moment. The delay of 500 ms puts the shrinking at
    // 500 to 750 ms, so the number is at full size at 300 ms and gone at 800 ms.
    t->animateOut({.scale = 0.0, .time = 250, .charDelay = 20, .delay = 500});
    h->advance(300);
    EXPECT_DOUBLE_EQ(t->charSlot(0)->xScale, 1);
    h->advance(500);
    EXPECT_DOUBLE_EQ(t->charSlot(0)->xScale, 0);
}

TEST_F(Widgets, DescriptorsWithMissingFieldsAreRefused) {
    std::string why;
    // There is no common line here, so the descriptor is refused and the reason is written to the
    // string. That argument can be left out, as in the next call.
    EXPECT_FALSE(parseBMFont("info face=\"x\"\npage id=0 file=\"a.png\"\n", &why));
    EXPECT_FALSE(why.empty());
    // The character begins at x = 60 and is 10 wide, so it ends at 70, outside the page width of
    // 64.
    EXPECT_FALSE(
        parseBMFont("common lineHeight=10 base=8 scaleW=64 scaleH=64\npage id=0 file=\"a.png\"\n"
                    "char id=65 x=60 y=0 width=10 height=10 xoffset=0 yoffset=0 xadvance=10\n"));
    // A well-formed descriptor: the quoted file name keeps its space, and glyphs are indexed in
    // file order, so the character 65 is at 0. Kerning is keyed by the pair of character codes.
    auto ok = parseBMFont(
        "common lineHeight=10 base=8 scaleW=64 scaleH=64\npage id=0 file=\"a b.png\"\n"
        "char id=65 x=0 y=0 width=10 height=10 xoffset=1 yoffset=2 xadvance=11 letter=\"A\"\n"
        "kerning first=65 second=65 amount=-2\n");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->pageFile, "a b.png");
    EXPECT_EQ(ok->glyphs.at(0).xadvance, 11);
    EXPECT_EQ(ok->kerning.at({65, 65}), -2);
}

// ---------------------------------------------------------------- one frame of everything

TEST_F(Widgets, AFrameOfEveryWidgetTheMessageBoxAndBitmapTexts) {
    display::setBackground(0.05, 0.3, 0.12);
    GroupPtr g = display::newGroup(nullptr);
    BitmapTextPtr title = newBitmapText(g, bj::FONT2, "SETTINGS", 480, 40, -8);
    BitmapTextPtr menu = newBitmapText(g, bj::FONT1, "QUICK GAME!", 240, 110, -4);
    menu->xScale = menu->yScale = 0.8;
    BitmapTextPtr name =
        newBitmapText(g, bj::FONT3, bj::checkTextFont3("Casino \xc3\xa9 Royale {7}"), 700, 110);
    widget::newButton(
        g,
        {.name = "b1", .x = 40, .y = 160, .width = 260, .caption = "Play", .theme = bj::THEME_1});
    widget::newButton(g, {.name = "b2",
                          .x = 320,
                          .y = 160,
                          .width = 300,
                          .caption = "Male voice",
                          .iconRight = icon::LIST,
                          .theme = bj::THEME_1});
    widget::newButton(g, {.name = "b3",
                          .x = 640,
                          .y = 160,
                          .width = 280,
                          .caption = "Choose",
                          .iconRight = icon::CHECK_LIST,
                          .toggle = true,
                          .toggled = true,
                          .theme = bj::THEME_1});
    widget::newSwitch(
        g,
        {.name = "s1", .x = 40, .y = 240, .width = 400, .caption = "Show hand value", .on = true});
    widget::newSwitch(g, {.name = "s2",
                          .x = 500,
                          .y = 240,
                          .width = 400,
                          .caption = "RANDOM",
                          .captionAlign = TextAlign::Right});
    widget::newSlider(
        g,
        {.name = "sl", .x = 40, .y = 320, .width = 400, .minimum = 0, .maximum = 100, .value = 60});
    widget::newTextField(g, {.name = "tf", .x = 500, .y = 316, .width = 400, .text = "My Casino"});
    widget::newList(g, {.name = "list",
                        .x = 40,
                        .y = 390,
                        .width = 400,
                        .height = 200,
                        .items = {{"Hits", 0, icon::CHECKED},
                                  {"Stands", 0, icon::UNCHECKED},
                                  {"Splits", 0, icon::CHECKED},
                                  {"Doubles", 0, icon::UNCHECKED}},
                        .background = Color{0, 50 / 255.0, 0, 1}});
    // Lets what has just been built come to rest before the frame is taken; an empty path from
    // capture() means that no picture was written.
    h->advance(600);
    ASSERT_FALSE(h->capture("widgets_frame.png").empty());
    bj::msgBox("Important!",
               "If the tutor is set to 'Before play' the statistics and the bankroll will not be "
               "saved at the end "
               "of the play session.",
               bj::OK, {.height = 0.55, .width = 0.45});
    h->advance(600);
    std::string path = h->capture("widgets_msgbox.png");
    ASSERT_FALSE(path.empty());
    std::printf("frame: %s\n", path.c_str());
    // Nothing of the message box lies outside the screen.
    WindowPtr box = widget::confirmWindow();
    ASSERT_TRUE(box);
    Bounds b = box->contentBounds();
    Bounds screen = display::screenBounds();
    EXPECT_GE(b.xMin, screen.xMin);
    EXPECT_LE(b.xMax, screen.xMax);
    EXPECT_GE(b.yMin, screen.yMin);
    EXPECT_LE(b.yMax, screen.yMax);
    (void)title, (void)name;
}

}  // namespace
