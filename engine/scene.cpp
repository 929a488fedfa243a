#include "engine/scene.h"

#include <map>
#include <optional>

#include "engine/display.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/timer.h"
#include "engine/transition.h"

namespace engine::scene {
namespace {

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
};

enum class Op { Create, Enter, Exit, Destroy };

struct Request {
    enum Kind { Goto, Show, Hide } kind;
    std::string id;
    SceneOptions options;
};

std::map<std::string, SceneFactory, std::less<>> registry;
std::map<std::string, Cached, std::less<>> cached;
std::string current, overlay, leaving;
GroupPtr scenesLayer, overlayLayer, blockerLayer;
RectPtr modalBlocker, moveBlocker;
bool changing = false;
bool purgeOnChange = true;
std::optional<Request> queued;
Timer effectTimer;
std::vector<Transition> effectTransitions;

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

void call(const std::string& id, Op op) {
    auto it = cached.find(id);
    if (it == cached.end()) return;
    // Hold the scene and view: the operation may ask for removals (applied later, not now).
    Scene* s = it->second.scene.get();
    GroupPtr view = it->second.view;
    Params params = it->second.params;
    SceneEvent ev{view, params};
    runtime::guard("scene " + id + " " + opName(op), [&] {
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
    r->isVisible = false;
    r->isHitTestable = true;
    r->onTouch = [](const TouchEvent&) { return true; };
    r->onTap = [](const TapEvent&) { return true; };
    r->onMouse = [](const MouseEvent&) { return true; };
    return r;
}

void resetView(const GroupPtr& v) {
    if (!v) return;
    v->x = v->y = 0;
    v->xScale = v->yScale = 1;
    v->alpha = 1;
}

// Cached or built: a scene without a view is instantiated and its createScene runs.
void ensureView(const std::string& id, const Params& params, const GroupPtr& layer) {
    auto it = cached.find(id);
    if (it != cached.end() && it->second.view && !it->second.view->isRemoved()) {
        it->second.params = params;
        layer->insert(it->second.view);
        it->second.view->isVisible = true;
        resetView(it->second.view);
        return;
    }
    Cached c;
    c.scene = registry.find(id)->second();
    c.view = display::newGroup(layer);
    c.params = params;
    cached[id] = std::move(c);
    call(id, Op::Create);
}

void destroyNow(const std::string& id) {
    auto it = cached.find(id);
    if (it == cached.end()) return;
    call(id, Op::Destroy);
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

EffectPlan plan(const std::string& effect) {
    Bounds b = display::screenBounds();
    double w = b.width(), h = b.height();
    double cx = display::contentCenterX(), cy = display::contentCenterY();
    EffectPlan p;
    p.known = true;
    if (effect == "slideLeft") {
        p.outgoing.x = -w;
        p.incomingFrom.x = w;
    } else if (effect == "slideRight") {
        p.outgoing.x = w;
        p.incomingFrom.x = -w;
    } else if (effect == "slideDown") {
        p.outgoing.y = h;
        p.incomingFrom.y = -h;
    } else if (effect == "slideUp") {
        p.outgoing.y = -h;
        p.incomingFrom.y = h;
    } else if (effect == "fade") {
        p.sequential = true;
        p.outgoing.alpha = 0;
        p.incomingFrom.alpha = 0;
    } else if (effect == "crossFade") {
        p.outgoing.alpha = 0;
        p.incomingFrom.alpha = 0;
    } else if (effect == "zoomOutInFade") {
        // Scaling about the centre: the view's origin moves with the scale.
        constexpr double tiny = 0.001;
        p.sequential = true;
        p.outgoing = {
            .x = cx * (1 - tiny), .y = cy * (1 - tiny), .xScale = tiny, .yScale = tiny, .alpha = 0};
        p.incomingFrom = p.outgoing;
    } else {
        p.known = false;
    }
    return p;
}

// Runs the effect between two views (either may be null) and calls done when it has ended.
void runEffect(const GroupPtr& out, const GroupPtr& in, const std::string& effect, TimeMs time,
               std::function<void()> done) {
    EffectPlan p = plan(effect);
    if (!p.known || time <= 0) {
        done();
        return;
    }
    changing = true;
    moveBlocker = fullScreenBlocker(blockerLayer);
    // Two views share a sequential effect's time, half each; a single view (an overlay shown or
    // hidden, a first scene) takes the whole time.
    bool sequential = p.sequential && out && in;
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
        for (auto t : effectTransitions) transition::cancel(t);
        done();
    });
}

void gotoNow(const std::string& id, const SceneOptions& o) {
    if (!registry.count(id)) {
        logMessage("gotoScene: no scene " + id);
        return;
    }
    if (!overlay.empty()) {
        Request hide{Request::Hide, "", {}};
        applyNow(hide);
    }
    if (id == current) {
        // Going to the current scene builds it again: it leaves first, then comes back anew.
        call(id, Op::Exit);
        destroyNow(id);
        current.clear();
    }
    std::string old = current;
    ensureView(id, o.params, scenesLayer);
    GroupPtr inView = cached[id].view;
    if (!old.empty()) call(old, Op::Exit);
    GroupPtr outView = old.empty() ? nullptr : sceneView(old);
    current = id;
    leaving = old;
    changing = true;
    runEffect(outView, inView, o.effect, o.time, [id, old] {
        resetView(sceneView(id));
        if (auto v = sceneView(old)) v->isVisible = false;
        leaving.clear();
        call(id, Op::Enter);
        if (!old.empty() && old != current && purgeOnChange) destroyNow(old);
        endChange();
    });
}

void showNow(const std::string& id, const SceneOptions& o) {
    if (!registry.count(id)) {
        logMessage("showOverlay: no scene " + id);
        return;
    }
    if (id == current) {
        logMessage("showOverlay: " + id + " is the current scene");
        return;
    }
    if (!overlay.empty()) {
        Request hide{Request::Hide, "", {}};
        applyNow(hide);
    }
    if (o.isModal) modalBlocker = fullScreenBlocker(overlayLayer);
    overlay = id;
    ensureView(id, o.params, overlayLayer);
    changing = true;
    runEffect(nullptr, cached[id].view, o.effect, o.time, [id] {
        resetView(sceneView(id));
        call(id, Op::Enter);
        endChange();
    });
}

void hideNow(const SceneOptions& o) {
    if (overlay.empty()) return;
    std::string id = overlay;
    call(id, Op::Exit);
    changing = true;
    runEffect(sceneView(id), nullptr, o.effect, o.time, [id] {
        if (overlay == id) overlay.clear();
        if (modalBlocker) modalBlocker->removeSelf();
        modalBlocker = nullptr;
        destroyNow(id);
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
    runtime::defer([r = std::move(r)] { applyNow(r); });
}

void removeNow(const std::string& id) {
    if (id == current || id == overlay || id == leaving) {
        if (cached.count(id)) logMessage("removeScene: " + id + " is in use");
        return;
    }
    destroyNow(id);
}
}  // namespace

void registerScene(const std::string& id, SceneFactory factory) {
    registry[id] = std::move(factory);
}

void registerScene(const std::string& id, SceneFunctions functions) {
    registry[id] = [functions] { return std::make_unique<FunctionScene>(functions); };
}

bool isRegistered(std::string_view id) { return registry.find(id) != registry.end(); }

void gotoScene(const std::string& id, SceneOptions options) {
    request({Request::Goto, id, std::move(options)});
}

void gotoScene(const std::string& id, const std::string& effect, TimeMs time, Params params) {
    gotoScene(id, SceneOptions{effect, time, std::move(params)});
}

void showOverlay(const std::string& id, SceneOptions options) {
    request({Request::Show, id, std::move(options)});
}

void hideOverlay(const std::string& effect, TimeMs time) {
    request({Request::Hide, "", SceneOptions{effect, time}});
}

void removeScene(const std::string& id) {
    runtime::defer([id] { removeNow(id); });
}

void removeHidden() {
    runtime::defer([] {
        std::vector<std::string> ids;
        for (auto& [id, c] : cached) ids.push_back(id);
        for (auto& id : ids) removeNow(id);
    });
}

void setPurgeOnSceneChange(bool purge) { purgeOnChange = purge; }

std::string currentSceneName() { return current; }
std::string overlayName() { return overlay; }

std::vector<std::string> cachedSceneNames() {
    std::vector<std::string> ids;
    for (auto& [id, c] : cached) ids.push_back(id);
    return ids;
}

GroupPtr sceneView(std::string_view id) {
    auto it = cached.find(id);
    return it == cached.end() ? nullptr : it->second.view;
}

bool isChanging() { return changing; }

void initScenes() {
    resetScenes();
    scenesLayer = display::newGroup();
    scenesLayer->name = "scenes";
    overlayLayer = display::newGroup();
    overlayLayer->name = "overlay";
    blockerLayer = display::newGroup();
    blockerLayer->name = "sceneChangeBlocker";
}

void resetScenes() {
    registry.clear();
    cached.clear();
    current.clear();
    overlay.clear();
    leaving.clear();
    scenesLayer = overlayLayer = blockerLayer = nullptr;
    modalBlocker = moveBlocker = nullptr;
    changing = false;
    purgeOnChange = true;
    queued.reset();
    effectTimer = {};
    effectTransitions.clear();
}

}  // namespace engine::scene
