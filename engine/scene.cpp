/*
 * Keeps one current scene and a stack of overlays, and moves between them with optional effects.
 * Public calls become requests that runtime::defer() holds until the running handler has returned;
 * applyNow() then starts the move, or parks the request while another is under way. A move places
 * the views, runs the scene handlers around runEffect(), and finishes in a callback that ends with
 * endChange(), which starts the parked request. Factories live in registry and built instances in
 * cached, so registering a scene builds nothing.
 */
#include "engine/scene.h"

#include <algorithm>
#include <map>
#include <optional>

#include "engine/display.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/timer.h"
#include "engine/transition.h"

namespace engine::scene {
namespace {

// Lets a scene be given as a set of functions instead of a class; a function left empty is
// skipped, since calling it would throw.
class FunctionScene : public Scene {
public:
    explicit FunctionScene(SceneFunctions f) : f_(std::move(f)) {}
    void createScene(SceneEvent& e) override {
        if (f_.createScene) f_.createScene(e);
    }
    void enterScene(SceneEvent& e) override {
        if (f_.enterScene) f_.enterScene(e);
    }
    void exitScene(SceneEvent& e) override {
        if (f_.exitScene) f_.exitScene(e);
    }
    void destroyScene(SceneEvent& e) override {
        if (f_.destroyScene) f_.destroyScene(e);
    }

private:
    SceneFunctions f_;
};

struct Cached {
    std::unique_ptr<Scene> scene;
    GroupPtr view;
    Params params;
    // 0 for a scene reached by gotoScene; for an overlay, its place in the stack counted from 1.
    int overlayDepth = 0;
};

enum class Op { Create, Enter, Exit, Destroy };

struct Request {
    enum Kind { Goto, Show, Hide } kind;
    SceneId id;
    SceneOptions options;
};

struct Overlay {
    SceneId id;
    RectPtr blocker;  // modal overlays: blocks everything below this one
};

std::map<SceneId, SceneFactory> registry;
std::map<SceneId, std::string> registeredNames;
std::map<SceneId, Cached> cached;
SceneId current, previous, leaving;
std::vector<Overlay> overlayStack;
GroupPtr scenesLayer, overlayLayer, blockerLayer;
RectPtr moveBlocker;
bool changing = false;
bool purgeOnChange = true;
// Holds one request, whatever its kind: if gotoScene is called for A and then for B while a move
// runs, B overwrites A and A is not shown.
std::optional<Request> queued;
Timer effectTimer;
std::vector<Transition> effectTransitions;
std::function<void(int)> overlayListener;

// The listener gets the number of modal overlays, not of all overlays. It is called through a
// copy, because it may replace itself.
void overlaysChanged() {
    if (!overlayListener) return;
    int modal = int(std::count_if(overlayStack.begin(), overlayStack.end(),
                                  [](const Overlay& o) { return o.blocker != nullptr; }));
    auto listener = overlayListener;
    runtime::guard("overlay listener", [&] { listener(modal); });
}

const char* opName(Op op) {
    switch (op) {
        case Op::Create:
            return "createScene";
        case Op::Enter:
            return "enterScene";
        case Op::Exit:
            return "exitScene";
        default:
            return "destroyScene";
    }
}

// Does nothing for an id that is not cached. The plain Scene pointer stays valid during the
// handler because removeScene() and the other public calls are deferred, so the cache entry is not
// erased under it.
void call(SceneId id, Op op) {
    auto it = cached.find(id);
    if (it == cached.end()) return;
    // Hold the scene and view: the operation may ask for removals (applied later, not now).
    Scene* s = it->second.scene.get();
    GroupPtr view = it->second.view;
    Params params = it->second.params;
    SceneEvent ev{view, params, id, it->second.overlayDepth};
    runtime::guard("scene " + id.str() + " " + opName(op), [&] {
        switch (op) {
            case Op::Create:
                s->createScene(ev);
                break;
            case Op::Enter:
                s->enterScene(ev);
                break;
            case Op::Exit:
                s->exitScene(ev);
                break;
            case Op::Destroy:
                s->destroyScene(ev);
                break;
        }
    });
}

RectPtr fullScreenBlocker(const GroupPtr& layer) {
    Bounds b = display::screenBounds();
    auto r = display::newRect(layer, (b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2, b.width(),
                              b.height());
    // Invisible yet hit-testable: it draws nothing but still receives input, and its handlers
    // return true to keep that input from what lies below.
    r->isVisible = false;
    r->isHitTestable = true;
    r->onTouch = [](const TouchEvent&) { return true; };
    r->onTap = [](const TapEvent&) { return true; };
    r->onMouse = [](const MouseEvent&) { return true; };
    return r;
}

// Undoes what the effects change: position, scale and alpha. A null view is accepted because a
// scene may be gone by the time its move ends.
void resetView(const GroupPtr& v) {
    if (!v) return;
    v->x = v->y = 0;
    v->xScale = v->yScale = 1;
    v->alpha = 1;
}

bool isOverlay(SceneId id) {
    return std::any_of(overlayStack.begin(), overlayStack.end(),
                       [id](const Overlay& o) { return o.id == id; });
}

// Cached or new: a scene without a view is instantiated with an empty view. True when its
// createScene is still to run.
bool placeView(SceneId id, const Params& params, const GroupPtr& layer, int depth) {
    auto it = cached.find(id);
    if (it != cached.end() && it->second.view && !it->second.view->isRemoved()) {
        it->second.params = params;
        it->second.overlayDepth = depth;
        layer->insert(it->second.view);
        it->second.view->isVisible = true;
        resetView(it->second.view);
        return false;
    }
    Cached c;
    // The id must be registered, as the lookup is not checked; gotoNow() and showNow() test it
    // first. The entry is stored last, so a factory that throws leaves the cache as it was.
    c.scene = registry.find(id)->second();
    c.view = display::newGroup(layer);
    c.params = params;
    c.overlayDepth = depth;
    cached[id] = std::move(c);
    return true;
}

// Cached or built: a scene without a view is instantiated and its createScene runs.
void ensureView(SceneId id, const Params& params, const GroupPtr& layer, int depth) {
    if (placeView(id, params, layer, depth)) call(id, Op::Create);
}

void destroyNow(SceneId id) {
    auto it = cached.find(id);
    if (it == cached.end()) return;
    call(id, Op::Destroy);
    // Looked up again because the handler has run in between and the entry may be gone. The view
    // is removed after destroyScene, so the handler can still use it, and its transitions are
    // cancelled before it goes.
    it = cached.find(id);
    if (it == cached.end()) return;
    if (it->second.view) {
        transition::cancel(*it->second.view);
        it->second.view->removeSelf();
    }
    cached.erase(it);
}

void applyNow(const Request& r);

void endChange() {
    // Cleared first, or applyNow() would park the request again. The effect's handles and the
    // queued slot are emptied before the call too, because the new move may fill them at once.
    changing = false;
    if (moveBlocker) moveBlocker->removeSelf();
    moveBlocker = nullptr;
    effectTransitions.clear();
    effectTimer = {};
    if (queued) {
        Request r = std::move(*queued);
        queued.reset();
        applyNow(r);
    }
}

struct EffectPlan {
    // Where each view starts and where it goes; the incoming view ends at rest.
    bool known = false;
    bool sequential = false;  // the old view leaves first, then the new one comes
    TransitionParams outgoing, incomingFrom;
};

// outgoing is where the old view ends and incomingFrom is where the new one starts. On a screen
// 320 wide, SlideLeft sends the old view to x = -320 and brings the new one in from x = 320.
EffectPlan plan(Effect effect) {
    Bounds b = display::screenBounds();
    double w = b.width(), h = b.height();
    double cx = display::contentCenterX(), cy = display::contentCenterY();
    EffectPlan p;
    p.known = true;
    switch (effect) {
        case Effect::SlideLeft:
            p.outgoing.x = -w;
            p.incomingFrom.x = w;
            break;
        case Effect::SlideRight:
            p.outgoing.x = w;
            p.incomingFrom.x = -w;
            break;
        case Effect::SlideDown:
            p.outgoing.y = h;
            p.incomingFrom.y = -h;
            break;
        case Effect::SlideUp:
            p.outgoing.y = -h;
            p.incomingFrom.y = h;
            break;
        case Effect::Fade:
            p.sequential = true;
            p.outgoing.alpha = 0;
            p.incomingFrom.alpha = 0;
            break;
        case Effect::CrossFade:
            p.outgoing.alpha = 0;
            p.incomingFrom.alpha = 0;
            break;
        case Effect::ZoomOutInFade: {
            // Scaling about the centre: the view's origin moves with the scale.
            constexpr double tiny = 0.001;
            p.sequential = true;
            // With cx = 160 the view moves to x = 159.84, and its centre point lands at 159.84 +
            // 160 * 0.001 = 160, so the view shrinks without drifting.
            p.outgoing = {.x = cx * (1 - tiny),
                          .y = cy * (1 - tiny),
                          .xScale = tiny,
                          .yScale = tiny,
                          .alpha = 0};
            p.incomingFrom = p.outgoing;
            break;
        }
        case Effect::None:
            p.known = false;
            break;
    }
    return p;
}

// Runs the effect between two views (either may be null) and calls done when it has ended.
void runEffect(const GroupPtr& out, const GroupPtr& in, Effect effect, TimeMs time,
               std::function<void()> done) {
    EffectPlan p = plan(effect);
    // Without an effect, done runs before this function returns, so callers must have everything
    // it relies on ready beforehand.
    if (!p.known || time <= 0) {
        done();
        return;
    }
    changing = true;
    moveBlocker = fullScreenBlocker(blockerLayer);
    // Two views share a sequential effect's time, half each; a single view (an overlay shown or
    // hidden, a first scene) takes the whole time.
    bool sequential = p.sequential && out && in;
    // With a time of 501, the old view gets 250 and the new one starts after 250 and runs 251, so
    // both halves end within the total. When not sequential, half is 0 and both views move
    // together for the whole time.
    TimeMs half = sequential ? time / 2 : 0;
    if (out) {
        TransitionParams o = p.outgoing;
        o.time = sequential ? half : time;
        effectTransitions.push_back(transition::to(out, o));
    }
    if (in) {
        TransitionParams i = p.incomingFrom;
        i.time = time - half;
        i.delay = half;
        effectTransitions.push_back(transition::from(in, i));
    }
    // A timer, not the transitions, ends the move: it ends even if a view was removed meanwhile.
    effectTimer = timer::performWithDelay(time, [done = std::move(done)] {
        // Cancelled before done, so that no transition writes to a view after done has reset it.
        for (auto t : effectTransitions) transition::cancel(t);
        done();
    });
}

// The top overlay leaves at once (exitScene, its blocker gone, destroyScene).
void dropTopOverlayNow() {
    // Copied, because the entry is erased below while its id and blocker are still needed. The
    // stack must not be empty.
    Overlay top = overlayStack.back();
    call(top.id, Op::Exit);
    if (top.blocker) top.blocker->removeSelf();
    std::erase_if(overlayStack, [&](const Overlay& o) { return o.id == top.id; });
    overlaysChanged();
    destroyNow(top.id);
}

void gotoNow(SceneId id, const SceneOptions& o) {
    // Checked before anything is touched, so a wrong id leaves the overlays and the current scene
    // in place.
    if (!registry.count(id)) {
        logMessage("gotoScene: no scene " + id.str());
        return;
    }
    while (!overlayStack.empty()) dropTopOverlayNow();
    if (id == current) {
        // Going to the current scene builds it again: it leaves first, then comes back anew.
        call(id, Op::Exit);
        destroyNow(id);
        // With current empty, the rest runs as for a first scene: no outgoing view, no second
        // exitScene, and previous keeps its value.
        current = {};
    }
    SceneId old = current;
    const bool build = placeView(id, o.params, scenesLayer, 0);
    GroupPtr inView = cached[id].view;
    GroupPtr outView = old.empty() ? nullptr : sceneView(old);
    if (!old.empty()) previous = old;
    current = id;
    // Until the move ends, this keeps removeScene() and removeHidden() from destroying the view
    // that is still moving out.
    leaving = old;
    changing = true;
    // The new scene is built and the old one leaves as the effect starts: the effect's clock
    // runs from the move, so the building takes its time from the effect, not after it.
    auto start = [id, old, build] {
        if (build) call(id, Op::Create);
        if (!old.empty()) call(old, Op::Exit);
    };
    const bool effect = plan(o.effect).known && o.time > 0;
    // Here the end callback runs inside runEffect(), so createScene and exitScene have to come
    // first; otherwise the new scene would be entered before it was created.
    if (!effect) start();
    runEffect(outView, inView, o.effect, o.time, [id, old] {
        resetView(sceneView(id));
        // A scene kept because purging is off stays cached but hidden. placeView() shows it again
        // on the next visit, and its createScene does not run a second time.
        if (auto v = sceneView(old)) v->isVisible = false;
        leaving = {};
        call(id, Op::Enter);
        if (!old.empty() && old != current && purgeOnChange) destroyNow(old);
        endChange();
    });
    if (effect) start();
}

void showNow(SceneId id, const SceneOptions& o) {
    if (!registry.count(id)) {
        logMessage("showOverlay: no scene " + id.str());
        return;
    }
    // A scene has one cache entry and one view, so it cannot be both the current scene and an
    // overlay, or be shown twice.
    if (id == current || isOverlay(id)) {
        logMessage("showOverlay: " + id.str() + " is shown already");
        return;
    }
    // Made before the overlay's view, so it lies beneath that view in the layer but above the
    // overlays shown earlier.
    Overlay entry{id, o.isModal ? fullScreenBlocker(overlayLayer) : nullptr};
    overlayStack.push_back(entry);
    overlaysChanged();
    ensureView(id, o.params, overlayLayer, int(overlayStack.size()));
    changing = true;
    runEffect(nullptr, cached[id].view, o.effect, o.time, [id] {
        resetView(sceneView(id));
        call(id, Op::Enter);
        endChange();
    });
}

void hideNow(const SceneOptions& o) {
    if (overlayStack.empty()) return;
    Overlay top = overlayStack.back();
    call(top.id, Op::Exit);
    // exitScene has run, yet the overlay stays in the stack with its blocker until the effect
    // ends, so topOverlay() still reports it meanwhile. It is then destroyed whatever
    // setPurgeOnSceneChange() says.
    changing = true;
    runEffect(sceneView(top.id), nullptr, o.effect, o.time, [top] {
        if (top.blocker) top.blocker->removeSelf();
        std::erase_if(overlayStack, [&](const Overlay& e) { return e.id == top.id; });
        overlaysChanged();
        destroyNow(top.id);
        endChange();
    });
}

void applyNow(const Request& r) {
    // One move at a time; the latest request waits for the running one.
    if (changing) {
        queued = r;
        return;
    }
    switch (r.kind) {
        case Request::Goto:
            gotoNow(r.id, r.options);
            break;
        case Request::Show:
            showNow(r.id, r.options);
            break;
        case Request::Hide:
            hideNow(r.options);
            break;
    }
}

void request(Request r) {
    // Called outside any delivery, the request is applied before this returns; from a handler, it
    // waits until the delivery is over.
    runtime::defer([r = std::move(r)] { applyNow(r); });
}

void removeNow(SceneId id) {
    if (id == current || isOverlay(id) || id == leaving) {
        // Logged only when there was something to remove; an id that is not cached is ignored
        // quietly.
        if (cached.count(id)) logMessage("removeScene: " + id.str() + " is in use");
        return;
    }
    destroyNow(id);
}
}  // namespace

void registerScene(SceneId id, SceneFactory factory) {
    auto named = registeredNames.find(id);
    // Reports an id equal to a registered one but carrying another name. The new factory wins
    // either way, and an instance already cached stays until it is next built.
    if (named != registeredNames.end() && named->second != id.name())
        logMessage("registerScene: " + id.str() + " replaces " + named->second);
    registeredNames[id] = id.str();
    registry[id] = std::move(factory);
}

void registerScene(SceneId id, SceneFunctions functions) {
    registerScene(id,
                  SceneFactory([functions] { return std::make_unique<FunctionScene>(functions); }));
}

bool isRegistered(SceneId id) { return registry.count(id) > 0; }

std::vector<SceneId> registeredScenes() {
    std::vector<SceneId> ids;
    // The order is that of the map's keys, not the order of registration.
    for (auto& [id, f] : registry) ids.push_back(id);
    return ids;
}

void gotoScene(SceneId id, SceneOptions options) {
    request({Request::Goto, id, std::move(options)});
}

void gotoScene(SceneId id, Effect effect, TimeMs time, Params params) {
    gotoScene(id, SceneOptions{effect, time, std::move(params)});
}

void showOverlay(SceneId id, SceneOptions options) {
    request({Request::Show, id, std::move(options)});
}

void hideOverlay(Effect effect, TimeMs time) {
    request({Request::Hide, {}, SceneOptions{effect, time}});
}

void removeScene(SceneId id) {
    runtime::defer([id] { removeNow(id); });
}

void removeHidden() {
    runtime::defer([] {
        // cachedScenes() returns a separate list, so destroyNow() can erase cache entries while
        // the loop runs.
        for (SceneId id : cachedScenes())
            if (id != current && id != leaving && !isOverlay(id)) destroyNow(id);
    });
}

// Read when a move ends, so a change made during an effect already applies to the scene that is
// leaving.
void setPurgeOnSceneChange(bool purge) { purgeOnChange = purge; }

SceneId currentScene() { return current; }
SceneId previousScene() { return previous; }
SceneId topOverlay() { return overlayStack.empty() ? SceneId{} : overlayStack.back().id; }

std::vector<SceneId> overlays() {
    std::vector<SceneId> ids;
    for (const Overlay& o : overlayStack) ids.push_back(o.id);
    return ids;
}

int overlayCount() { return int(overlayStack.size()); }

void setOverlayListener(std::function<void(int)> listener) {
    overlayListener = std::move(listener);
}

std::vector<SceneId> cachedScenes() {
    std::vector<SceneId> ids;
    for (auto& [id, c] : cached) ids.push_back(id);
    return ids;
}

GroupPtr sceneView(SceneId id) {
    auto it = cached.find(id);
    return it == cached.end() ? nullptr : it->second.view;
}

bool isChanging() { return changing; }

void initScenes() {
    // This empties the registry as well, so scenes must be registered after initScenes(). The
    // layers are then made from bottom to top, with the move's blocker last so that it covers both
    // others.
    resetScenes();
    scenesLayer = display::newGroup();
    scenesLayer->name = "scenes";
    overlayLayer = display::newGroup();
    overlayLayer->name = "overlay";
    blockerLayer = display::newGroup();
    blockerLayer->name = "sceneChangeBlocker";
}

void resetScenes() {
    // Cached scenes are dropped without exitScene or destroyScene, and the overlay listener is not
    // told that the stack is empty.
    registry.clear();
    registeredNames.clear();
    cached.clear();
    current = previous = leaving = {};
    overlayStack.clear();
    scenesLayer = overlayLayer = blockerLayer = nullptr;
    moveBlocker = nullptr;
    changing = false;
    purgeOnChange = true;
    queued.reset();
    effectTimer = {};
    effectTransitions.clear();
    overlayListener = nullptr;
}

}  // namespace engine::scene

namespace engine {

// None yields an empty string, as does a value outside the enum.
std::string_view effectName(Effect effect) {
    switch (effect) {
        case Effect::SlideLeft:
            return "slideLeft";
        case Effect::SlideRight:
            return "slideRight";
        case Effect::SlideDown:
            return "slideDown";
        case Effect::SlideUp:
            return "slideUp";
        case Effect::Fade:
            return "fade";
        case Effect::ZoomOutInFade:
            return "zoomOutInFade";
        case Effect::CrossFade:
            return "crossFade";
        case Effect::None:
            break;
    }
    return "";
}

}  // namespace engine
