/*
 * Logs the player in twice, first without permissions and then with PUBLISH_ACTIONS, and calls
 * onReady only after both succeeded. A failed or cancelled login removes the loading overlay here.
 * After success the overlay stays, and onReady has to see to it.
 */
#include "promotion/publish_login.h"

#include <string>
#include <vector>

#include "app/records.h"
#include "app/texts.h"
#include "common/overlays.h"
#include "common/utils.h"
#include "engine/log.h"
#include "engine/native.h"
#include "engine/sdk.h"
#include "promotion/promotion.h"

namespace bj {

namespace {

using engine::sdk::SessionPhase;
using engine::sdk::SocialEvent;

// One login; next runs when it succeeded.
void loginThen(const std::vector<std::string>& permissions, std::function<void()> next) {
    engine::sdk::SocialNetwork* sdk = engine::sdk::social();
    if (!sdk) {
        engine::logMessage("no social network to log in to");
        removeLoading();
        return;
    }
    sdk->login(FB_ID, permissions, [next = std::move(next)](const SocialEvent& e) {
        // Events of other types pass through untouched, so they neither continue the chain nor
        // remove the overlay.
        if (e.type != SocialEvent::Type::Session) return;
        switch (e.phase) {
            case SessionPhase::LoggedIn:
                next();
                break;
            case SessionPhase::LoginFailed:
                removeLoading();
                engine::native::showAlert(ERROR, serverText(e.response), {OK});
                break;
            case SessionPhase::LoginCancelled:
                removeLoading();
                break;
        }
    });
}

}  // namespace

void publishLogin(std::function<void()> onReady) {
    // onReady is copied into the second login, since a capture is const in a lambda that is not
    // mutable.
    loginThen({}, [onReady = std::move(onReady)] { loginThen({PUBLISH_ACTIONS}, onReady); });
}

}  // namespace bj
