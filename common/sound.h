#pragma once
// The sound services. Every effect of the app goes through one of two gates: playSound honours
// the mute switch (SOUND_MUTE_SOUNDS), soundEffect also one of the ten game-effect switches (the
// GE_ check items of settingsList[GAME_EFFECTS]). Both read the switches at every play, so a
// change in the settings holds from the next sound on. The channel volumes follow the sound
// settings only when setSoundLevel, setWidgetSounds or setMusicVolume is called.
//
// Sounds are named as the Sound record names them: a file of AUDIO_DIR ("carddeal.mp3").
#include <optional>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/timer.h"

namespace bj {

using SoundOptions = engine::audio::PlayOptions;

// Start-up: loads every file of Sound (the menu music as a stream) and the widget theme's sounds,
// and sends the widget kit's and the screen blocks' sounds through the gates. The widget kit plays
// on CNL_WIDGET.
void loadSounds();
// Every file the Sound record names, the music included.
std::vector<std::string> soundFiles();
// The loaded sound of a file of AUDIO_DIR; loaded now when start-up did not. Null when there is
// no such file.
engine::SoundHandle loadedSound(const std::string& name);

// True while SOUND_MUTE_SOUNDS is 1.
bool soundsMuted();
// Whether the check item of a GE_ id is on (an unknown id is off).
bool gameEffectOn(int effect);

// Nothing when muted (nor when the sound cannot play); else the channel it plays on.
std::optional<int> playSound(const std::string& sound, const SoundOptions& options = {});
std::optional<int> playSound(const engine::SoundHandle& sound, const SoundOptions& options = {});
// playSound without options, when the effect's switch is on.
void soundEffect(int effect, const std::string& sound);

// Channels 2 and up at the effects volume, CNL_WIDGET silent while interface sounds are off or
// everything is muted; the music's channel is left alone.
void setSoundLevel();
// CNL_WIDGET alone, by the same rule.
void setWidgetSounds();
// Fades CNL_MUSIC over 3000 ms to a music-volume setting (SOUND_MUSIC_VOLUME_INTRO or
// SOUND_MUSIC_VOLUME_IN_GAME); the music keeps playing, also at 0.
void setMusicVolume(int setting);
inline constexpr engine::TimeMs MUSIC_FADE_MS = 3000;

// The clock-tick timers of the challenge screens; removeGlobalClockTimer cancels them all.
extern std::vector<engine::Timer> globalClockStash;
void removeGlobalClockTimer();

}  // namespace bj
