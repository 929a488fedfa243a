#pragma once
// A scripted social network in place of the SDK that desktops lack. It records every call and
// answers each one with the event the test scripted, delivered on a later loop turn as the real
// SDK does (never from inside the call).
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/sdk.h"

namespace bj::test {

class ScriptedSocialNetwork : public engine::sdk::SocialNetwork {
public:
    struct Call {
        std::string kind;  // "login", "request", "dialog", "logout", "install"
        std::string what;  // the request's path or the dialog's kind
        std::vector<std::string> permissions;
        std::map<std::string, std::string> params;
    };

    bool ready = true;
    std::optional<engine::sdk::SocialSession> session;
    // The answer to the next login: its phase. A login that succeeds opens `session` with the
    // permissions asked for.
    engine::sdk::SessionPhase loginAnswer = engine::sdk::SessionPhase::LoggedIn;
    // Answers for the next logins, first first; loginAnswer once they are used up.
    std::vector<engine::sdk::SessionPhase> loginAnswers;
    // The network's text with a login event (what a failed login says).
    std::string loginReply;
    // The answer to every request ("me", "me/photos").
    bool meFails = false;
    std::string meReply = R"({"id":"100200300","name":"Ann Social"})";
    bool dialogCompletes = true;
    std::string dialogReply;
    std::vector<Call> calls;

    bool isReady() const override { return ready; }
    const engine::sdk::SocialSession* currentSession() const override {
        return session ? &*session : nullptr;
    }
    void login(const std::string& appId, const std::vector<std::string>& permissions,
               engine::sdk::SocialListener listener) override;
    void request(const std::string& path, const std::string& method,
                 const std::map<std::string, std::string>& params,
                 engine::sdk::SocialListener listener) override;
    void showDialog(const std::string& kind, const std::map<std::string, std::string>& params,
                    engine::sdk::SocialListener listener) override;
    void logout() override;
    void publishInstall() override;

    std::size_t count(const std::string& kind) const;
};

}  // namespace bj::test
