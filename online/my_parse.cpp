/*
 * Keeps the player's online identity in `me`, sends the account requests and saves the identity to
 * a session file. A social login runs from parseFacebookLogin through the social module to
 * vessaCheckUser and afterCheckUser, which either logs in or creates the account; a custom login
 * starts at vessaLoginUser. Successful logins lead to afterLogin, which saves the session before
 * it chooses a scene. `accountExists` carries the result from vessaCheckUser to afterCheckUser, so
 * the check has to come first.
 */
#include "online/my_parse.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/names.h"
#include "app/records.h"
#include "app/scene_ids.h"
#include "app/setting_ids.h"
#include "app/settings.h"
#include "app/texts.h"
#include "common/msg_box.h"
#include "common/overlays.h"
#include "common/sharing.h"
#include "common/utils.h"
#include "engine/files.h"
#include "engine/native.h"
#include "engine/network.h"
#include "engine/scene.h"
#include "engine/sdk.h"
#include "online/my_new_facebook.h"
#include "online/protocol.h"

namespace bj {
namespace {

constexpr int LOBBY_FADE_MS = 300;
constexpr int CHOOSER_FADE_MS = 300;
constexpr int COUNTRY_BOARD_FADE_MS = 500;

// Stays false until loadOnlineAccounts has run, and parseFacebookLogin does nothing while it is
// false.
bool socialLoaded = false;
// The account-exists flag of the last check, read by afterCheckUser.
bool accountExists = false;

void requestLoading() { showLoading(CONNECTING, nullptr, true); }

// A login that failed at the server leaves nobody half logged in.
void loggedOut() { me = MeRecord{}; }

std::optional<std::string> sessionPath() {
    return engine::pathFor(engine::Folder::Documents, SESSION_FILE);
}

}  // namespace

void loadOnlineAccounts() {
    socialLoaded = !NoFacebook && !device.isWindowsPhone && !device.isDesktop;
}

bool socialLoginLoaded() { return socialLoaded; }

void parseCheckSession(const LoginStep& onLoggedIn, const LoginStep& onNotLoggedIn) {
    const LoginStep& step = me.loggedIn() ? onLoggedIn : onNotLoggedIn;
    if (step) step();
}

bool continueToBoard(AfterLogin actionAfterLogin) {
    switch (actionAfterLogin) {
        case AFTER_LOGIN_BANKROLL_BOARD:
            openLeaderboard(BOARD_BANKROLL, statistics[STATISTICS_HIGHEST_BANKROLL].value);
            return true;
        case AFTER_LOGIN_ACHIEVEMENT_BOARD:
            openLeaderboard(BOARD_ACHIEVEMENTS);
            return true;
        case AFTER_LOGIN_CHALLENGE_BOARD:
            openLeaderboard(BOARD_CHALLENGE);
            return true;
        case AFTER_LOGIN_COUNTRY_BOARD:
            engine::scene::gotoScene(SCENE_LEADERBOARD_COUNTRY, ANIM_FADE, COUNTRY_BOARD_FADE_MS);
            return true;
        default:
            return false;
    }
}

void afterLogin() {
    // Saved before the country test, so a player who quits in the country chooser can still be
    // restored by parseSessionTokenLoad.
    parseSessionTokenSave();
    if (me.country.empty()) {
        engine::scene::gotoScene(SCENE_CHOOSE_COUNTRY, ANIM_FADE, CHOOSER_FADE_MS);
        return;
    }
    // Boards are tried first, then the challenge mode; with any other code the current scene
    // stays.
    if (continueToBoard(Global.actionAfterLogin)) return;
    if (Global.actionAfterLogin == AFTER_LOGIN_CHALLENGE)
        engine::scene::gotoScene(SCENE_CHALLENGE_MODE, ANIM_FADE, LOBBY_FADE_MS);
}

void parseLogout(const LoginStep& then) {
    if (engine::sdk::HostedBackend* backend = engine::sdk::backend()) backend->clearSessionToken();
    // The login method has to be read before `me` is emptied below, or a social session would not
    // be ended.
    if (me.loginMethod == LOGIN_METHOD_SOCIAL) myNewFacebook::logout();
    me = MeRecord{};
    parseSessionTokenDelete();
    if (then) then();
}

void parseSessionTokenSave() {
    std::optional<std::string> path = sessionPath();
    if (!path) return;
    nlohmann::json session = nlohmann::json::object();
    // Empty values are left out of the file, and the loader reads a missing key as empty. A custom
    // player without a country thus gets no "country" and no "fbID" key.
    auto put = [&](const char* key, const std::string& value) {
        if (!value.empty()) session[key] = value;
    };
    put("username", me.username);
    put("id", me.id);
    put("fbID", me.fbID);
    put("country", me.country);
    if (me.loginMethod != 0) session["loginMethod"] = me.loginMethod;
    put("session", me.session);
    // Written beside the file and moved over it, so the session on disk is always whole.
    const std::string part = *path + ".part";
    {
        // The inner block closes the stream before the file is given its permissions and renamed.
        std::ofstream out(part, std::ios::trunc);
        if (!out) return;
        out << session.dump();
        // A failed write ends here, before the rename, so the previous session file stays as it
        // was.
        if (!out.flush()) return;
    }
    std::error_code ignored;
    // It holds the session proof: for the player's account alone.
    std::filesystem::permissions(
        part, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, ignored);
    std::filesystem::rename(part, *path, ignored);
}

void parseSessionTokenLoad() {
    std::optional<std::string> path = sessionPath();
    if (!path) return;
    std::ifstream in(*path);
    if (!in) return;
    std::stringstream text;
    text << in.rdbuf();
    // Broken JSON does not throw but gives a value that is not an object, and the next test then
    // leaves `me` unchanged.
    nlohmann::json session = nlohmann::json::parse(text.str(), nullptr, false);
    if (!session.is_object()) return;
    auto field = [&](const char* key) -> const nlohmann::json* {
        auto it = session.find(key);
        return it == session.end() ? nullptr : &*it;
    };
    std::optional<std::string> username = textValue(field("username"));
    if (!username || trim(*username).empty()) return;  // a nameless session logs nobody in
    me.username = *username;
    me.id = textValue(field("id")).value_or("");
    const nlohmann::json* fbID = field("fbID");
    me.fbID = fbID && fbID->is_string() ? fbID->get<std::string>() : "";
    const nlohmann::json* country = field("country");
    // Absent, null and "" all mean that no country was chosen, which keeps me.country empty and
    // lets afterLogin open the chooser. Anything else goes through knownCountry and is kept as the
    // text of a number.
    bool noCountry = !country || country->is_null() ||
                     (country->is_string() && country->get<std::string>().empty());
    me.country = noCountry ? "" : std::to_string(knownCountry(country));
    std::optional<double> method = numberValue(field("loginMethod"));
    // Compared as a double before the cast, so a fraction is not cut down to a valid code. An
    // unknown value becomes 0, which parseSessionTokenSave leaves out of the file.
    me.loginMethod = method && (*method == LOGIN_METHOD_CUSTOM || *method == LOGIN_METHOD_SOCIAL)
                         ? static_cast<int>(*method)
                         : 0;
    const nlohmann::json* proof = field("session");
    me.session = proof && proof->is_string() ? proof->get<std::string>() : "";
}

void parseSessionTokenDelete() {
    std::optional<std::string> path = sessionPath();
    if (!path) return;
    // A file that does not exist is no error for remove, so a logout without a saved session
    // passes quietly.
    std::error_code ignored;
    std::filesystem::remove(*path, ignored);
}

void parseInit() {
    engine::sdk::HostedBackend* backend = engine::sdk::backend();
    if (!backend) return;
    backend->init(setting(PARSE_APP_ID), setting(PARSE_REST_KEY));
    backend->showStatus(false);
}

void parseFacebookLogin(LoginStep onSuccess, FailStep onFail) {
    if (!socialLoaded) return;
    myNewFacebook::getInfo(std::move(onSuccess), std::move(onFail));
}

void vessaCheckUser(const std::string& id, LoginStep then) {
    accountExists = true;
    if (!engine::isNetworkOn()) return;
    requestLoading();
    postToServer(wire::CheckUser{.id = id}, [then = std::move(then)](const ServerReply& reply) {
        removeLoading();
        if (reply.form == ReplyForm::TransportError) {
            alert(ALERT_E21, SERVER_ERROR);
            // The social module filled `me` before this check, and a set user name counts as
            // logged in, so a failure has to empty it again.
            loggedOut();
            return;
        }
        CheckUserReply account = readCheckUserReply(reply.text);
        // An account that exists must come with its id, which is dereferenced below; an answer
        // without one counts as malformed.
        if (account.exists && !account.id) {
            alert(ALERT_E22, SERVER_ERROR);
            loggedOut();
            return;
        }
        accountExists = account.exists;
        if (account.exists && me.loginMethod == LOGIN_METHOD_SOCIAL) {
            // The server's id replaces the social one: with social id "42" and account id "7",
            // me.id becomes "7" while me.fbID stays "42".
            me.id = *account.id;
            me.session = reply.session;
        }
        if (then) then();
    });
}

void afterCheckUser() {
    // Depends on the flag from the last vessaCheckUser reply, so it belongs in that call's `then`.
    if (accountExists) {
        afterLogin();
        return;
    }
    // The social-network id serves as the player id, the social id and the password.
    vessaCreateUser(me.fbID, me.username, me.fbID, "", me.fbID, afterCreateOK, afterCreateNotOK,
                    loggedOut);
}

void vessaCreateUser(const std::string& id, const std::string& name, const std::string& fbID,
                     const std::string& country, const std::string& pwd, LoginStep onOK,
                     FailStep onFail, LoginStep onError) {
    if (!engine::isNetworkOn()) return;
    requestLoading();
    // The handler copies id, name and fbID. They may be references into `me`, as in
    // afterCheckUser, and `me` can change before the reply arrives.
    postToServer(wire::CreateUser{.id = id,
                                  .player1 = name,
                                  .country = valueOrNull(country),
                                  .fbID = valueOrNull(fbID),
                                  .pwd = pwd},
                 [id, name, fbID, onOK = std::move(onOK), onFail = std::move(onFail),
                  onError = std::move(onError)](const ServerReply& reply) {
                     removeLoading();
                     if (reply.form == ReplyForm::Ok) {
                         // `me` takes the new account only on "OK"; the login method and the
                         // country are not touched here.
                         me.id = id;
                         me.username = name;
                         me.fbID = fbID;
                         me.session = reply.session;
                         if (onOK) onOK();
                         return;
                     }
                     // Only "e2" means a taken name and goes to onFail without a server alert.
                     // Another code, say "e5", shows ALERT_E22 and goes to onError.
                     if (reply.form == ReplyForm::ErrorCode && reply.code == "e2") {
                         if (onFail) onFail(USERNAME_TAKEN);
                         return;
                     }
                     alert(reply.form == ReplyForm::TransportError ? ALERT_E21 : ALERT_E22,
                           SERVER_ERROR);
                     if (onError) onError();
                 });
}

void afterCreateOK() {
    // Set before afterLogin, which reads it. If the country chooser comes first, the route stays
    // in Global.
    Global.actionAfterLogin = AFTER_LOGIN_CHALLENGE;
    afterLogin();
}

// The taken-name message is not shown; a general one replaces it. `me` is then emptied because the
// social module had filled it before the account was created.
void afterCreateNotOK(const std::string&) {
    alert(ERROR, PLEASE_TRY_AGAIN);
    loggedOut();
}

// Leaves me.loginMethod to the caller, which has to set it in onOK before afterLogin, as
// Login::logIn does.
void vessaLoginUser(const std::string& name, const std::string& pwd, LoginStep onOK,
                    FailStep onFail) {
    if (!engine::isNetworkOn()) return;
    requestLoading();
    postToServer(wire::LoginUser{.player1 = name, .pwd = pwd},
                 [onOK = std::move(onOK), onFail = std::move(onFail)](const ServerReply& reply) {
                     removeLoading();
                     if (reply.form == ReplyForm::TransportError) {
                         alert(ALERT_E21, SERVER_ERROR);
                         if (onFail) onFail(LOGIN_INCORRECT);
                         return;
                     }
                     LoginReply login = readLoginReply(reply);
                     // No return here: an unreadable answer without a row gets this alert and then
                     // onFail as well, while a plain mismatch gets onFail alone.
                     if (!login.readable) alert(ALERT_E21, SERVER_ERROR);
                     if (!login.row) {
                         if (onFail) onFail(LOGIN_INCORRECT);
                         return;
                     }
                     me.username = login.row->username;
                     me.id = login.row->id;
                     // A row without a country gives "", the value that sends afterLogin to the
                     // country chooser.
                     me.country = login.row->country ? std::to_string(*login.row->country) : "";
                     me.session = reply.session;
                     if (onOK) onOK();
                 });
}

void vessaUpdatePlayerCountry(const std::string& id, const std::string& name,
                              const std::string& fbID, const std::string& country, LoginStep then) {
    if (!engine::isNetworkOn()) return;
    requestLoading();
    postToServer(wire::UpdateCountry{.id = id,
                                     .player1 = name,
                                     .country = valueOrNull(country),
                                     .fbID = valueOrNull(fbID),
                                     .os = std::to_string(osCode())},
                 [then = std::move(then)](const ServerReply& reply) {
                     removeLoading();
                     // A failed update is reported but does not stop `then`. The country is not
                     // written to `me` here, which leaves that to the caller.
                     if (reply.form != ReplyForm::Ok) alert(ALERT_E21, SERVER_ERROR);
                     if (then) then();
                 });
}

// Clears the result of the last check only; socialLoaded keeps its value until loadOnlineAccounts
// sets it again.
void resetMyParse() { accountExists = false; }

}  // namespace bj
