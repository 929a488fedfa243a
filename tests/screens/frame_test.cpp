// The screen frame on the real app: what a screen starts ends with it, the chrome's back and
// help, overlays over overlays, and rows bound to stored values.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/names.h"
#include "app/records.h"
#include "app/settings.h"
#include "app/texts.h"
#include "common/utils.h"
#include "engine/display.h"
#include "engine/input.h"
#include "engine/native.h"
#include "engine/runtime.h"
#include "engine/timer.h"
#include "engine/transition.h"
#include "screens/form.h"
#include "screens/frame.h"
#include "start/entry.h"
#include "support/harness.h"

using namespace bj;
using namespace engine;
using harness::Harness;

namespace {

constexpr SceneId BASE{"frameBase"}, COVER{"frameCover"}, PARENT{"frameParent"};

struct Log {
    std::vector<std::string> lines;
    int count(const std::string& line) const {
        return int(std::count(lines.begin(), lines.end(), line));
    }
} events;

// A screen that starts one of everything a screen starts, and says when each one fires.
class Busy : public Screen {
public:
    explicit Busy(std::string tag, ScreenSpec spec = {}) : Screen(std::move(spec)), tag_(tag) {}

protected:
    void build() override {
        auto dot = display::newRect(view(), 100, 100, 50, 50);
        dot->name = nameOf("dot");
        after(5000, [this] { events.lines.push_back(tag_ + " timer"); });
        animate(dot, {.x = 400, .time = 5000, .onComplete = [this](DisplayObject&) {
                          events.lines.push_back(tag_ + " moved");
                      }});
        onTap([this](const TapEvent&) {
            events.lines.push_back(tag_ + " tap");
            return false;
        });
        onShake([this](const AccelerometerEvent& e) {
            if (e.isShake) events.lines.push_back(tag_ + " shake");
        });
    }
    void onBack() override {
        events.lines.push_back(tag_ + " back");
        leave();
    }

private:
    std::string tag_;
};

// The help viewer's stand-in: the params it was opened with.
HelpParams lastHelp;
class HelpStub : public Screen {
public:
    HelpStub() : Screen({.backdrop = Backdrop::Desk}) {}

protected:
    void build() override { lastHelp = paramsAs<HelpParams>(); }
};

struct Frame : ::testing::Test {
    explicit Frame(const std::string& profile = "linux") {
        events.lines.clear();
        lastHelp = {};
        h = std::make_unique<Harness>(
            harness::HarnessOptions{.profile = profile, .start = startApp});
        scene::registerScene(BASE, [] { return std::make_unique<Busy>("base"); });
        scene::registerScene(COVER, [] {
            return std::make_unique<Busy>(
                "cover", ScreenSpec{.title = "Cover",
                                    .help = HelpLink{.page = "statistics", .title = "Cover"}});
        });
        scene::registerScene(PARENT, SceneFunctions{});
        scene::registerScene(SCENE_HELP, [] { return std::make_unique<HelpStub>(); });
        native::setUrlOpener([this](const std::string& url) {
            urls.push_back(url);
            return true;
        });
    }
    void show(SceneId id) {
        scene::gotoScene(id);
        h->advance(20);
        ASSERT_EQ(scene::currentScene(), id);
    }
    void overlay(SceneId id) {
        scene::showOverlay(id, {.effect = ANIM_FADE, .time = 200});
        h->advance(220);
        ASSERT_EQ(scene::topOverlay(), id);
    }
    void pressBackAndSettle() {
        h->pressBack();
        h->advance(300);
    }
    std::unique_ptr<Harness> h;
    std::vector<std::string> urls;
};

struct WindowsFrame : Frame {
    WindowsFrame() : Frame("windows") {}
};

}  // namespace

// A screen left with a timer, a transition and listeners running leaves none of them behind:
// the counts return to those of the screen before it, and nothing of it fires later.
TEST_F(Frame, LeavingEndsEverythingTheScreenStarted) {
    show(PARENT);
    std::size_t timers = timer::pendingCount(), moves = transition::activeCount(),
                listeners = runtime::listenerCount();
    show(BASE);
    EXPECT_GT(timer::pendingCount(), timers);
    EXPECT_GT(transition::activeCount(), moves);
    EXPECT_GT(runtime::listenerCount(), listeners);
    show(PARENT);
    EXPECT_EQ(timer::pendingCount(), timers);
    EXPECT_EQ(transition::activeCount(), moves);
    EXPECT_EQ(runtime::listenerCount(), listeners);
    h->advance(6000);
    h->tap(480, 320);
    h->shake();
    EXPECT_EQ(events.lines, std::vector<std::string>{});
}

// Closing the help over another overlay leaves the first one's blocking in force: the screen's
// own listeners stay quiet until the last overlay has closed.
TEST_F(Frame, TheOverlayFlagIsADepth) {
    show(BASE);
    h->tap(480, 320);
    EXPECT_EQ(events.count("base tap"), 1);
    overlay(COVER);
    EXPECT_EQ(Global.overlayOn, 1);
    ASSERT_TRUE(h->tap(BUTTON_INFO));
    h->advance(220);
    EXPECT_EQ(scene::overlays(), (std::vector<SceneId>{COVER, SCENE_HELP}));
    EXPECT_EQ(Global.overlayOn, 2);

    scene::hideOverlay(ANIM_FADE, 200);
    h->advance(220);
    EXPECT_EQ(scene::overlays(), std::vector<SceneId>{COVER});
    EXPECT_EQ(Global.overlayOn, 1);
    events.lines.clear();
    h->tap(480, 320);
    EXPECT_EQ(events.count("base tap"), 0) << "the cover still covers the screen";
    h->shake();
    EXPECT_EQ(events.count("base shake"), 1) << "shake listeners do not test the flag";

    pressBackAndSettle();
    EXPECT_EQ(events.count("cover back"), 1) << "the back key is the cover's again";
    EXPECT_EQ(Global.overlayOn, 0);
    h->tap(480, 320);
    EXPECT_EQ(events.count("base tap"), 1);
}

// The info button opens the page as a modal overlay with typed help params, once; while an
// overlay covers its screen it does nothing.
TEST_F(Frame, TheInfoButtonOpensTheHelpOverlay) {
    overlay(COVER);
    ASSERT_TRUE(h->tap(BUTTON_INFO));
    h->advance(220);
    EXPECT_EQ(scene::topOverlay(), SCENE_HELP);
    EXPECT_EQ(lastHelp.url, "html/statistics");
    EXPECT_EQ(lastHelp.title, HELP + " - Cover");
    EXPECT_TRUE(lastHelp.isOverlay);
    EXPECT_TRUE(lastHelp.needBackGround);
    EXPECT_FALSE(lastHelp.anchor.has_value());
    EXPECT_TRUE(urls.empty());
}

// On a Windows desktop the info button opens the web copy in the browser and no overlay.
TEST_F(WindowsFrame, TheInfoButtonOpensTheBrowser) {
    overlay(COVER);
    ASSERT_TRUE(h->tap(BUTTON_INFO));
    h->advance(220);
    EXPECT_EQ(scene::topOverlay(), COVER);
    EXPECT_EQ(Global.overlayOn, 1);
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0], setting(HTML_URL) + "statistics.html");
}

// On a Windows desktop the career chooser's info opens its own web copy, and the sharing
// screen's info keeps to the viewer.
TEST_F(WindowsFrame, TheCareerInfoOpensItsWebCopyAndTheSharingInfoTheViewer) {
    show(SCENE_CAREER_MODE);
    ASSERT_TRUE(h->tap(BUTTON_INFO));
    h->advance(220);
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0], setting(HTML_URL) + "chooseCasino_mac.html");
    EXPECT_EQ(scene::overlayCount(), 0);

    show(SCENE_SOCIAL);
    ASSERT_TRUE(h->tap(BUTTON_INFO));
    h->advance(220);
    EXPECT_EQ(urls.size(), 1u) << "no browser";
    EXPECT_EQ(scene::topOverlay(), SCENE_HELP);
    EXPECT_EQ(lastHelp.url, "html/social");
    EXPECT_EQ(lastHelp.title, HELP + " - " + SOCIAL_TITLE);
}

// ---------------------------------------------------------------- rows

namespace {

constexpr SceneId FORM{"frameForm"};

struct Stored {
    double on = 0, speed = 900, voice = 2, mask = 5;
    std::string name = "Casino";
    IdList<SettingsOption> phrases{{.caption = "Welcome"}, {.caption = "Hit"}, {.caption = "Bust"}};
    int writes = 0;
} stored;

class FormScreen : public Screen {
public:
    FormScreen() : Screen({.title = "Form", .parent = {PARENT, ANIM_FADE, 250}}) {}

protected:
    void build() override {
        Form& f = addForm({.rows = 5, .store = [] { return ++stored.writes, true; }});
        f.add(SwitchRow{.name = "switch", .caption = "Switch", .value = bind(stored.on)});
        f.add(SliderRow{.name = "speed",
                        .caption = "Speed",
                        .value = bind(stored.speed),
                        .minimum = 700,
                        .maximum = 1000,
                        .step = 100,
                        .unit = "ms"});
        f.add(PickerRow{.name = "voice",
                        .caption = "Voice",
                        .value = bind(stored.voice),
                        .options = {"None", "Male", "Female"}});
        f.add(CheckListRow{
            .name = "say", .caption = "Say", .mask = bind(stored.mask), .items = &stored.phrases});
        f.add(
            TextRow{.name = "name", .caption = "Name", .value = bind(stored.name), .maxLength = 8});
    }
    void onBack() override {
        form().saveIfChanged();
        leave();
    }
};

struct Rows : Frame {
    Rows() {
        stored = {};
        unpackCheckItems(std::int64_t(stored.mask), stored.phrases);
        scene::registerScene(FORM, [] { return std::make_unique<FormScreen>(); });
        show(FORM);
    }
    std::string caption(const std::string& row) {
        auto t = h->findAs<Text>("frameForm." + row + ".caption");
        return t ? t->text() : "";
    }
    WidgetPtr control(const std::string& row) { return widget::find("frameForm." + row); }
    void back() {
        ASSERT_TRUE(h->tap(BUTTON_BACK));
        h->advance(300);
    }
};

}  // namespace

// A new visit shows the stored values; leaving untouched writes nothing.
TEST_F(Rows, ShowTheStoredValuesAndWriteNothingUntouched) {
    EXPECT_FALSE(std::static_pointer_cast<Switch>(control("switch"))->isOn());
    EXPECT_EQ(caption("speed"), "Speed: 900ms");
    EXPECT_EQ(control("voice")->caption(), "Male");
    EXPECT_EQ(control("say")->caption(), CHOOSE);
    EXPECT_EQ(control("name")->caption(), "Casino");
    back();
    EXPECT_EQ(scene::currentScene(), PARENT);
    EXPECT_EQ(stored.writes, 0);
}

// A switch stores 1 and 0; turned on and off again it still counts as a change.
TEST_F(Rows, ASwitchStoresOneAndZero) {
    ASSERT_TRUE(h->tap("frameForm.switch"));
    EXPECT_EQ(stored.on, 1);
    h->advance(300);
    ASSERT_TRUE(h->tap("frameForm.switch"));
    EXPECT_EQ(stored.on, 0);
    back();
    EXPECT_EQ(stored.writes, 1);
}

// A slider moves only in its steps, and its caption follows the knob.
TEST_F(Rows, ASliderStoresItsStepsAndShowsThemInTheCaption) {
    auto slider = std::static_pointer_cast<Slider>(control("speed"));
    ASSERT_TRUE(h->drag("frameForm.speed", 400, 0));
    EXPECT_EQ(stored.speed, 1000);
    EXPECT_EQ(caption("speed"), "Speed: 1000ms");
    ASSERT_TRUE(h->drag("frameForm.speed", -400, 0));
    EXPECT_EQ(stored.speed, 700);
    EXPECT_EQ(caption("speed"), "Speed: 700ms");
}

// The picker stores the chosen position and the button shows it; opening and closing it without
// a choice changes nothing but still counts as a change.
TEST_F(Rows, APickerStoresThePositionAndAPressAloneIsAChange) {
    ASSERT_TRUE(h->tap("frameForm.voice"));
    h->advance(100);
    ASSERT_TRUE(h->isShown("frameForm.voice.window"));
    ASSERT_TRUE(h->tap("frameForm.voice.window.close"));
    h->advance(100);
    EXPECT_FALSE(h->find("frameForm.voice.window"));
    EXPECT_EQ(stored.voice, 2);
    ASSERT_TRUE(h->tap("frameForm.voice"));
    h->advance(100);
    ASSERT_TRUE(h->tap("frameForm.voice.window.list.row3"));
    h->advance(100);
    EXPECT_EQ(stored.voice, 3);
    EXPECT_EQ(control("voice")->caption(), "Female");
    EXPECT_FALSE(h->find("frameForm.voice.window"));
    back();
    EXPECT_EQ(stored.writes, 1);
}

// A check item flips its live flag at once; closing the window folds the flags into the mask.
TEST_F(Rows, ACheckListFlipsAtOnceAndFoldsOnClose) {
    ASSERT_TRUE(stored.phrases[1].myValue);
    ASSERT_FALSE(stored.phrases[2].myValue);
    ASSERT_TRUE(h->tap("frameForm.say"));
    h->advance(100);
    ASSERT_TRUE(h->tap("frameForm.say.window.list.row2.iconR"));
    EXPECT_TRUE(stored.phrases[2].myValue);
    EXPECT_EQ(stored.mask, 5) << "the mask waits for the close";
    ASSERT_TRUE(h->tap("frameForm.say.window.list.row1"));
    EXPECT_TRUE(stored.phrases[1].myValue) << "a tap on the text does nothing";
    ASSERT_TRUE(h->tap("frameForm.say.window.close"));
    h->advance(100);
    EXPECT_EQ(stored.mask, 7);
}

// A window left open goes with the screen.
TEST_F(Rows, AnOpenWindowClosesWithTheScreen) {
    ASSERT_TRUE(h->tap("frameForm.voice"));
    h->advance(100);
    ASSERT_TRUE(h->find("frameForm.voice.window"));
    h->pressBack();
    h->advance(300);
    EXPECT_EQ(scene::currentScene(), PARENT);
    EXPECT_FALSE(h->find("frameForm.voice.window"));
    EXPECT_EQ(wnd, nullptr);
    EXPECT_EQ(stored.writes, 1);
}

// Two quick taps on the back button leave once; a back key during the entry effect does nothing.
TEST_F(Rows, BackLeavesOnceAndTheKeyWaitsForTheEntry) {
    ASSERT_TRUE(h->tap(BUTTON_BACK));
    h->tap(BUTTON_BACK);
    h->advance(300);
    EXPECT_EQ(scene::currentScene(), PARENT);
    scene::gotoScene(FORM, ANIM_FADE, 400);
    h->advance(100);
    h->pressBack();
    h->advance(400);
    EXPECT_EQ(scene::currentScene(), FORM);
    h->pressBack();
    h->advance(300);
    EXPECT_EQ(scene::currentScene(), PARENT);
}
