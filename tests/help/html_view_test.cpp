// The HTML view over the app's own help pages: opening, following links and where they may lead,
// the history, scrolling by drag and wheel, and every page whole on the narrowest screen.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>

#include "engine/display.h"
#include "engine/files.h"
#include "engine/html_view.h"
#include "engine/native.h"
#include "engine/renderer.h"
#include "support/harness.h"

using namespace engine;
using harness::Harness;

namespace {

// A view where the help viewer puts it: the whole width under a 100-unit header.
struct ViewFixture {
    // Builds the harness before the body runs, because the display calls below need it. No app is
    // started; the view stands alone on the screen.
    explicit ViewFixture(int width = 1138, int height = 640)
        : h({.width = width, .height = height}) {
        display::setBackground(0.05, 0.35, 0.15);
        // This callback and onRequest below both keep a pointer to the fixture, so it must stay
        // where it was built; the tests use it as a plain local and never copy it.
        native::setUrlOpener([this](const std::string& url) {
            browser.push_back(url);
            return true;
        });
        // Moving the centre down by 50 and taking 100 off the height leaves the header's space
        // free: at a content height of 640 the view is centred at 370, is 540 high and spans 100
        // to 640.
        view = newHtmlView(nullptr,
                           {.name = "page",
                            .x = display::contentCenterX(),
                            .y = display::contentCenterY() + 50,
                            .width = display::contentWidth(),
                            .height = display::contentHeight() - 100,
                            .onRequest = [this](const HtmlRequest& r) { requests.push_back(r); }});
    }

    // Scrolls the link into the view when it lies outside, then taps its middle like a player.
    void tapLink(const std::string& href) {
        std::optional<Bounds> b = view->linkBounds(href);
        ASSERT_TRUE(b) << "no link to " << href << " on " << view->page();
        Bounds area = view->contentBounds();
        if (b->yMin < area.yMin || b->yMax > area.yMax) {
            // Puts the link 100 units below the view's top, so its middle is inside when tapped.
            // The bounds are then read again, since they move with the scroll.
            view->setScrollY(view->scrollY() + (b->yMin - area.yMin) - 100);
            b = view->linkBounds(href);
        }
        h.tap((b->xMin + b->xMax) / 2, (b->yMin + b->yMax) / 2);
    }

    // Declared first, so it is built before the view and destroyed after it.
    Harness h;
    HtmlViewPtr view;
    // Every request the view reports, refused ones included, in order of arrival.
    std::vector<HtmlRequest> requests;
    std::vector<std::string> browser;
};

std::vector<std::string> allPages() {
    std::vector<std::string> pages;
    // The slash is part of the root, so cutting the root's length off a path leaves "html/...",
    // the same form that page() returns.
    std::string root = folderPath(Folder::Resource) + "/";
    for (const auto& e : std::filesystem::recursive_directory_iterator(root + "html"))
        if (e.path().extension() == ".html") pages.push_back(e.path().string().substr(root.size()));
    // A directory walk has no fixed order; sorting makes each run visit the pages alike.
    std::sort(pages.begin(), pages.end());
    return pages;
}

}  // namespace

TEST(HtmlView, OpensAPageOfTheResourcesAtItsAnchor) {
    ViewFixture f;
    // showHTML hands over the absolute path in the resource folder.
    ASSERT_TRUE(f.view->open(folderPath(Folder::Resource) + "/html/helpen_mac.html"));
    // The absolute path is reduced to one relative to the resource folder, so pages have one name
    // however they were opened.
    EXPECT_EQ(f.view->page(), "html/helpen_mac.html");
    EXPECT_EQ(f.view->title(), "Help");
    EXPECT_FALSE(f.view->canGoBack());
    EXPECT_GT(f.view->documentHeight(), f.view->height) << "the main help scrolls";
    EXPECT_EQ(f.view->scrollY(), 0);
    ASSERT_EQ(f.requests.size(), 1u);
    EXPECT_EQ(f.requests[0].kind, HtmlRequestKind::Page);

    // An anchor scrolls to its place: the counting tags sit below the first screen.
    ASSERT_TRUE(f.view->open("html/counting.html#tags"));
    EXPECT_GT(f.view->scrollY(), 100);
    // The second open added a history entry, where the first had nothing to go back to.
    EXPECT_TRUE(f.view->canGoBack());
}

TEST(HtmlView, TappedLinksOpenPagesAndBackWalksTheHistory) {
    ViewFixture f;
    ASSERT_TRUE(f.view->open("html/helpen_mac.html"));
    f.tapLink("game_mac.html");
    ASSERT_EQ(f.view->page(), "html/game_mac.html");
    f.tapLink("settingsInterface_mac.html");
    ASSERT_EQ(f.view->page(), "html/settingsInterface_mac.html");
    EXPECT_EQ(f.view->scrollY(), 0) << "a new page opens at its top";
    EXPECT_EQ(f.view->historySize(), 3u);

    ASSERT_TRUE(f.view->goBack());
    EXPECT_EQ(f.view->page(), "html/game_mac.html");
    // The link to the settings page lies down the page, so tapLink had to scroll to it, and that
    // scroll is what the history brings back.
    EXPECT_GT(f.view->scrollY(), 0) << "back where the link was tapped";
    ASSERT_TRUE(f.view->goBack());
    EXPECT_EQ(f.view->page(), "html/helpen_mac.html");
    EXPECT_FALSE(f.view->canGoBack());
    EXPECT_FALSE(f.view->goBack()) << "the first page is the end of the history";
    EXPECT_EQ(f.view->page(), "html/helpen_mac.html");
}

TEST(HtmlView, LinksStayOnTheAppsPagesAndWebAddressesGoToTheBrowser) {
    struct Case {
        std::string href;
        HtmlRequestKind kind;
        std::string page;  // shown afterwards
        std::string sent;  // what the browser got, when not the href itself
    };
    // Lies one folder below html, so "../" still has a page folder to land in:
    // "../customCasinoEditor.html" becomes html/customCasinoEditor.html, while
    // "../../settings.json" leaves html and is refused.
    const std::string rule = "html/cce/holeCard.html";
    const Case cases[] = {
        {"../customCasinoEditor.html", HtmlRequestKind::Page, "html/customCasinoEditor.html"},
        {"dealerPeeks.html#top", HtmlRequestKind::Page, "html/cce/dealerPeeks.html"},
        {"./../cce/./surrender.html", HtmlRequestKind::Page, "html/cce/surrender.html"},
        {"../../settings.json", HtmlRequestKind::Refused, rule},
        {"../../fonts/DejaVu-LICENSE.txt", HtmlRequestKind::Refused, rule},
        {"../../images/cards/back01.png", HtmlRequestKind::Refused, rule},
        {"../../../../../../etc/passwd", HtmlRequestKind::Refused, rule},
        {"../../../html/helpen.html", HtmlRequestKind::Refused, rule},
        {"..\\..\\settings.json", HtmlRequestKind::Refused, rule},
        {"/etc/passwd", HtmlRequestKind::Refused, rule},
        {"//example.org/page.html", HtmlRequestKind::Refused, rule},
        {"file:///etc/passwd", HtmlRequestKind::Refused, rule},
        {"javascript:alert(1)", HtmlRequestKind::Refused, rule},
        {"mailto:someone@example.org", HtmlRequestKind::Refused, rule},
        {"C:\\Windows\\win.ini", HtmlRequestKind::Refused, rule},
        {"noSuchPage.html", HtmlRequestKind::Refused, rule},
        {"#noSuchPlace", HtmlRequestKind::Refused, rule},
        {"http://example.org/blackjack", HtmlRequestKind::Browser, rule},
        {"HTTPS://example.org/", HtmlRequestKind::Browser, rule, "https://example.org/"},
    };
    ViewFixture f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.href);
        // Each case starts from the same page, since a followed link changes what the next
        // relative address means.
        ASSERT_TRUE(f.view->open(rule));
        // Read after the open above, which may itself add to the history.
        std::size_t history = f.view->historySize(), opened = f.browser.size();
        // Drops the request made by the open, so the one left belongs to the link.
        f.requests.clear();
        // True for a page and for the browser alike; only a refusal gives false.
        EXPECT_EQ(f.view->followLink(c.href), c.kind != HtmlRequestKind::Refused);
        ASSERT_EQ(f.requests.size(), 1u);
        EXPECT_EQ(f.requests[0].kind, c.kind);
        EXPECT_EQ(f.view->page(), c.page);
        // The comparison adds 1 for a page and 0 otherwise, so a browser link or a refusal must
        // leave the history as it was.
        EXPECT_EQ(f.view->historySize(), history + (c.kind == HtmlRequestKind::Page));
        if (c.kind == HtmlRequestKind::Browser) {
            ASSERT_EQ(f.browser.size(), opened + 1);
            // An empty sent means the address goes out unchanged; only the case with the
            // upper-case scheme expects a different text.
            EXPECT_EQ(f.browser.back(), c.sent.empty() ? c.href : c.sent);
        } else {
            EXPECT_EQ(f.browser.size(), opened);
        }
    }
    // Pages are opened only from the pages' folder, and only pages.
    for (const std::string& address :
         {std::string("settings.json"), std::string("html/../settings.json"),
          std::string("images/cards/back01.png"), std::string("/etc/passwd"),
          folderPath(Folder::Resource) + "/../outside.html", std::string("html/help.css")}) {
        SCOPED_TRACE(address);
        // "html/../settings.json" starts in the right folder but resolves outside it, and
        // html/help.css is inside but is no page; both must fail like the plain outside paths.
        EXPECT_FALSE(f.view->open(address));
        EXPECT_EQ(f.requests.back().kind, HtmlRequestKind::Refused);
    }
}

TEST(HtmlView, ATappedWebLinkOpensTheBrowserAndTheViewStays) {
    ViewFixture f;
    ASSERT_TRUE(f.view->open("html/contact.html"));
    f.tapLink("https://www.libsdl.org/");
    ASSERT_EQ(f.browser.size(), 1u);
    EXPECT_EQ(f.browser[0], "https://www.libsdl.org/");
    EXPECT_EQ(f.view->page(), "html/contact.html");
    // Handing an address to the browser is not a page change, so back has nothing to undo.
    EXPECT_FALSE(f.view->canGoBack());
}

TEST(HtmlView, ScrollsUnderADragAndTheWheelWithinThePage) {
    ViewFixture f;
    ASSERT_TRUE(f.view->open("html/game_mac.html"));
    // Starts below the middle to leave room for the 250-unit drag upward: at a height of 640 it
    // runs from 420 to 170, still under the header.
    double x = display::contentCenterX(), y = display::contentCenterY() + 100;
    ASSERT_GT(f.view->maxScrollY(), 400);

    // A drag moves the page with the finger; its release follows no link.
    f.h.drag(x, y, x, y - 250);
    // Finger and page move one to one: 250 up scrolls to 250, and the next drag of 100 down
    // returns to 150.
    EXPECT_EQ(f.view->scrollY(), 250);
    f.h.drag(x, y - 250, x, y - 150);
    EXPECT_EQ(f.view->scrollY(), 150);
    EXPECT_EQ(f.view->page(), "html/game_mac.html");

    // The wheel turned towards the user moves the page on down, one step a notch.
    f.h.wheel(x, y, -1);
    EXPECT_EQ(f.view->scrollY(), 150 + HtmlView::WHEEL_STEP);
    f.h.wheel(x, y, 2);
    // Two notches back from 150 + step gives 150 - step, which holds only while a step is at most
    // 150, as the scroll stops at 0.
    EXPECT_EQ(f.view->scrollY(), 150 - HtmlView::WHEEL_STEP);

    // Neither goes beyond the page's ends.
    f.h.drag(x, y - 300, x, y + 200);
    // The 500-unit drag asks for far more than the scroll left above, so it must stop at exactly
    // 0.
    EXPECT_EQ(f.view->scrollY(), 0);
    for (int i = 0; i < 200; ++i) f.h.wheel(x, y, -1);
    EXPECT_EQ(f.view->scrollY(), f.view->maxScrollY());

    // A drag that starts on a link scrolls instead of following it.
    ASSERT_TRUE(f.view->open("html/helpen_mac.html"));
    f.view->setScrollY(f.view->maxScrollY());
    // Read after the scroll to the end, because the bounds follow the page.
    std::optional<Bounds> b = f.view->linkBounds("counting.html");
    ASSERT_TRUE(b);
    double ly = (b->yMin + b->yMax) / 2, lx = (b->xMin + b->xMax) / 2;
    // At the end of the page only a downward drag can move it, so this direction proves that the
    // drag scrolled.
    f.h.drag(lx, ly, lx, ly + 120);
    EXPECT_EQ(f.view->page(), "html/helpen_mac.html");
    EXPECT_LT(f.view->scrollY(), f.view->maxScrollY());
}

// A scroll moves the painted page; wherever it stops, the view shows what a page painted afresh
// at that place shows, pixel for pixel.
TEST(HtmlView, AScrolledPageShowsWhatAPagePaintedThereShows) {
    ViewFixture f;
    ASSERT_TRUE(f.view->open("html/helpen_mac.html"));
    const double end = f.view->maxScrollY();
    ASSERT_GT(f.view->documentHeight(), 3 * f.view->height) << "longer than a painted band";
    // The surface read back belongs to the caller; the pointer's deleter frees it with
    // SDL_FreeSurface, also when an ASSERT leaves the test early.
    auto shot = [&] {
        Renderer& r = renderer();
        return std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>(
            r.readPixels({0, 0, r.outputWidth(), r.outputHeight()}), SDL_FreeSurface);
    };
    // Paints the first full frame, on which the scrolled frames that follow build.
    display::render();
    // Down in drag-sized steps past a band's end, then back up a little.
    std::vector<double> stops;
    for (double y = 37; y < end; y += 37) stops.push_back(y);
    stops.push_back(end);
    stops.push_back(end - 205);
    for (double y : stops) {
        f.view->setScrollY(y);
        // Drawn at every stop, also those not compared, because each scrolled picture is made from
        // the one before it.
        display::renderIfChanged();
        // Of the multiples of 37 this keeps every fifth: 185, 370, 555 and so on.
        if (int(y) % 5 != 0) continue;  // a few of the stops compared
        auto moved = shot();
        // Same place and size but no scroll behind it, so it has to paint its content anew at y.
        // It is made after the first shot, which it would otherwise cover.
        HtmlViewPtr fresh = newHtmlView(
            nullptr,
            {.x = f.view->x, .y = f.view->y, .width = f.view->width, .height = f.view->height});
        ASSERT_TRUE(fresh->open("html/helpen_mac.html"));
        fresh->setScrollY(y);
        // Hidden so that the second shot can show nothing of the scrolled view.
        f.view->isVisible = false;
        display::render();
        auto painted = shot();
        fresh->removeSelf();
        f.view->isVisible = true;
        // Puts the scrolled view back on the screen before the next stop continues from it.
        display::render();
        ASSERT_TRUE(moved && painted);
        // Compares whole rows, pitch times height; both shots cover the full output, so their
        // sizes agree.
        EXPECT_EQ(std::memcmp(moved->pixels, painted->pixels, std::size_t(moved->pitch) * moved->h),
                  0)
            << "scrolled to " << y;
    }
}

TEST(HtmlView, AFrameIsDrawnWhenThePageOrItsScrollChangesAndOnlyThen) {
    // The harness goes through drawing on every frame, so a count of presented frames shows which
    // ones the display found worth showing.
    Harness h({.renderEveryFrame = true});
    HtmlViewPtr view = newHtmlView(nullptr, {.x = display::contentCenterX(),
                                             .y = display::contentCenterY(),
                                             .width = display::contentWidth(),
                                             .height = display::contentHeight()});
    // Gives the frames presented during the span, as the difference of a running total.
    auto presentsOver = [&](TimeMs ms) {
        std::int64_t before = display::framesPresented();
        h.advance(ms);
        return display::framesPresented() - before;
    };
    // Lets the first frames of the new view pass uncounted.
    presentsOver(100);
    EXPECT_EQ(presentsOver(500), 0) << "a settled screen";
    ASSERT_TRUE(view->open("html/counting.html"));
    EXPECT_EQ(presentsOver(100), 1);
    view->setScrollY(120);
    EXPECT_EQ(presentsOver(100), 1);
    // Setting the scroll it already has, like the zero wheel turn after it, must not ask for a
    // frame.
    view->setScrollY(120);
    h.wheel(display::contentCenterX(), display::contentCenterY(), 0);
    EXPECT_EQ(presentsOver(500), 0) << "nothing moved";
    h.wheel(display::contentCenterX(), display::contentCenterY(), -1);
    EXPECT_EQ(presentsOver(100), 1);
    ASSERT_TRUE(view->followLink("settingsTutor.html"));
    EXPECT_EQ(presentsOver(100), 1);
    // The new page was drawn once above, and nothing may keep drawing after that.
    EXPECT_EQ(presentsOver(500), 0);
}

TEST(HtmlView, EveryPageLoadsWholeAndItsLinksLeadToPages) {
    // Every picture and style sheet found, nothing wider than the narrowest screen, and every
    // relative link opens a page of the app.
    ViewFixture f(960, 720);
    std::vector<std::string> pages = allPages();
    // Guards against a wrong or nearly empty folder, where the loop would pass with little or
    // nothing checked.
    ASSERT_GT(pages.size(), 60u);
    for (const std::string& p : pages) {
        SCOPED_TRACE(p);
        // Cleared for each page, so a message found below comes from this page's loading. The
        // check relies on the view's messages containing "html view".
        f.h.clearLog();
        ASSERT_TRUE(f.view->open(p));
        EXPECT_LE(f.view->documentWidth(), f.view->width);
        EXPECT_FALSE(f.h.logContains("html view")) << "something of the page was not found";
        EXPECT_FALSE(f.view->title().empty());
        for (const std::string& href : f.view->links()) {
            // Skips http and https addresses alike, since they lead out of the app and open no
            // page.
            if (href.rfind("http", 0) == 0) continue;
            SCOPED_TRACE(href);
            EXPECT_TRUE(f.view->followLink(href));
            // Returns after each link, so the next relative address is again resolved from the
            // page being checked.
            EXPECT_TRUE(f.view->goBack());
        }
    }
}
