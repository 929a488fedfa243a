/*
 * Registers the two promotion screens with the scene manager and removes a cross-promotion panel
 * still open from before.
 */
#include "promotion/promotion.h"

#include "app/scene_ids.h"
#include "engine/scene.h"
#include "promotion/cross_promotion.h"
#include "promotion/screens.h"

namespace bj {

void registerPromotion() {
    using engine::scene::registerScene;
    registerScene<Social>(SCENE_SOCIAL);
    registerScene<OtherDevices>(SCENE_OTHER_DEVICES);
    myCrossPromotion::reset();
}

}  // namespace bj
