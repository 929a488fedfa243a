// The sharing screen "Spread the word": a post to the social network, a tweet, an e-mail, an SMS
// or invitations to friends, each paid in shop coins up to the sharing cap; leaving after a
// completed share unlocks the sharing achievement.
#include <functional>
#include <string>

#include "app/image_paths.h"
#include "app/names.h"
#include "app/records.h"
#include "app/setting_ids.h"
#include "app/settings.h"
#include "app/texts.h"
#include "common/blocks.h"
#include "common/coins.h"
#include "common/msg_box.h"
#include "common/overlays.h"
#include "common/sharing.h"
#include "common/sound.h"
#include "engine/display.h"
#include "engine/files.h"
#include "engine/native.h"
#include "engine/network.h"
#include "engine/sdk.h"
#include "promotion/promotion.h"
#include "promotion/publish_login.h"
#include "promotion/screens.h"
#include "store/stored_tables.h"

namespace bj {

using namespace engine;

namespace {

// Width and height alike, so the icon images are drawn square.
constexpr double ICON_SIZE = 240;
constexpr double ICONS_BELOW_MIDDLE = 30;
constexpr double ICON_SPACING = 280;
// Used where neither network may be shown and two icons remain: they move 80 units closer to the
// middle than the usual 280.
constexpr double ICON_SPACING_NO_SOCIAL = 200;
// Measured from screenOriginY, the top of the visible screen, while the icon row is placed from
// the middle of the content.
constexpr double INVITE_Y = 150;
const std::string SHARE_PICTURE = "256.png";  // at the root of the maker's site

}  // namespace

Social::Social()
    : Screen(
          {.title = SOCIAL_TITLE,
           .help = HelpLink{.page = "social", .title = SOCIAL_TITLE, .browserOnWindows = false}}) {}

void Social::build() {
    // A rebuilt screen starts without a completed share, so an earlier visit cannot bring the
    // achievement when this one is left.
    shareDone_ = false;
    double y = display::contentCenterY() + ICONS_BELOW_MIDDLE;
    double cx = display::contentCenterX(), w = display::contentWidth();
    if (device.isApple) {
        // Fixed places, an icon that is off leaves its place empty.
        if (!NoFacebook) addIcon("facebook", BUTTON_FACEBOOK, w / 8, y, [this] { facebook(); });
        // The places are the middles of four equal columns: with w = 1000 they are 125, 375, 625
        // and 875.
        if (!NoTwitter) addIcon("twitter", SHARE_TWITTER_ICON, 3 * w / 8, y, [this] { twitter(); });
        addIcon("email", SHARE_EMAIL_ICON, 5 * w / 8, y, [this] { email(); });
        addIcon("sms", SHARE_SMS_ICON, 7 * w / 8, y, [this] { sms(); });
    } else {
        // With both networks off, email goes to cx - 200 and SMS to cx + 200. Otherwise the outer
        // places are cx - 280 and cx + 280, and email keeps the middle.
        double side = NoFacebook && NoTwitter ? ICON_SPACING_NO_SOCIAL : ICON_SPACING;
        if (!NoFacebook) addIcon("facebook", BUTTON_FACEBOOK, cx - side, y, [this] { facebook(); });
        addIcon("email", SHARE_EMAIL_ICON, NoFacebook && NoTwitter ? cx - side : cx, y,
                [this] { email(); });
        addIcon("sms", SHARE_SMS_ICON, cx + side, y, [this] { sms(); });
    }
    if (!NoFacebook) {
        ImagePtr invite = display::newImageRect(view(), SHARE_INVITE_BUTTON, 200, 56);
        invite->x = cx;
        invite->y = display::screenOriginY() + INVITE_Y;
        invite->name = nameOf("invite");
        // The last argument is asked about the press: while something covers the screen the button
        // must not react. The icons of addIcon follow the same rule.
        makePressable(
            invite, [this] { socialPath(SocialMode::Invite); }, Click::Content,
            [this] { return covered(); });
    }
}

void Social::addIcon(const std::string& part, const std::string& image, double x, double y,
                     std::function<void()> onRelease) {
    ImagePtr icon = display::newImageRect(view(), image, ICON_SIZE, ICON_SIZE);
    icon->x = x;
    icon->y = y;
    icon->name = nameOf(part);
    makePressable(icon, std::move(onRelease), Click::Content, [this] { return covered(); });
}

// Tells the user as well as answering, so a caller has nothing to do but return when this is true.
bool Social::offline() const {
    if (isNetworkOn()) return false;
    msgBox(ERROR, NO_NET + "?", OK);
    return true;
}

// The flag is set whatever awardCoins does with the amount, so a share made at the coin cap still
// counts for the achievement given in leaving().
void Social::paid(int coins) {
    awardCoins(coins);
    shareDone_ = true;
}

void Social::facebook() {
    if (offline()) return;
    // The system popup is tried on Apple devices that offer it. Everything else goes through the
    // login and the network's own dialog, which reports back in its own way.
    if (!device.isApple || !native::canShowPopup(POPUP_FACEBOOK)) {
        socialPath(SocialMode::Feed);
        return;
    }
    std::optional<std::string> icon = pathFor(Folder::Resource, LOGO);
    native::PopupOptions options{.message = VKTR + "\n" + SHARE_TEXT,
                                 .url = setting(PRODUCT_PAGE_URL),
                                 .imageFile = icon.value_or("")};
    // The answer comes after this method has returned and uses this, so the callback is tied to
    // the screen's life by the guard.
    native::showPopup(POPUP_FACEBOOK, options, life().guard([this](bool sent) {
        if (sent) paid(SHARE_COINS_SOCIAL);
    }));
}

void Social::twitter() {
    if (offline()) return;
    showLoading("");
    native::PopupOptions options{.message = SHARE_TEXT, .url = setting(PRODUCT_PAGE_URL)};
    // Guarded apart from the popup's callback, which holds no pointer to the screen: the loading
    // layer is removed even when the screen has gone and the payment no longer applies.
    auto pay = life().guard([this] { paid(SHARE_COINS_SOCIAL); });
    bool shown = native::showPopup(POPUP_TWITTER, options, [pay](bool done) {
        removeLoading();
        if (done) pay();
    });
    // A popup that cannot open never answers: the layer must not stay behind.
    if (!shown) removeLoading();
}

void Social::email() {
    if (offline()) return;
    // Only a composer that opened can be shared from: a device without one pays nothing.
    if (!native::showMailComposer("", SHARE_TEXT, VKTR + ": " + setting(PRODUCT_PAGE_URL))) {
        native::showAlert(INFOS, MAIL_NOT_SUPPORTED, {OK});
        return;
    }
    // Paid on opening the composer. Whether the message is then sent is not asked.
    paid(SHARE_COINS_MESSAGE);
}

// Works as email() does: a composer that does not open gives an alert and no coins, one that opens
// is paid at once.
void Social::sms() {
    if (!native::showSmsComposer("", SHARE_TEXT + " " + setting(PRODUCT_PAGE_URL))) {
        native::showAlert(INFOS, SMS_NOT_SUPPORTED, {OK});
        return;
    }
    paid(SHARE_COINS_MESSAGE);
}

void Social::socialPath(SocialMode mode) {
    if (mode == SocialMode::Feed && offline()) return;
    // Stored before the login starts, because the callbacks below read mode_ later to choose the
    // dialog and the proof to look for.
    mode_ = mode;
    showLoading(PLEASE_WAIT, nullptr, true);
    // The layer goes whatever the answers find; the rest only while the screen is shown.
    engine::Lifetime::Watch shown = life().watch();
    // The layer put up above stays through the login and until the dialog answers. Each early
    // return in here therefore has to remove it itself.
    publishLogin([this, shown] {
        if (!shown) {
            removeLoading();
            return;
        }
        sdk::SocialNetwork* sdk = sdk::social();
        if (!sdk) {
            removeLoading();
            return;
        }
        // A finished dialog is not yet a share. A post pays when the response contains "post_id",
        // an invitation when it contains "request"; a completed dialog lacking that word removes
        // the layer and pays nothing.
        auto onDialog = [this, shown](const sdk::SocialEvent& e) {
            if (e.type != sdk::SocialEvent::Type::Dialog) return;
            removeLoading();
            if (!shown || !e.didComplete) return;
            const char* proof = mode_ == SocialMode::Feed ? "post_id" : "request";
            if (e.response.find(proof) != std::string::npos) paid(SHARE_COINS_SOCIAL);
        };
        if (mode_ == SocialMode::Feed) {
            sdk->showDialog("feed",
                            {{"name", VKTR},
                             {"caption", ""},
                             {"description", SHARE_TEXT},
                             {"picture", setting(ORVANE_URL) + SHARE_PICTURE},
                             {"link", setting(PRODUCT_PAGE_URL)}},
                            onDialog);
        } else {
            sdk->showDialog("apprequests",
                            {{"title", SHARE_INVITE_TITLE}, {"message", SHARE_INVITE_MESSAGE}},
                            onDialog);
        }
    });
}

void Social::leaving() {
    // The second test keeps the sound and the message from being repeated on later visits once the
    // achievement is unlocked.
    if (!shareDone_ || achievementUnlocked(SHARE_ACHIEVEMENT)) return;
    // A reference into the table, so filling the value up to its destination changes the entry
    // itself, before updateAchievements() runs.
    AchievementEntry& a = achievements[SHARE_ACHIEVEMENT];
    a.value = a.destination;
    soundEffect(GE_ACHIEVEMENT, Sound.sndAchievementUnlocked);
    msgBox(INFOS, SHARE_ACHIEVEMENT_UNLOCKED + a.name + SHARE_ACHIEVEMENT_UNLOCKED_END, OK,
           {.height = 0.70});
    updateAchievements();
}

}  // namespace bj
