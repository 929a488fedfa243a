#pragma once
// The menus' screens: start-up registers each under its scene id, once.

namespace bj {

// One line a screen: engine::scene::registerScene<Screen>(SCENE_...).
void registerScreens();

}  // namespace bj
