#pragma once
// What the platform offers outside the display: alerts (drawn in-app, never blocking the loop),
// opening an address in the browser, the mail and SMS composers, and the popups only phones have.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::native {

// An alert with its buttons; onButton gets the pressed button's number, from 1. Alerts shown
// while one is up wait their turn.
void showAlert(const std::string& title, const std::string& message,
               const std::vector<std::string>& buttons,
               std::function<void(int button)> onButton = nullptr);
bool isAlertShown();
// Closes the alert that is up without calling its handler; the next one shows.
void cancelAlert();
// Widget name of the alert window (tests press "<name>.button1").
inline const std::string ALERT_NAME = "nativeAlert";

// Opens an address in the system browser (or mail or SMS program). Only http, https, mailto and
// sms addresses are opened; false for any other. On Linux it runs xdg-open with the address as
// its one argument, never through a shell.
bool openURL(const std::string& url);
// Replaces how addresses are opened (tests record them); an empty hook restores the system's.
using UrlOpener = std::function<bool(const std::string& url)>;
void setUrlOpener(UrlOpener opener);

// mailto:to?subject=...&body=... and sms:number?body=..., every value percent-encoded
// (engine::percentEncode).
std::string mailtoAddress(const std::string& to, const std::string& subject,
                          const std::string& body);
std::string smsAddress(const std::string& number, const std::string& body);
// The composers open those addresses; false when nothing could be opened.
bool showMailComposer(const std::string& to, const std::string& subject, const std::string& body);
bool showSmsComposer(const std::string& number, const std::string& body);

// The popups of phones (app store page, rate, Twitter share, ...). Desktops have none: with no
// provider installed canShowPopup is false and showPopup does nothing.
struct PopupOptions {
    std::string message, url, imageFile;
};
class PhonePopups {
public:
    virtual ~PhonePopups() = default;
    virtual bool canShowPopup(const std::string& name) = 0;
    // onDone(true) when the popup finished its job, false when it was cancelled or failed.
    virtual bool showPopup(const std::string& name, const PopupOptions& options,
                           std::function<void(bool done)> onDone) = 0;
};
void setPhonePopups(std::shared_ptr<PhonePopups> popups);
bool canShowPopup(const std::string& name);
bool showPopup(const std::string& name, const PopupOptions& options,
               std::function<void(bool done)> onDone = nullptr);

// Engine-internal: forgets alerts, hooks and the popup provider.
void resetNative();

}  // namespace engine::native
