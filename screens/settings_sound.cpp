/*
 * Edits the sound settings in place and passes them on to the audio when the screen is left. The
 * rows bind straight to soundSettings; the interface sounds item takes effect at once through its
 * flip handler, while the volumes wait for leaving(). changed() runs after each edit and counts
 * the mute switch towards a coin reward.
 */
#include "app/records.h"
#include "app/texts.h"
#include "common/coins.h"
#include "common/sound.h"
#include "screens/settings_screens.h"
#include "store/stored_tables.h"

namespace bj {

namespace {
// Volumes are stored as the percentage shown, so the binding needs no conversion.
SliderRow volume(std::string name, const std::string& caption, int id) {
    return {.name = std::move(name),
            .caption = caption,
            .value = bind(soundSettings[id]),
            .minimum = 0,
            .maximum = 100,
            .unit = "%"};
}
}  // namespace

SettingsSound::SettingsSound()
    : SettingsScreen({.title = LBL_SOUND_TITLE,
                      .help = {.page = "settingsSound", .title = LBL_SOUND_TITLE},
                      .store = updateSoundSettings,
                      .event = "Change Sound Settings",
                      .fadeBack = 300}) {}

std::vector<SettingsRow> SettingsSound::rows() {
    return {
        SwitchRow{.name = "muteSounds",
                  .caption = LBL_SOUND_MUTE_SOUND,
                  .value = bind(soundSettings[SOUND_MUTE_SOUNDS])},
        SwitchRow{.name = "muteMusic",
                  .caption = LBL_SOUND_MUTE_MUSIC,
                  .value = bind(soundSettings[SOUND_MUTE_MUSIC])},
        volume("volume", LBL_SOUND_VOLUME, SOUND_SOUND_VOLUME),
        volume("musicMenu", LBL_SOUND_MUSIC_MENU, SOUND_MUSIC_VOLUME_INTRO),
        volume("musicGame", LBL_SOUND_MUSIC_GAME, SOUND_MUSIC_VOLUME_IN_GAME),
        CheckListRow{.name = "effects",
                     .caption = LBL_SOUND_GAME_EFFECTS,
                     .mask = bind(soundSettings[SOUND_GAME_EFFECTS]),
                     .items = &settingsList[GAME_EFFECTS],
                     // The interface sounds are the widget channel: it follows the item at once.
                     .onFlip =
                         [](int item) {
                             // The handler serves the whole list, so flips of the other effects
                             // are filtered out here and leave the widget channel alone.
                             if (item == GE_INTERFACE_SOUNDS) setWidgetSounds();
                         }},
    };
}

// The counter moves only when the row name matches, because && skips the increment otherwise:
// muteMusic and the sliders neither add to it nor reset it. It belongs to the screen object, so a
// newly made screen counts from 0.
void SettingsSound::changed(const std::string& row) {
    // The hidden reward: exactly the 26th change of the mute switch in one visit pays.
    if (row == "muteSounds" && ++muteChanges_ == MUTE_CHANGES_REWARDED) {
        awardCoinsHidden(MUTE_REWARD_COINS);
    }
}

void SettingsSound::leaving() {
    // The menu volume is the one to apply, since every settings screen has the main menu as its
    // parent.
    setMusicVolume(SOUND_MUSIC_VOLUME_INTRO);
    setSoundLevel();
}

}  // namespace bj
