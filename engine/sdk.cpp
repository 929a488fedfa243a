/*
 * Keeps one implementation per SDK in a single static struct that owns a share of each. The
 * getters hand out raw pointers without a share, so fetch them again after an install or
 * uninstallAll(), which may destroy the old object.
 */
#include "engine/sdk.h"

namespace engine::sdk {

namespace {
struct Installed {
    std::shared_ptr<SocialNetwork> social;
    std::shared_ptr<AdNetwork> ads;
    std::shared_ptr<HostedBackend> backend;
    std::shared_ptr<Analytics> analytics;
};

// Built on the first call, so the slots exist even if something installs during static
// initialization.
Installed& installed() {
    static Installed i;
    return i;
}
}  // namespace

SocialNetwork* social() { return installed().social.get(); }
AdNetwork* ads() { return installed().ads.get(); }
HostedBackend* backend() { return installed().backend.get(); }
Analytics* analytics() { return installed().analytics.get(); }

void installSocialNetwork(std::shared_ptr<SocialNetwork> impl) {
    installed().social = std::move(impl);
}
void installAdNetwork(std::shared_ptr<AdNetwork> impl) { installed().ads = std::move(impl); }
void installHostedBackend(std::shared_ptr<HostedBackend> impl) {
    installed().backend = std::move(impl);
}
void installAnalytics(std::shared_ptr<Analytics> impl) { installed().analytics = std::move(impl); }

void uninstallAll() { installed() = {}; }

}  // namespace engine::sdk
