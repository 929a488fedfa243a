#include "common/msg_box.h"

#include "app/names.h"
#include "app/records.h"
#include "app/setting_ids.h"
#include "app/texts.h"
#include "common/blocks.h"
#include "common/overlays.h"
#include "engine/app.h"
#include "engine/display.h"
#include "engine/native.h"
#include "engine/timer.h"
#include "engine/widget.h"

namespace bj {

void alert(const std::string& title, const std::string& text) {
    engine::native::showAlert(title, text, {OK});
}

bool porukaGore = false;

namespace {
// The tail that clears porukaGore after a close. A box opened meanwhile cancels it, so the flag
// stays set while any box is up.
engine::Timer porukaTail;
bool resetOnShutdown = false;

void show(const std::string& title, const std::string& text, std::function<void(int)> onAnswer,
          bool okOnly, MsgBoxSize size) {
    if (engine::WidgetPtr open = engine::widget::find(MSGBOX)) {
        open->removeSelf();
        removeLoading();
    }
    if (porukaTail) engine::timer::cancel(porukaTail);
    porukaTail = {};
    porukaGore = true;
    if (!resetOnShutdown) {
        // The tail timer belongs to one run of the engine.
        resetOnShutdown = true;
        engine::onShutdown(resetMsgBox);
    }
    engine::ConfirmOptions o;
    o.name = MSGBOX;
    o.theme = THEME_1;
    o.title = title;
    o.text = text;
    o.scale = 2.5;
    ScreenRect screen = fullScreen();
    o.width = size.width * screen.width;
    o.height = size.height * screen.height;
    if (size.centreX != 0.5) o.centreX = screen.x + (size.centreX - 0.5) * screen.width;
    if (okOnly)
        o.buttons = {{OK, 0}};
    else
        o.buttons = {{"Yes", engine::icon::YES}, {"No", engine::icon::NO}};
    o.onPress = [onAnswer](int button) {
        soundEffectHook(GE_INTERFACE_SOUNDS, Sound.sndClick[4]);
        closeConfirm();
        if (onAnswer) onAnswer(button);
    };
    engine::widget::showConfirm(o);
}
}  // namespace

void msgBox(const std::string& title, const std::string& text, const std::string& ok,
            MsgBoxSize size) {
    (void)ok;  // the OK text constant: one button that only closes the box
    show(title, text, nullptr, true, size);
}

void msgBox(const std::string& title, const std::string& text, std::function<void(int)> onAnswer,
            MsgBoxSize size) {
    show(title, text, std::move(onAnswer), false, size);
}

void closeConfirm() {
    Global.captured = false;
    // A tail already running was started by the close of the last box: it keeps its time.
    if (porukaGore && !engine::timer::isActive(porukaTail)) {
        porukaTail = engine::timer::performWithDelay(500, [] {
            porukaGore = false;
            porukaTail = {};
        });
    }
    if (engine::WidgetPtr open = engine::widget::find(MSGBOX)) open->removeSelf();
}

bool isMsgBoxOpen() { return engine::widget::find(MSGBOX) != nullptr; }

void resetMsgBox() {
    porukaGore = false;
    porukaTail = {};
    resetOnShutdown = false;
}

}  // namespace bj
