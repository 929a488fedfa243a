#include "screens/screens.h"

#include "app/strings.h"
#include "common/overlays.h"
#include "engine/scene.h"
#include "screens/help.h"

namespace bj {

void registerScreens() {
    engine::scene::registerScene<Help>(SCENE_HELP);
    setHtmlViewFactory(helpPageView);
}

}  // namespace bj
