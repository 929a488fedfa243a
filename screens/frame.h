#pragma once
// The screen frame: every screen and overlay of the menus is a Screen, a scene of the scene
// manager that declares its chrome once and builds its content in build(). The frame does what
// every screen repeats, in the order the four scene operations ask for it:
//
//   createScene   the back action becomes the back key's (its guard up until enterScene), the
//                 backdrop, the header with the title, the back button and the info button to the
//                 help, then build();
//   enterScene    the back-key guard down, every other cached screen removed (full screens only),
//                 then entered();
//   exitScene     every timer, transition and listener made through the frame ended, the mouse
//                 wheel released, an open picker window closed, then leaving();
//   destroyScene  the same ending once more (for what leaving() started), then destroyed().
//
// Everything is built into view(), which the scene manager removes with the screen, so a screen
// never removes its objects or cancels its animations by hand. Screen-wide touch, tap and key
// listeners made through the frame stay quiet while a modal overlay covers the screen; shake
// listeners do not. A screen shown as an overlay knows it (isOverlay()), and its back closes it.
//
//   // A screen with a header, help, a scroll area of stored settings and a saving back action.
//   class SoundSettings : public Screen {
//   public:
//       SoundSettings()
//           : Screen({.title = LBL_SOUND_TITLE,
//                     .help = HelpLink{.page = "settingsSound", .title = LBL_SOUND_TITLE},
//                     .backdrop = Backdrop::Tiles,
//                     .parent = {SCENE_MAIN_MENU, ANIM_FADE, 300}}) {}
//
//   protected:
//       void build() override {
//           Form& form = addForm({.rows = 2, .store = updateSoundSettings,
//                                 .event = "Change Sound Settings"});
//           form.add(SwitchRow{.name = "mute", .caption = LBL_SOUND_MUTE_SOUND,
//                              .value = bind(soundSettings[SOUND_MUTE_SOUNDS])});
//           form.add(SliderRow{.name = "volume", .caption = LBL_SOUND_VOLUME,
//                              .value = bind(soundSettings[SOUND_SOUND_VOLUME]), .unit = "%"});
//           after(2000, [this] { ... });  // ended with the screen
//       }
//       void onBack() override {
//           form().saveIfChanged();  // "SAVING" and the store update, when a row changed
//           leave();                 // to the parent with its effect and time
//       }
//   };
//   // registerScreens() (screens/screens.cpp): registerScene<SoundSettings>(SCENE_SETTINGS_SOUND);
//
// Rows are named "<screen>.<row>" ("settingsSound.mute"), so tests find them by name.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/scene_ids.h"
#include "app/setting_ids.h"
#include "common/blocks.h"
#include "engine/scene.h"
#include "engine/scene_lifetime.h"
#include "engine/scene_params.h"
#include "engine/widget.h"

namespace bj {

class Form;
struct FormSpec;

// What lies behind a screen's content.
enum class Backdrop {
    None,   // the shared felt (backGround) as it is
    Tiles,  // LEADERBOARDBACK over the whole physical screen (list and settings screens)
    Desk,   // a table backdrop of the screen's own, tinted deskColor[1], taking every touch
};

// A move to another screen.
struct Move {
    engine::SceneId id;
    engine::Effect effect = ANIM_FADE;
    engine::TimeMs time = 250;
};

struct ScreenSpec {
    std::string title;  // the standard header's; empty: no header
    double titleY = 45;
    std::optional<HelpLink> help;  // the info button at the top right
    Backdrop backdrop = Backdrop::None;
    bool backButton = true;                 // the back button at the top left
    Presses backPresses = Presses::Once;    // Every: it stays armed after a press
    Move parent{SCENE_MAIN_MENU};           // where the back action leaves to
    engine::TimeMs overlayCloseTime = 250;  // shown as an overlay, back fades it out this long
    bool clearsBackGuard = true;            // false: the back key stays off while shown
};

// Where a scroll area lies: below the header down to the bottom of the physical screen unless
// said otherwise. wheelCut: on desktops the wheel moves the area within a visible height of the
// content height minus wheelCut (0: the wheel is not hooked).
struct ScrollSpec {
    double top = 100;  // below the physical top
    std::optional<double> width, height;
    double contentHeight = 0;
    double friction = 0.972;
    double wheelCut = 0;
};

class Screen : public engine::Scene {
public:
    explicit Screen(ScreenSpec spec);
    ~Screen() override;

    const ScreenSpec& spec() const { return spec_; }
    engine::SceneId id() const { return id_; }
    // "<screen>.<part>": the names tests look for.
    std::string nameOf(const std::string& part) const;

protected:
    // createScene, before the chrome: a screen whose chrome follows its params (a title, a
    // backdrop) adjusts its spec here.
    virtual void configure(ScreenSpec& spec) {}
    // createScene, after the chrome.
    virtual void build() {}
    // enterScene, once the screen is current.
    virtual void entered() {}
    // exitScene, once the frame has ended what the screen started (save here what it owns).
    virtual void leaving() {}
    // destroyScene, after the frame's ending.
    virtual void destroyed() {}
    // The back button and the back key; by default leave().
    virtual void onBack() { leave(); }

    // To the parent with its effect and time; as an overlay, hides it.
    void leave();
    void moveTo(const Move& move, engine::Params params = {}) const;

    engine::GroupPtr view() const { return view_; }
    // The move's params, read as the screen's own params struct (engine/scene_params.h).
    template <class P>
    P paramsAs() const {
        return engine::fromParams<P>(params_);
    }
    bool isOverlay() const { return depth_ > 0; }
    // A modal overlay lies above this screen.
    bool covered() const;

    // ---- what the screen starts; all of it ends with the screen ----
    engine::Lifetime& life() { return life_; }
    engine::Timer after(engine::TimeMs ms, std::function<void()> fn, int iterations = 1) {
        return life_.timer(ms, std::move(fn), iterations);
    }
    engine::Transition animate(const engine::ObjectPtr& o, engine::TransitionParams p) {
        return life_.to(o, std::move(p));
    }
    engine::Transition animateFrom(const engine::ObjectPtr& o, engine::TransitionParams p) {
        return life_.from(o, std::move(p));
    }
    // Screen-wide listeners, quiet while covered.
    void onTouch(std::function<bool(const engine::TouchEvent&)> fn);
    void onTap(std::function<bool(const engine::TapEvent&)> fn);
    void onKey(std::function<bool(const engine::KeyEvent&)> fn);
    // Shake readings, also while covered.
    void onShake(std::function<void(const engine::AccelerometerEvent&)> fn);
    void onFrame(std::function<void(const engine::FrameEvent&)> fn) {
        life_.onEnterFrame(std::move(fn));
    }

    // ---- parts ----
    // A vertical scroll area in the view, hooked to the desktop mouse wheel when wheelCut is set.
    engine::ScrollViewPtr addScrollView(const ScrollSpec& spec);
    // A form of rows in a scroll area below the header (form.h).
    Form& addForm(const FormSpec& spec);
    Form& form();
    // The chrome, where the spec asked for it.
    engine::ImagePtr headerBar;
    engine::TextPtr titleText;
    BackButtonPtr backButton;
    engine::ImagePtr infoButton;
    engine::GroupPtr deskBackdrop;

private:
    void createScene(engine::SceneEvent& event) final;
    void enterScene(engine::SceneEvent& event) final;
    void exitScene(engine::SceneEvent& event) final;
    void destroyScene(engine::SceneEvent& event) final;
    void buildChrome();
    void registerBackAction();
    void end();

    ScreenSpec spec_;
    engine::SceneId id_;
    engine::GroupPtr view_;
    engine::Params params_;
    int depth_ = 0;
    engine::Lifetime life_;
    std::unique_ptr<Form> form_;
    engine::ScrollView* wheelView_ = nullptr;
    bool leaving_ = false;
};

}  // namespace bj
