#pragma once
// The help page viewer (SCENE_HELP): one of the app's own HTML pages under the standard header,
// as a full screen or as a modal overlay, as its HelpParams say. Links move within the viewer;
// back (the button and the back key) first walks back through the pages shown before, then
// closes the viewer: an overlay fades out, a full screen returns to the screen it came from.

#include <string>

#include "common/overlays.h"
#include "engine/html_view.h"
#include "engine/transition.h"
#include "screens/frame.h"

namespace bj {

class Help : public Screen {
public:
    Help();

protected:
    void configure(ScreenSpec& spec) override;
    void build() override;
    void entered() override;
    void leaving() override;
    void destroyed() override;
    void onBack() override;

private:
    void removePage();

    HelpParams help_;
    engine::HtmlViewPtr page_;  // none on Windows Phone, or when no page could be shown
    engine::Transition fadeIn_;
    engine::ObjectPtr medal_;
    bool entering_ = true;  // from createScene until enterScene: back does nothing
    bool closing_ = false;
};

// The page view that showHTML makes (its factory): the page at the address in an HTML view at the
// place, named "help.page".
engine::ObjectPtr helpPageView(const std::string& address, const HtmlViewPlace& place);

}  // namespace bj
