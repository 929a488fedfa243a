/*
 * Runs social-SDK commands for the login and the dialogs, with one command pending at a time. An
 * entry call such as getInfo or shareLinkDialog stores its command and arguments in the shared
 * `state`, then enforceFacebookLogin looks for a session with the needed permission. runPending
 * sends the command, at once or when the listener hears of a login. A profile reply fills `me` and
 * goes on to vessaCheckUser, which continues the login.
 */
#include "online/my_new_facebook.h"

#include <algorithm>
#include <map>

#include <nlohmann/json.hpp>

#include "app/names.h"
#include "app/records.h"
#include "app/setting_ids.h"
#include "app/texts.h"
#include "common/overlays.h"
#include "engine/native.h"
#include "engine/sdk.h"
#include "online/protocol.h"

namespace bj::myNewFacebook {
namespace {

using engine::sdk::SocialEvent;

const std::string PUBLISH_ACTIONS = "publish_actions";
const std::string PROFILE_ERROR = "error3";
const std::string REQUEST_ERROR = "error!";

enum class Command { Profile, LinkDialog, InviteDialog, InstallReport };

// Held between calls because the SDK answers through the listener, whose event does not say which
// command it belongs to; `pending` tells.
struct State {
    Command pending = Command::Profile;
    LoginStep onSuccess;  // kept, never called: a login goes on through the account check
    FailStep onFail;
    std::map<std::string, std::string> link;  // name, link, description, picture
    std::string inviteTitle, inviteMessage;
};
State state;

void fail(const std::string& message) {
    if (state.onFail) state.onFail(message);
}

void onProfile(const std::string& response) {
    // With exceptions off, broken JSON gives a value that is not an object, so no id is found and
    // the raw reply goes to fail.
    nlohmann::json profile = nlohmann::json::parse(response, nullptr, false);
    const nlohmann::json* idField = nullptr;
    if (profile.is_object() && profile.contains("id")) idField = &profile["id"];
    std::optional<std::string> id = textValue(idField);
    if (!id || id->empty()) {
        fail(response);
        return;
    }
    const nlohmann::json* nameField = profile.contains("name") ? &profile["name"] : nullptr;
    std::optional<std::string> name = textValue(nameField);
    me.id = *id;
    me.fbID = *id;
    // A set user name is what counts as logged in, so the id stands in for a missing name: id "42"
    // without a name gives username "42".
    me.username = name && !name->empty() ? *name : *id;
    // Set before the account check, whose reply handler takes over the server's id and session
    // only for a social login.
    me.loginMethod = LOGIN_METHOD_SOCIAL;
    vessaCheckUser(*id, afterCheckUser);
}

// Declared ahead because runPending passes the listener to the SDK and the listener calls
// runPending.
void listener(const SocialEvent& event);

void runPending() {
    engine::sdk::SocialNetwork* sdk = engine::sdk::social();
    if (!sdk) return;
    switch (state.pending) {
        case Command::Profile:
            sdk->request("me", GET, {}, listener);
            break;
        case Command::LinkDialog:
            sdk->showDialog("link", state.link, listener);
            break;
        case Command::InviteDialog:
            sdk->showDialog(
                "requests",
                {{"title", state.inviteTitle.empty() ? INVITE_FRIENDS_TITLE : state.inviteTitle},
                 {"message",
                  state.inviteMessage.empty() ? INVITE_FRIENDS_MESSAGE : state.inviteMessage}},
                listener);
            break;
        // publishInstall has already sent the report itself, so a login event that arrives now has
        // nothing to run.
        case Command::InstallReport:
            break;
    }
}

void listener(const SocialEvent& event) {
    switch (event.type) {
        case SocialEvent::Type::Session:
            switch (event.phase) {
                // Permissions are not looked at again here, so a player who declines
                // publish_actions is not sent round another login.
                case engine::sdk::SessionPhase::LoggedIn:
                    runPending();
                    break;
                case engine::sdk::SessionPhase::LoginFailed:
                    fail(LOGIN_FAILED);
                    break;
                case engine::sdk::SessionPhase::LoginCancelled:
                    removeLoading();
                    break;
            }
            break;
        case SocialEvent::Type::Request:
            if (event.isError) {
                fail(state.pending == Command::Profile ? PROFILE_ERROR : REQUEST_ERROR);
            } else if (state.pending == Command::Profile) {
                onProfile(event.response);
            }
            break;
        case SocialEvent::Type::Dialog:
            removeLoading();
            break;
    }
}

}  // namespace

void getInfo(LoginStep onSuccess, FailStep onFail) {
    state.onSuccess = std::move(onSuccess);
    state.onFail = std::move(onFail);
    // The command must be stored before enforceFacebookLogin, which runs it at once when the
    // session already has the permission.
    state.pending = Command::Profile;
    enforceFacebookLogin();
}

void enforceFacebookLogin() {
    engine::sdk::SocialNetwork* sdk = engine::sdk::social();
    if (!sdk || !sdk->isReady()) {
        engine::native::showAlert(FACEBOOK_ERROR, NOT_ACTIVE_YET, {OK});
        return;
    }
    const engine::sdk::SocialSession* session = sdk->currentSession();
    if (!session) {
        sdk->login(FB_ID, {}, listener);
        return;
    }
    const auto& granted = session->permissions;
    // A session that grants only "email", say, logs in again to ask for the missing permission,
    // and the command waits for the listener.
    if (std::find(granted.begin(), granted.end(), PUBLISH_ACTIONS) == granted.end()) {
        sdk->login(FB_ID, {PUBLISH_ACTIONS}, listener);
        return;
    }
    runPending();
}

void shareLinkDialog(const std::string& name, const std::string& link,
                     const std::string& description, const std::string& picture) {
    state.pending = Command::LinkDialog;
    state.link = {
        {"name", name}, {"link", link}, {"description", description}, {"picture", picture}};
    enforceFacebookLogin();
}

void inviteFriendsDialog(const std::string& title, const std::string& message) {
    state.pending = Command::InviteDialog;
    state.inviteTitle = title;
    state.inviteMessage = message;
    enforceFacebookLogin();
}

void publishInstall() {
    state.pending = Command::InstallReport;
    if (engine::sdk::SocialNetwork* sdk = engine::sdk::social()) sdk->publishInstall();
}

void logout() {
    if (engine::sdk::SocialNetwork* sdk = engine::sdk::social()) sdk->logout();
}

void reset() { state = State{}; }

}  // namespace bj::myNewFacebook
