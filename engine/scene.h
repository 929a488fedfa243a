#pragma once
// The scene manager. A scene is registered by id and answers four operations, always in this
// order on one visit: createScene (its view is built as the move's effect starts, the effect's
// time running meanwhile), enterScene (the effect has ended and it is current), exitScene (it is
// being left, as the effect starts) and destroyScene (its view is removed). Each scene owns a
// display group, its view. A scene left by a move is removed (destroyScene, view gone) when the
// move ends, so every visit builds the screen again from createScene.
//
// Overlays stack: a scene shown over the current one (or over another overlay) lies above it
// until it is hidden; hiding always takes the top one. A modal overlay blocks touches and taps
// from reaching everything below it, other overlays included, so closing the top one leaves the
// blocking of the ones below in force.
//
// Moves (gotoScene, showOverlay, hideOverlay) and removals asked for inside a handler are applied
// once that handler has returned, so no scene is torn down while its own handler runs. A move
// asked for while another one runs is applied when that one ends (the last request wins).
// Touches are blocked while a move's effect runs.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/display_object.h"
#include "engine/params.h"
#include "engine/scene_id.h"

namespace engine {

struct SceneEvent {
    GroupPtr view;
    const Params& params;
    SceneId id;
    // 0 for the current scene; 1 for the first overlay above it, 2 for one above that, ...
    int overlayDepth = 0;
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

struct SceneOptions {
    Effect effect = Effect::None;
    TimeMs time = 0;
    Params params;
    bool isModal = true;  // overlays only
};

namespace scene {

using SceneFactory = std::function<std::unique_ptr<Scene>()>;

// A new instance is made for every visit that builds the scene. Registering an id again
// replaces its factory.
void registerScene(SceneId id, SceneFactory factory);
void registerScene(SceneId id, SceneFunctions functions);
template <class T>
void registerScene(SceneId id) {
    registerScene(id, SceneFactory([] { return std::make_unique<T>(); }));
}
bool isRegistered(SceneId id);
// Every registered id, in no special order.
std::vector<SceneId> registeredScenes();

// Moves to the scene; every overlay is hidden first (top first, at once). A move to the current
// scene rebuilds it (exitScene, destroyScene, then createScene and enterScene of a new visit).
// An unknown id is logged and ignored.
void gotoScene(SceneId id, SceneOptions options = {});
void gotoScene(SceneId id, Effect effect, TimeMs time, Params params = {});

// Shows a scene over the current one and any overlays already shown. A scene that is current or
// already shown is logged and ignored.
void showOverlay(SceneId id, SceneOptions options = {});
// The top overlay runs exitScene, leaves with the effect, then destroyScene.
void hideOverlay(Effect effect = Effect::None, TimeMs time = 0);

// Removes a cached scene that is neither current nor an overlay (destroyScene, view removed).
void removeScene(SceneId id);
// Removes every cached scene but the current one and the overlays.
void removeHidden();
// Whether a scene left by a move is removed when the move ends (default true).
void setPurgeOnSceneChange(bool purge);

// The empty id before the first move.
SceneId currentScene();
// The scene that was current before the current one (empty when none).
SceneId previousScene();
// The top overlay, or the empty id.
SceneId topOverlay();
// The shown overlays, bottom first.
std::vector<SceneId> overlays();
int overlayCount();
// Called with the number of modal overlays shown whenever it changes (the app keeps its overlay
// depth with it); null for none.
void setOverlayListener(std::function<void(int modalOverlays)> listener);
// Scenes whose views exist (current, overlays, and any kept cached), in no special order.
std::vector<SceneId> cachedScenes();
// A scene's view, or null when it has none now.
GroupPtr sceneView(SceneId id);
// True from a move's start until its effect has ended and enterScene has run.
bool isChanging();

// Engine-internal: makes the layers on the stage / forgets everything (no scene operation runs).
void initScenes();
void resetScenes();

}  // namespace scene
}  // namespace engine
