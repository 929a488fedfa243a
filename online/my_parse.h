#pragma once
// Module `myParse`: who is logged in for online play (`me`), the saved session lq_st.txt, the
// step every successful login ends in (`afterLogin`, routed by Global.actionAfterLogin), the
// logout, and the four account requests to the game server: check a social account, create an
// account, log in with a user name and password digest, store the country.
//
// Logged in means exactly that me.username is set. A login, an account creation or a social
// account check that the server answers with a session proof keeps it in me.session and in the
// saved session; a server that gives none leaves it empty. The logout drops it. A login that fails
// at the server never leaves a half-filled `me` behind: the player is logged out again and no
// session is written. The account requests belong to no screen: the login they make goes on to
// the next screen whatever screen asked for it.
#include <functional>
#include <string>

#include "app/colors.h"
#include "app/image_paths.h"
#include "app/names.h"
#include "app/scene_ids.h"
#include "app/setting_ids.h"

namespace bj {

using LoginStep = std::function<void()>;
// Given the message for the player; an empty message means the failure was already reported
// (by the request's own alert) and the caller only restores its screen.
using FailStep = std::function<void(const std::string& message)>;

// Module load at start-up: the social login exists where the social network is switched on and
// the device is neither a desktop nor a Windows Phone.
void loadOnlineAccounts();
bool socialLoginLoaded();

// onLoggedIn when me.username is set, else onNotLoggedIn. Sends nothing.
void parseCheckSession(const LoginStep& onLoggedIn, const LoginStep& onNotLoggedIn);
// Saves the session, then: the country chooser when me has no country, else the route of
// Global.actionAfterLogin.
void afterLogin();
// The board routes shared by afterLogin and the country chooser (codes 2, 3, 4 and 7); false
// for any other code, which the caller routes itself.
bool continueToBoard(AfterLogin actionAfterLogin);

// Local only (works offline): the backend's token and the social session end, `me` is emptied,
// the session file is deleted; then follows.
void parseLogout(const LoginStep& then);

void parseSessionTokenSave();
// Restores `me` from lq_st.txt. A missing or unreadable file, or one without a user name,
// changes nothing; a country that is not in the country table is read as 197.
void parseSessionTokenLoad();
void parseSessionTokenDelete();

// Starts the hosted backend's client with its settings and turns its status display off.
void parseInit();

// A social-network login: the social module logs in and fills `me`, then the game server is
// asked for the account (vessaCheckUser with afterCheckUser).
void parseFacebookLogin(LoginStep onSuccess, FailStep onFail);

// Asks whether a game-server account exists for a social-network id; then follows every reply
// that leaves the player logged in. A transport error or a malformed answer alerts and logs the
// player out instead.
void vessaCheckUser(const std::string& id, LoginStep then);
void afterCheckUser();

// Creates an account; an empty country or social id is absent and goes as "NULL". "OK": `me` takes
// the id, the name and the social id given (none for a custom account), then onOK; a taken name:
// onFail with USERNAME_TAKEN; a transport error or any other answer: its alert, then onError
// when given.
void vessaCreateUser(const std::string& id, const std::string& name, const std::string& fbID,
                     const std::string& country, const std::string& pwd, LoginStep onOK,
                     FailStep onFail, LoginStep onError = nullptr);
void afterCreateOK();
void afterCreateNotOK(const std::string& message);

// Custom login with the password digest. A match fills me.username, me.id and me.country and
// calls onOK once; no match, an unreadable answer or a transport error calls onFail with
// LOGIN_INCORRECT (the last two after the server-error alert).
void vessaLoginUser(const std::string& name, const std::string& pwd, LoginStep onOK,
                    FailStep onFail);

// Stores the country and the platform code on the server (an empty country or social id goes
// as "NULL"); then follows every reply.
void vessaUpdatePlayerCountry(const std::string& id, const std::string& name,
                              const std::string& fbID, const std::string& country, LoginStep then);

// Forgets the module's request state (tests, between boots).
void resetMyParse();

}  // namespace bj
