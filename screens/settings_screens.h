#pragma once
// The dealer, interface, sound and tutor settings screens. Each edits one settings array in place
// (the live settings the table reads) through a table of form rows, and writes the store when it
// is left by its back action, only when a row changed and only the ids that differ. A screen
// declares its rows; SettingsScreen does the rest: the tiled backdrop, the header with the help,
// the scroll hint, and saving on back.

#include <string>
#include <variant>
#include <vector>

#include "screens/form.h"
#include "screens/frame.h"

namespace bj {

// One row of a settings table.
using SettingsRow = std::variant<SwitchRow, SliderRow, PickerRow, CheckListRow>;

struct SettingsSpec {
    std::string title;
    HelpLink help;
    std::function<bool()> store;  // the group's change-only update
    std::string event;            // the analytics event of a save
    engine::TimeMs fadeBack = 250;
};

class SettingsScreen : public Screen {
public:
    explicit SettingsScreen(SettingsSpec spec);

protected:
    // The rows, top-down, bound to the array.
    virtual std::vector<SettingsRow> rows() = 0;
    // After every change of a row's value.
    virtual void changed(const std::string& row) {}

private:
    void build() final;
    void entered() final;
    void onBack() final;

    SettingsSpec settings_;
};

class SettingsDealer : public SettingsScreen {
public:
    SettingsDealer();

protected:
    std::vector<SettingsRow> rows() override;
};

class SettingsInterface : public SettingsScreen {
public:
    SettingsInterface();

protected:
    std::vector<SettingsRow> rows() override;
    // The screen lock follows the keep-screen-on setting, changed or not.
    void leaving() override;
};

class SettingsSound : public SettingsScreen {
public:
    SettingsSound();
    // Changes of the mute switch in one visit that pay the hidden reward, and the reward.
    static constexpr int MUTE_CHANGES_REWARDED = 26;
    static constexpr int MUTE_REWARD_COINS = 1000;

protected:
    std::vector<SettingsRow> rows() override;
    void changed(const std::string& row) override;
    // The volumes and the widget channel reach the audio when the screen is left.
    void leaving() override;

private:
    int muteChanges_ = 0;
};

class SettingsTutor : public SettingsScreen {
public:
    SettingsTutor();

protected:
    std::vector<SettingsRow> rows() override;
    void changed(const std::string& row) override;
};

}  // namespace bj
