// The help page viewer on the real app: as an overlay over a screen and as a full screen, its
// page history under the back button and the back key, the title, the backdrop and the medal of
// the caller, Windows Phone without a page view, and how it looks on two screen shapes.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/names.h"
#include "app/records.h"
#include "app/texts.h"
#include "engine/display.h"
#include "engine/html_view.h"
#include "engine/native.h"
#include "engine/scene.h"
#include "screens/frame.h"
#include "screens/help.h"
#include "start/entry.h"
#include "support/harness.h"

using namespace bj;
using namespace engine;
using harness::Harness;

namespace {

// Drives the help viewer inside the started app with taps, the back key and scene calls, and
// checks what it shows and where it leads back to. A small caller screen supplies the info button
// and a touchable circle; the fixture registers it, goes to it and collects outgoing web addresses
// in a list. A test opens the viewer, advances the clock past the effect and then walks back out.
// The look tests build a harness for each screen size instead of using the fixture.
constexpr SceneId CALLER{"helpCaller"};

// A screen with an info button to the help and a medal of its own.
class Caller : public Screen {
public:
    // The link names the page without folder or extension: "helpen_mac" opens
    // html/helpen_mac.html, and the title "Caller" is shown as "Help - Caller".
    Caller()
        : Screen({.title = "Caller", .help = HelpLink{.page = "helpen_mac", .title = "Caller"}}) {}

protected:
    void build() override {
        auto medal = display::newCircle(view(), 300, 300, 40);
        medal->name = "caller.medal";
        // Counts every touch event it gets, whatever the phase, so one tap can add more than one;
        // tests compare with zero, not with an exact count.
        medal->onTouch = [](const TouchEvent&) {
            ++touches;
            return true;
        };
    }

public:
    // Static because the scene system creates the screen from its type, and the tests hold no
    // instance to ask.
    static inline int touches = 0;
};

struct HelpScreen : ::testing::Test {
    // Taken by value so that the app's start can be filled in here, whatever else a derived
    // fixture has set.
    explicit HelpScreen(harness::HarnessOptions o = {}) {
        o.start = startApp;
        // The counter outlives each test, so it has to be cleared before the next one.
        Caller::touches = 0;
        h = std::make_unique<Harness>(o);
        scene::registerScene<Caller>(CALLER);
        // Keeps web addresses in the list instead of starting a browser; returning true reports
        // them as opened.
        native::setUrlOpener([this](const std::string& url) {
            browser.push_back(url);
            return true;
        });
        scene::gotoScene(CALLER);
        h->advance(50);
    }

    HtmlViewPtr page() const { return h->findAs<HtmlView>("help.page"); }
    // Looks only inside the help scene's view, so a title on the screen below cannot be taken for
    // it. Gives "" when the scene has no view or no such text.
    std::string title() const {
        auto t = std::dynamic_pointer_cast<Text>(
            scene::sceneView(SCENE_HELP) ? scene::sceneView(SCENE_HELP)->findByName("title")
                                         : nullptr);
        return t ? t->text() : "";
    }
    // Waits 150 ms beyond the fade so that the viewer has finished opening. A failed ASSERT here
    // leaves only this helper, not the test that called it.
    void overlay(const HelpParams& p, TimeMs fade = 200) {
        scene::showOverlay(SCENE_HELP, {.effect = ANIM_FADE, .time = fade, .params = toParams(p)});
        h->advance(fade + 150);
        ASSERT_EQ(scene::topOverlay(), SCENE_HELP);
    }
    void tapLink(const std::string& href) {
        HtmlViewPtr v = page();
        ASSERT_TRUE(v);
        std::optional<Bounds> b = v->linkBounds(href);
        ASSERT_TRUE(b) << href;
        Bounds area = v->contentBounds();
        if (b->yMin < area.yMin || b->yMax > area.yMax) {
            // Brings the link to 100 units below the view's top. With the top at 100, the link at
            // 900 and no scroll yet, the new scroll is 0 + 800 - 100 = 700, which puts the link at
            // 200.
            v->setScrollY(v->scrollY() + (b->yMin - area.yMin) - 100);
            // The bounds are screen positions, so the ones read before the scroll no longer fit.
            b = v->linkBounds(href);
        }
        h->tap((b->xMin + b->xMax) / 2, (b->yMin + b->yMax) / 2);
        h->advance(50);
    }
    void back() {
        ASSERT_TRUE(h->tap(BUTTON_BACK));
        h->advance(50);
    }

    std::unique_ptr<Harness> h;
    std::vector<std::string> browser;
};

// On this profile the viewer has no HTML view, so there is no page history to walk.
struct PhoneHelpScreen : HelpScreen {
    PhoneHelpScreen() : HelpScreen({.profile = "winphone"}) {}
};

}  // namespace

TEST_F(HelpScreen, AnInfoButtonOpensThePageOverTheScreenAndBackWalksItsHistoryThenCloses) {
    ASSERT_TRUE(h->tap(BUTTON_INFO));
    h->advance(600);
    ASSERT_EQ(scene::topOverlay(), SCENE_HELP);
    EXPECT_EQ(Global.overlayOn, 1);
    EXPECT_EQ(title(), "Help - Caller");
    ASSERT_TRUE(page());
    EXPECT_EQ(page()->page(), "html/helpen_mac.html");
    EXPECT_EQ(page()->alpha, 1) << "faded in once the page loaded";

    // The page takes the touches; nothing reaches the screen below.
    h->tap(300, 300);
    // The tap was on the centre of the caller's circle, so a zero count shows that the viewer kept
    // the touch from it.
    EXPECT_EQ(Caller::touches, 0);

    tapLink("game_mac.html");
    tapLink("counting.html");
    // The history now holds three pages, so two backs return to the first and the next one closes.
    ASSERT_EQ(page()->page(), "html/counting.html");

    back();
    EXPECT_EQ(page()->page(), "html/game_mac.html");
    h->pressBack();  // the back key does what the button does
    h->advance(50);
    EXPECT_EQ(page()->page(), "html/helpen_mac.html");
    EXPECT_EQ(scene::topOverlay(), SCENE_HELP);
    back();
    h->advance(600);
    EXPECT_TRUE(scene::topOverlay().empty()) << "the third back closes the viewer";
    EXPECT_EQ(Global.overlayOn, 0);
    EXPECT_FALSE(h->find("help.page"));
    EXPECT_EQ(scene::currentScene(), CALLER);

    // The screen below takes touches again, with the state it had.
    h->tap(300, 300);
    EXPECT_GT(Caller::touches, 0);
}

TEST_F(HelpScreen, BackDuringTheOpeningEffectDoesNothing) {
    scene::showOverlay(SCENE_HELP,
                       {.effect = ANIM_FADE,
                        .time = 500,
                        .params = toParams(HelpParams{
                            .url = "html/statistics", .isOverlay = true, .needBackGround = true})});
    // 100 ms into a 500 ms fade, so the key and the button below both arrive while the effect is
    // running.
    h->advance(100);
    h->pressBack();
    // The result is not asserted, since only the viewer staying open matters here.
    h->tap(BUTTON_BACK);
    // Brings the total to 700 ms, so a back that was merely held until the effect ended would have
    // closed the viewer by the check.
    h->advance(600);
    EXPECT_EQ(scene::topOverlay(), SCENE_HELP);
    ASSERT_TRUE(page());
    EXPECT_EQ(title(), HELP) << "no title given: Help";
    back();
    h->advance(600);
    EXPECT_TRUE(scene::topOverlay().empty());
}

TEST_F(HelpScreen, AsAFullScreenItReturnsToTheScreenItCameFrom) {
    scene::gotoScene(SCENE_HELP,
                     {.effect = ANIM_SLIDE_DOWN,
                      .time = 500,
                      .params = toParams(HelpParams{.url = "html/contact", .title = "About"})});
    h->advance(600);
    ASSERT_EQ(scene::currentScene(), SCENE_HELP);
    EXPECT_EQ(title(), "About");
    // Searches the scene's own view, which shows that the page belongs to the full screen and not
    // to an overlay.
    EXPECT_FALSE(scene::sceneView(SCENE_HELP)->findByName("help.page") == nullptr);
    EXPECT_EQ(scene::cachedScenes().size(), 1u) << "the screen before it is removed";

    // A web link goes to the browser; the page stays, and back leaves at once.
    tapLink("https://dejavu-fonts.github.io/");
    ASSERT_EQ(browser.size(), 1u);
    EXPECT_EQ(browser[0], "https://dejavu-fonts.github.io/");
    // The web link added nothing to the history, so this back already leaves the viewer.
    back();
    back();  // still armed, but the viewer is leaving: no second move
    h->advance(600);
    EXPECT_EQ(scene::currentScene(), CALLER);
    // Waits once more, so that a second move started late by the extra back would show.
    h->advance(600);
    EXPECT_EQ(scene::currentScene(), CALLER);
}

TEST_F(HelpScreen, TheCallersMedalIsHiddenWhileThePageShows) {
    // Found before the viewer opens and kept, so the same object can be read while hidden and
    // again after the close.
    ObjectPtr medal = h->find("caller.medal");
    ASSERT_TRUE(medal);
    // The medal is passed by its object name; the viewer hides that object while open and shows it
    // again on closing.
    overlay({.url = "html/challengeResult",
             .title = HELP + " - " + CHALLENGE_RESULT,
             .isOverlay = true,
             .needBackGround = true,
             .medal = "caller.medal"});
    EXPECT_FALSE(medal->isVisible);
    EXPECT_TRUE(scene::sceneView(SCENE_HELP)->findByName("help.page"));
    back();
    h->advance(600);
    EXPECT_TRUE(medal->isVisible);
}

TEST_F(HelpScreen, APageOutsideTheHelpFolderIsNotShown) {
    // The address lacks the html folder, so the view exists but holds no page, and the first back
    // closes the viewer.
    overlay({.url = "settings", .isOverlay = true, .needBackGround = true});
    ASSERT_TRUE(page());
    EXPECT_TRUE(page()->page().empty());
    EXPECT_EQ(page()->alpha, 0) << "nothing to show";
    back();
    h->advance(600);
    EXPECT_TRUE(scene::topOverlay().empty());
}

TEST_F(PhoneHelpScreen, WithoutAWebViewBackClosesAtOnce) {
    overlay({.url = "html/helpen", .isOverlay = true, .needBackGround = true});
    EXPECT_FALSE(h->find("help.page"));
    // The back button must be there even without a page, as it is the way out that the next step
    // taps.
    EXPECT_TRUE(h->find(BUTTON_BACK));
    back();
    h->advance(600);
    EXPECT_TRUE(scene::topOverlay().empty());
}

// A long title stays clear of the back button in the header's corner, and the page starts below
// the header, over any screen, the table too (no advert banner on a desktop).
TEST(HelpScreenLook, LongTitlesAndThePageStayClearOfTheHeader) {
    // One wide screen, about 16:9, and one at 4:3, where a long title has the least room.
    for (auto [w, hh] : {std::pair{1138, 640}, std::pair{960, 720}}) {
        for (SceneId under : {CALLER, SCENE_GAME}) {
            SCOPED_TRACE(std::to_string(w) + " over " + under.str());
            Harness h({.width = w, .height = hh, .start = startApp});
            // The same plain screen is registered under either name, so only the name of the scene
            // below differs between the rounds.
            scene::registerScene<Caller>(under);
            scene::gotoScene(under);
            h.advance(50);
            for (const char* title : {"Custom Casino Editor", "My Achievements"}) {
                scene::showOverlay(SCENE_HELP,
                                   {.effect = ANIM_FADE,
                                    .time = 200,
                                    .params = toParams(HelpParams{.url = "html/customCasinoEditor",
                                                                  .title = HELP + " - " + title,
                                                                  .isOverlay = true,
                                                                  .needBackGround = true})});
                h.advance(600);
                GroupPtr help = scene::sceneView(SCENE_HELP);
                ASSERT_TRUE(help);
                ObjectPtr text = help->findByName("title"), backButton = h.find(BUTTON_BACK);
                ASSERT_TRUE(text && backButton);
                Bounds t = text->contentBounds(), b = backButton->contentBounds();
                EXPECT_GE(t.xMin, b.xMax) << title;
                // Keeps a strip as wide as the back button free at the right edge too, so the
                // title has equal margins on both sides.
                EXPECT_LE(t.xMax, display::contentWidth() + Global.visakX - (b.xMax - b.xMin));
                auto view = h.findAs<HtmlView>("help.page");
                ASSERT_TRUE(view);
                EXPECT_GE(view->contentBounds().yMin, 100 - Global.visakY) << "below the header";
                // One picture for each title is enough, so only the wide screen over the game
                // scene is captured.
                if (w == 1138 && under == SCENE_GAME) {
                    EXPECT_FALSE(
                        h.capture("help_screen_title_" + std::string(title) + ".png").empty());
                }
                // The overlay is closed and given time to go, so the next title opens in a new
                // viewer.
                scene::hideOverlay();
                h.advance(600);
            }
        }
    }
}

TEST(HelpScreenLook, TwoPagesOnAWideAndANarrowScreen) {
    // For a look: captures/help_screen_<page>_<width>.png, the top and the end of each page.
    for (auto [w, hh] : {std::pair{1138, 640}, std::pair{960, 720}}) {
        Harness h({.width = w, .height = hh, .start = startApp});
        scene::registerScene<Caller>(CALLER);
        scene::gotoScene(CALLER);
        h.advance(50);
        for (const char* name : {"helpen_mac", "counting"}) {
            scene::showOverlay(SCENE_HELP,
                               {.effect = ANIM_FADE,
                                .time = 200,
                                .params = toParams(HelpParams{.url = std::string("html/") + name,
                                                              .title = HELP + " - Look",
                                                              .isOverlay = true,
                                                              .needBackGround = true})});
            h.advance(600);
            auto view = h.findAs<HtmlView>("help.page");
            ASSERT_TRUE(view);
            // A document wider than its view would lose its right side, because the view is only
            // scrolled up and down here.
            EXPECT_LE(view->documentWidth(), view->width) << "nothing cut at the right";
            std::string file = "help_screen_" + std::string(name) + "_" + std::to_string(w);
            EXPECT_FALSE(h.capture(file + ".png").empty());
            // Jumps to the last scroll position, so the second picture shows the foot of the page.
            view->setScrollY(view->maxScrollY());
            EXPECT_FALSE(h.capture(file + "_end.png").empty());
            scene::hideOverlay();
            h.advance(100);
        }
    }
}
