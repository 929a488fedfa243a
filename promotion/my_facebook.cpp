// Screenshot posting: a capture of the temporary folder to the player's photos on the social
// network, for shop coins.
#include <optional>
#include <string>

#include "app/names.h"
#include "app/records.h"
#include "app/texts.h"
#include "common/coins.h"
#include "common/msg_box.h"
#include "common/overlays.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/native.h"
#include "engine/sdk.h"
#include "promotion/promotion.h"
#include "promotion/publish_login.h"

namespace bj {

namespace {

// The running post; a new one replaces them.
std::string picName;
int picCoins = 0;

void reward() {
    if (!awardCoins(picCoins)) msgBox(SUCCESS, UPLOADED, OK);
}

// The system share sheet (Apple devices).
void fbPostPicture1() {
    std::optional<std::string> path = engine::pathFor(engine::Folder::Temporary, picName);
    engine::native::PopupOptions options{.imageFile = path.value_or("")};
    bool shown = path && engine::native::showPopup(POPUP_FACEBOOK, options, [](bool sent) {
                     removeLoading();
                     if (sent) reward();
                 });
    if (!shown) removeLoading();
}

// The upload, once the logins went through.
void fbPostPicture2() {
    engine::sdk::SocialNetwork* sdk = engine::sdk::social();
    if (!sdk) {
        removeLoading();
        return;
    }
    sdk->request("me/photos", POST, {{"image", picName}}, [](const engine::sdk::SocialEvent& e) {
        if (e.type != engine::sdk::SocialEvent::Type::Request) return;
        removeLoading();
        // The player waited for it: a failed upload must not look like nothing.
        if (e.isError) {
            msgBox(ERROR, UPLOAD_FAILED, OK);
            return;
        }
        reward();
    });
}

}  // namespace

void facebookPostPicture(const std::string& imageFile, int coins) {
    showLoading(CONNECTING, nullptr, true);
    picName = imageFile;
    picCoins = coins;
    if (device.isApple && engine::native::canShowPopup(POPUP_FACEBOOK)) {
        fbPostPicture1();
        return;
    }
    publishLogin(fbPostPicture2);
}

}  // namespace bj
