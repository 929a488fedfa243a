/*
 * Queues in-app alerts, and passes addresses and popup requests to the system or to installed
 * hooks. showAlert appends to a queue whose front is the alert on screen; a button press or
 * cancelAlert closes the front and brings up the next. The mail and SMS composers build an address
 * and go through openURL, which filters it before any opener gets it. The queue and hooks are
 * file-wide state that resetNative clears, registered with onShutdown on first use.
 */
#include "engine/native.h"

#include <spawn.h>
#include <sys/wait.h>

#include <deque>

#include "engine/app.h"
#include "engine/display.h"
#include "engine/log.h"
#include "engine/network.h"
#include "engine/widget.h"

extern char** environ;

namespace engine::native {

namespace {

struct PendingAlert {
    std::string title, message;
    std::vector<std::string> buttons;
    std::function<void(int)> onButton;
};
std::deque<PendingAlert> alerts;  // front: the one shown
// Weak, so it does not keep the window alive. Null after closeFront, which the button code reads
// as nothing shown yet.
std::weak_ptr<Window> alertWindow;
UrlOpener opener;
std::shared_ptr<PhonePopups> popups;
std::vector<pid_t> spawned;

void showFront();

bool resetOnShutdown = false;
// The flag keeps this to one registration until resetNative lowers it; the next use then registers
// again.
void forgetAtShutdown() {
    if (resetOnShutdown) return;
    resetOnShutdown = true;
    onShutdown(resetNative);
}

// Does not show the next alert: the caller picks the moment, after the handler for a button press.
void closeFront() {
    if (auto w = alertWindow.lock()) w->close();
    alertWindow.reset();
    if (!alerts.empty()) alerts.pop_front();
}

void showFront() {
    if (alerts.empty()) return;
    const PendingAlert& a = alerts.front();
    // Alerts stand above everything, the message box included, and leave it alone.
    WindowOptions wo;
    wo.name = ALERT_NAME;
    wo.caption = a.title;
    wo.closeButton = false;
    double u = 1.1;
    double w = display::contentWidth() * 0.6;
    TextOptions to;
    to.text = a.message;
    to.width = w - 48 * u;
    to.align = TextAlign::Center;
    const Theme* th = widget::defaultTheme();
    to.font = th ? th->def.font : "";
    to.fontSize = (th ? th->def.widgetFontSize : 24) * u;
    // Measures the wrapped message first, because the window's height depends on it.
    auto probe = std::make_shared<Text>(to);
    double captionH = 30 * u * 1.3 + 18 * u, btnH = 56 * u;
    double h = captionH + probe->height + 48 * u + btnH + 24 * u;
    wo.width = w, wo.height = h;
    wo.x = display::contentCenterX() - w / 2, wo.y = display::contentCenterY() - h / 2;
    wo.scale = 2 * u;
    WindowPtr win = widget::newWindow(wo);
    TextPtr body = display::newText(win->content(), to);
    if (th) body->fill = th->text;
    body->x = w / 2, body->y = captionH + 24 * u + probe->height / 2;
    std::size_t n = std::max<std::size_t>(1, a.buttons.size());
    // With w = 600 and two buttons, bw = (600 - 52.8 - 13.2) / 2 = 267; the second starts at 306.6
    // and ends at 573.6, leaving the same 26.4 margin as on the left.
    double gap = 12 * u, bw = (w - 48 * u - double(n - 1) * gap) / double(n);
    for (std::size_t i = 0; i < a.buttons.size(); ++i) {
        ButtonOptions b;
        b.name = ALERT_NAME + ".button" + std::to_string(i + 1);
        b.caption = a.buttons[i];
        b.width = bw, b.height = btnH;
        b.x = 24 * u + double(i) * (bw + gap), b.y = h - 24 * u - btnH;
        b.scale = 2 * u;
        int number = int(i) + 1;
        b.onRelease = [number](Button&) {
            // Copied out before closeFront pops the entry that owns it.
            auto handler = alerts.empty() ? nullptr : alerts.front().onButton;
            closeFront();
            // The next alert shows also when the handler fails (the loop's guard swallows the
            // error): otherwise every later alert would wait for ever.
            try {
                if (handler) handler(number);
            } catch (...) {
                if (!alertWindow.lock()) showFront();
                throw;
            }
            // A handler that called showAlert on an emptied queue has already put up its window;
            // showing again would double it.
            if (!alertWindow.lock()) showFront();
        };
        widget::newButton(win->content(), b);
    }
    alertWindow = win;
}

bool allowedScheme(const std::string& url) {
    for (const char* s : {"http://", "https://", "mailto:", "sms:"})
        if (url.rfind(s, 0) == 0) return true;
    return false;
}

bool systemOpen(const std::string& url) {
    // The address is one argument of xdg-open: no shell ever sees it.
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ) !=
        0) {
        logMessage("native: cannot run xdg-open");
        return false;
    }
    // xdg-open hands the address over and returns soon; it is reaped later, never waited for.
    spawned.push_back(pid);
    // waitpid gives 0 while a child still runs, so that pid stays; ended or unknown ones are
    // dropped. Reaping happens only here, on a later open.
    std::erase_if(spawned, [](pid_t p) { return waitpid(p, nullptr, WNOHANG) != 0; });
    return true;
}

}  // namespace

void showAlert(const std::string& title, const std::string& message,
               const std::vector<std::string>& buttons, std::function<void(int)> onButton) {
    forgetAtShutdown();
    alerts.push_back({title, message, buttons.empty() ? std::vector<std::string>{"OK"} : buttons,
                      std::move(onButton)});
    // A larger size means another alert is up, and closing that one leads to this.
    if (alerts.size() == 1) showFront();
}

bool isAlertShown() { return !alertWindow.expired() && !alerts.empty(); }

void cancelAlert() {
    if (alerts.empty()) return;
    closeFront();
    showFront();
}

bool openURL(const std::string& url) {
    // Checked before the choice of opener, so a replacement hook gets only filtered addresses too.
    if (!allowedScheme(url) || url.find_first_of("\r\n") != std::string::npos) return false;
    return opener ? opener(url) : systemOpen(url);
}

void setUrlOpener(UrlOpener o) {
    forgetAtShutdown();
    opener = std::move(o);
}

std::string mailtoAddress(const std::string& to, const std::string& subject,
                          const std::string& body) {
    // Encoding keeps a value inside its field: "a&b" as subject becomes "a%26b" and cannot begin
    // another one.
    return "mailto:" + percentEncode(to) + "?subject=" + percentEncode(subject) +
           "&body=" + percentEncode(body);
}

std::string smsAddress(const std::string& number, const std::string& body) {
    return "sms:" + percentEncode(number) + "?body=" + percentEncode(body);
}

bool showMailComposer(const std::string& to, const std::string& subject, const std::string& body) {
    return openURL(mailtoAddress(to, subject, body));
}

bool showSmsComposer(const std::string& number, const std::string& body) {
    return openURL(smsAddress(number, body));
}

void setPhonePopups(std::shared_ptr<PhonePopups> p) {
    forgetAtShutdown();
    popups = std::move(p);
}

bool canShowPopup(const std::string& name) { return popups && popups->canShowPopup(name); }

bool showPopup(const std::string& name, const PopupOptions& options,
               std::function<void(bool)> onDone) {
    // On this path onDone is never called; the false result is the only answer.
    if (!canShowPopup(name)) return false;
    return popups->showPopup(name, options, std::move(onDone));
}

// Leaves the spawned pids alone, so a later systemOpen can still reap them.
void resetNative() {
    alerts.clear();
    alertWindow.reset();
    opener = nullptr;
    popups.reset();
    resetOnShutdown = false;
}

}  // namespace engine::native
