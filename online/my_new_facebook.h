#pragma once
// Module `myNewFacebook`: the social-network login through the platform's social SDK
// (engine::sdk::social()), and the SDK's dialogs. It fills the player's social identity into
// `me` and hands it to the game server's account check (myParse). Desktops have no SDK; there
// the module is never loaded and these calls are not reached.
//
// The module keeps one pending command and one pair of callbacks: a later entry call replaces
// them, and the next SDK event is handled for it.
#include <string>

#include "online/my_parse.h"

namespace bj::myNewFacebook {

// Fetches the player's profile ("me") once logged in. onSuccess is kept but a login goes on
// through the account check; onFail, when given, gets "Login failed.", "error3" or the raw reply.
void getInfo(LoginStep onSuccess, FailStep onFail);
// Logs in where needed (asking for "publish_actions" when a session lacks it), then runs the
// pending command.
void enforceFacebookLogin();
void shareLinkDialog(const std::string& name, const std::string& link,
                     const std::string& description, const std::string& picture);
// An empty title or message becomes INVITE_FRIENDS_TITLE or INVITE_FRIENDS_MESSAGE.
void inviteFriendsDialog(const std::string& title, const std::string& message);
void publishInstall();
// Ends the SDK's session (the logout of a social player).
void logout();

// Forgets the pending command and callbacks (tests, between boots).
void reset();

}  // namespace bj::myNewFacebook
