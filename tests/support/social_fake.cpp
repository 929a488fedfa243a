/*
 * Plays the network's side of login, request and dialog calls from fields that a test sets
 * beforehand. Each of the three logs the call, builds an event from the fields as they stand at
 * that moment, and hands it to the runtime to deliver later. A successful login also opens the
 * session, which logout clears. Logout and install calls are logged but send no event.
 */
#include "support/social_fake.h"

#include <algorithm>

#include "engine/runtime.h"

namespace bj::test {
namespace {

using engine::sdk::SocialEvent;

// The closure owns the listener and a copy of the event, so both outlive the call that made them;
// an empty listener is skipped.
void later(engine::sdk::SocialListener listener, SocialEvent event) {
    engine::runtime::defer([listener = std::move(listener), event] {
        if (listener) listener(event);
    });
}

}  // namespace

void ScriptedSocialNetwork::login(const std::string&, const std::vector<std::string>& permissions,
                                  engine::sdk::SocialListener listener) {
    calls.push_back({"login", "", permissions, {}});
    engine::sdk::SessionPhase answer = loginAnswer;
    // With one queued answer, the first login uses it up and the second falls back to loginAnswer.
    if (!loginAnswers.empty()) {
        answer = loginAnswers.front();
        loginAnswers.erase(loginAnswers.begin());
    }
    // The session opens before the event is deferred, so it is in place ahead of the listener. Any
    // other phase leaves an earlier session as it was.
    if (answer == engine::sdk::SessionPhase::LoggedIn)
        session = engine::sdk::SocialSession{"100200300", permissions};
    SocialEvent event;
    event.type = SocialEvent::Type::Session;
    event.phase = answer;
    event.response = loginReply;
    later(std::move(listener), event);
}

void ScriptedSocialNetwork::request(const std::string& path, const std::string&,
                                    const std::map<std::string, std::string>& params,
                                    engine::sdk::SocialListener listener) {
    calls.push_back({"request", path, {}, params});
    SocialEvent event;
    event.type = SocialEvent::Type::Request;
    event.isError = meFails;
    event.response = meFails ? "" : meReply;
    later(std::move(listener), event);
}

void ScriptedSocialNetwork::showDialog(const std::string& kind,
                                       const std::map<std::string, std::string>& params,
                                       engine::sdk::SocialListener listener) {
    calls.push_back({"dialog", kind, {}, params});
    SocialEvent event;
    event.type = SocialEvent::Type::Dialog;
    event.didComplete = dialogCompletes;
    event.response = dialogReply;
    later(std::move(listener), event);
}

void ScriptedSocialNetwork::logout() {
    calls.push_back({"logout", "", {}, {}});
    // Pointers from currentSession() point into this optional, so they must not be used after a
    // logout.
    session.reset();
}

void ScriptedSocialNetwork::publishInstall() { calls.push_back({"install", "", {}, {}}); }

std::size_t ScriptedSocialNetwork::count(const std::string& kind) const {
    return static_cast<std::size_t>(
        std::count_if(calls.begin(), calls.end(), [&](const Call& c) { return c.kind == kind; }));
}

}  // namespace bj::test
