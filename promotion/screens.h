#pragma once
// The two screens of sharing and promotion, on the screen frame.
#include <functional>
#include <memory>
#include <string>

#include "screens/frame.h"

namespace bj {

// SCENE_SOCIAL: "social.facebook", ".twitter", ".email", ".sms", ".invite".
class Social : public Screen {
public:
    Social();

protected:
    void build() override;
    void leaving() override;

private:
    enum class SocialMode { Feed, Invite };
    void addIcon(const std::string& part, const std::string& image, double x, double y,
                 std::function<void()> onRelease);
    // The message box NO_NET when offline.
    bool offline() const;
    // A completed share: its coins (up to the cap), and the achievement when leaving.
    void paid(int coins);
    void facebook();
    void twitter();
    void email();
    void sms();
    void socialPath(SocialMode mode);

    bool shareDone_ = false;
    SocialMode mode_ = SocialMode::Feed;
};

// SCENE_OTHER_DEVICES: where else the game runs, in wobbling lines and store badges.
class OtherDevices : public Screen {
public:
    OtherDevices();

protected:
    void build() override;
};

}  // namespace bj
