#pragma once
// The scene manager. A scene is registered by id and answers four operations, always in this
// order on one visit: createScene (its view is built, before the move's effect), enterScene (the
// effect has ended and it is current), exitScene (it is being left, before the effect) and
// destroyScene (its view is removed). Each scene owns a display group, its view. A scene left by
// a move is removed (destroyScene, view gone) when the move ends, so every visit builds the
// screen again from createScene.
//
// Moves (gotoScene, showOverlay, hideOverlay) and removals asked for inside a handler are applied
// once that handler has returned, so no scene is torn down while its own handler runs. A move
// asked for while another one runs is applied when that one ends (the last request wins).
// Touches are blocked while a move's effect runs. A modal overlay blocks touches and taps from
// reaching everything below it.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/clock.h"
#include "engine/display_object.h"
#include "engine/params.h"

namespace engine {

struct SceneEvent {
    GroupPtr view;
    const Params& params;
};

class Scene {
public:
    virtual ~Scene() = default;
    virtual void createScene(SceneEvent& event) {}
    virtual void enterScene(SceneEvent& event) {}
    virtual void exitScene(SceneEvent& event) {}
    virtual void destroyScene(SceneEvent& event) {}
};

// A scene made of four functions, for modules that keep their state at module level.
struct SceneFunctions {
    std::function<void(SceneEvent&)> createScene, enterScene, exitScene, destroyScene;
};

// "slideLeft", "slideRight", "slideDown", "slideUp", "fade", "zoomOutInFade", "crossFade"; an
// empty or unknown effect (or a time of 0) changes at once. "fade" and "zoomOutInFade" between
// two scenes take the old one out in the first half of the time and bring the new one in the
// second; an overlay, or a scene with none before it, uses the whole time.
struct SceneOptions {
    std::string effect;
    TimeMs time = 0;
    Params params;
    bool isModal = true;  // overlays only
};

namespace scene {

using SceneFactory = std::function<std::unique_ptr<Scene>()>;

// A new instance is made for every visit that builds the scene.
void registerScene(const std::string& id, SceneFactory factory);
void registerScene(const std::string& id, SceneFunctions functions);
template <class T>
void registerScene(const std::string& id) {
    registerScene(id, SceneFactory([] { return std::make_unique<T>(); }));
}
bool isRegistered(std::string_view id);

// Moves to the scene; the current overlay, if any, is hidden first. A move to the current scene
// rebuilds it (exitScene, destroyScene, then createScene and enterScene of a new visit). An
// unknown id is logged and ignored.
void gotoScene(const std::string& id, SceneOptions options = {});
void gotoScene(const std::string& id, const std::string& effect, TimeMs time, Params params = {});

// Shows a scene over the current one (one overlay at a time: a shown one is hidden first).
void showOverlay(const std::string& id, SceneOptions options = {});
// The overlay runs exitScene, leaves with the effect, then destroyScene.
void hideOverlay(const std::string& effect = "", TimeMs time = 0);

// Removes a cached scene that is neither current nor the overlay (destroyScene, view removed).
void removeScene(const std::string& id);
// Removes every cached scene but the current one and the overlay.
void removeHidden();
// Whether a scene left by a move is removed when the move ends (default true).
void setPurgeOnSceneChange(bool purge);

// "" before the first move.
std::string currentSceneName();
std::string overlayName();
// Scenes whose views exist (current, overlay, and any kept cached), in no special order.
std::vector<std::string> cachedSceneNames();
// A scene's view, or null when it has none now.
GroupPtr sceneView(std::string_view id);
// True from a move's start until its effect has ended and enterScene has run.
bool isChanging();

// Engine-internal: makes the layers on the stage / forgets everything (no scene operation runs).
void initScenes();
void resetScenes();

}  // namespace scene
}  // namespace engine
