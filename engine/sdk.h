#pragma once
// Interfaces of the outside SDKs the app talks to: the social network, the ad
// network, the hosted backend and the analytics client. No such SDK exists on
// this machine: a desktop runs without them (the app switches those features
// off there) and sdk::social() and friends return null until someone installs
// an implementation. Tests install scripted fakes of the same interfaces.
//
// Every event arrives later, on the loop thread, through the listener the
// caller passed; an implementation never calls back from inside the request.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine::sdk {

// ---------------------------------------------------------------- social network
struct SocialSession {
    std::string userId;
    std::vector<std::string> permissions;
};

enum class SessionPhase { LoggedIn, LoginFailed, LoginCancelled };

struct SocialEvent {
    enum class Type { Session, Request, Dialog } type = Type::Session;
    SessionPhase phase = SessionPhase::LoggedIn;  // session events
    bool isError = false;                         // request events
    bool didComplete = false;                     // dialog events
    std::string response;
};
using SocialListener = std::function<void(const SocialEvent&)>;

class SocialNetwork {
public:
    virtual ~SocialNetwork() = default;
    virtual bool isReady() const = 0;
    // Null when nobody is logged in.
    virtual const SocialSession* currentSession() const = 0;
    // Exactly one session event per attempt.
    virtual void login(const std::string& appId, const std::vector<std::string>& permissions,
                       SocialListener listener) = 0;
    // method "GET" or "POST"; a parameter named "image" names a file in the temporary folder.
    virtual void request(const std::string& path, const std::string& method,
                         const std::map<std::string, std::string>& params,
                         SocialListener listener) = 0;
    virtual void showDialog(const std::string& kind,
                            const std::map<std::string, std::string>& params,
                            SocialListener listener) = 0;
    virtual void logout() = 0;
    virtual void publishInstall() = 0;
};

// ---------------------------------------------------------------- ad network
struct AdEvent {
    std::string phase;   // "init", "loaded", "displayed", "closed", ...
    std::string adType;  // "banner" or "interstitial"
    bool isError = false;
};
using AdListener = std::function<void(const AdEvent&)>;

class AdNetwork {
public:
    virtual ~AdNetwork() = default;
    // One "init" event once the network is ready.
    virtual void init(const std::string& appId, AdListener listener) = 0;
    virtual void load(const std::string& adType, const std::string& adUnitId) = 0;
    virtual void show(const std::string& adType) = 0;
    virtual void hide() = 0;
    virtual bool isLoaded(const std::string& adType) const = 0;
    // The banner's height in content units.
    virtual double height() const = 0;
};

// ---------------------------------------------------------------- hosted backend
class HostedBackend {
public:
    virtual ~HostedBackend() = default;
    virtual void init(const std::string& appId, const std::string& restKey) = 0;
    virtual void showStatus(bool on) = 0;
    virtual void clearSessionToken() = 0;
};

// ---------------------------------------------------------------- analytics
class Analytics {
public:
    virtual ~Analytics() = default;
    virtual void init(const std::string& appKey) = 0;
    virtual void logEvent(const std::string& name) = 0;
};

// The installed implementations, or null where none exists (every desktop).
SocialNetwork* social();
AdNetwork* ads();
HostedBackend* backend();
Analytics* analytics();

// Installs (or, with null, removes) an implementation.
void installSocialNetwork(std::shared_ptr<SocialNetwork> impl);
void installAdNetwork(std::shared_ptr<AdNetwork> impl);
void installHostedBackend(std::shared_ptr<HostedBackend> impl);
void installAnalytics(std::shared_ptr<Analytics> impl);
// Removes every implementation (tests, between boots).
void uninstallAll();

}  // namespace engine::sdk
