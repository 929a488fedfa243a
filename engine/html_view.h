#pragma once
// A view of the app's own HTML pages (laid out by litehtml, drawn with SDL_ttf): the platform's
// web view. It shows one page at a time in a fixed area, scrolls under a drag and the mouse
// wheel, follows the links the player taps and keeps a page history.
//
// Where a link may lead: a relative address is resolved against the page and must stay inside
// the view's root folder of the resources ("html"); one that climbs out of it, an absolute path
// and any scheme but http and https are refused. An http or https address is handed to the system
// browser (native::openURL); the view stays where it is. Pictures and style sheets are read from
// anywhere inside the resource folder, never outside it and never from the network.
//
// The page is painted into a texture at the screen's pixel density, a band of it a few views tall
// around the scroll position; a scroll within the band only moves the part shown. The band is
// painted again when the page or its layout changed, or the scroll leaves it.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display_object.h"

struct SDL_Surface;
struct SDL_Texture;

namespace engine {

enum class HtmlRequestKind {
    Page,     // a page was opened (the first one, a followed link, a step back)
    Anchor,   // a place in the shown page
    Browser,  // handed to the system browser
    Refused,  // not followed
};

struct HtmlRequest {
    std::string url;  // as the link wrote it (the page's resource path for the first page)
    HtmlRequestKind kind;
};

struct HtmlViewOptions {
    std::string name;
    double x = 0, y = 0, width = 0, height = 0;  // centre and size in content units
    std::string root = "html";                   // the resource folder the pages lie in
    double fontSize = 16;                        // of text without a size of its own
    // Every address the view is asked for (also the ones it hands on or refuses).
    std::function<void(const HtmlRequest&)> onRequest;
};

class HtmlView : public DisplayObject {
public:
    explicit HtmlView(const HtmlViewOptions& options);
    ~HtmlView() override;

    // Opens a page: a path relative to the resource folder, or an absolute one inside it, with an
    // optional "#anchor". A page already shown goes into the history. False (and a Refused
    // request) when the page lies outside the root folder or cannot be read.
    bool open(const std::string& address);
    // What a tap on a link does with its href (see the header comment).
    bool followLink(const std::string& href);
    bool canGoBack() const { return history_.size() > 1; }
    // Shows the previous page at the scroll position it was left at; false when there is none.
    bool goBack();

    // The shown page's path relative to the resource folder ("" before the first page).
    const std::string& page() const;
    const std::string& title() const { return title_; }
    std::size_t historySize() const { return history_.size(); }

    // The page's laid-out size and the scroll position (0 at the top), in content units; a page
    // wider than the view is cut at its right edge.
    double documentWidth() const;
    double documentHeight() const;
    double scrollY() const { return scrollY_; }
    double maxScrollY() const;
    void setScrollY(double y);
    // The hrefs of the page's links, in document order.
    std::vector<std::string> links() const;
    // Where the first link with this href lies on the content area (also when scrolled out of
    // the view); nothing when the page has no such link.
    std::optional<Bounds> linkBounds(const std::string& href) const;

    // Content units moved by one notch of the mouse wheel.
    static constexpr double WHEEL_STEP = 60;

    void draw(Renderer& r, const Affine& toContent, double alpha) const override;
    void fingerprint(Fingerprint& print) const override;
    void markRemoved() override;

    class Container;  // litehtml's callbacks (html_view.cpp)

private:
    struct Entry {
        std::string page;  // relative to the resource folder
        double scrollY = 0;
    };
    bool load(const std::string& page, const std::string& anchor, double scrollY);
    bool scrollToAnchor(const std::string& anchor);
    void report(const std::string& url, HtmlRequestKind kind) const;
    bool onTouchEvent(const TouchEvent& e);
    bool onMouseEvent(const MouseEvent& e);
    void tapAt(double cx, double cy);
    Point toDocument(double cx, double cy) const;
    // Every change of what the view shows (page, layout, scroll) goes through here.
    void changed() {
        stale_ = true;
        ++revision_;
    }
    void paint(Renderer& r) const;
    void release() const;

    HtmlViewOptions options_;
    std::unique_ptr<Container> container_;
    std::vector<Entry> history_;
    std::string title_;
    double scrollY_ = 0;
    // The touch that scrolls: where it began, the scroll then, whether it moved beyond a tap.
    bool dragging_ = false;
    double dragStartScroll_ = 0;
    // Drawing state: the layout follows the pixel density; the texture holds the visible part.
    std::uint64_t revision_ = 0;  // in the display's fingerprint: a change draws a frame
    mutable double laidOutDensity_ = 0;
    mutable bool stale_ = true;
    mutable SDL_Texture* texture_ = nullptr;
    mutable SDL_Surface* canvas_ = nullptr;
    // The painted band: its top in the page (content units) and its height in views.
    static constexpr int BAND_VIEWS = 3;
    mutable double bandTop_ = 0;
};

using HtmlViewPtr = std::shared_ptr<HtmlView>;

// Inserts a new view on top of parent (the stage when null); open a page on it.
HtmlViewPtr newHtmlView(const GroupPtr& parent, const HtmlViewOptions& options);

}  // namespace engine
