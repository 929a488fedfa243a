/*
 * Keeps the app's loaded sounds in one map by file name and plays them subject to the mute and
 * effect switches. loadSounds fills the map at start-up and routes the widget kit and the screen
 * blocks to the play functions here; a sound asked for by name later comes from the map or is
 * loaded on the spot. A shutdown handler empties the map and the stash of clock timers, so no
 * handle outlives the engine run it came from.
 */
#include "common/sound.h"

#include <map>

#include "app/names.h"
#include "app/records.h"
#include "app/setting_ids.h"
#include "common/blocks.h"
#include "engine/app.h"
#include "engine/widget.h"

namespace bj {

std::vector<engine::Timer> globalClockStash;

namespace {

// The handles by file name; a run of the engine releases them at its shutdown.
std::map<std::string, engine::SoundHandle> loaded;
bool forgetOnShutdown = false;

// The flag keeps repeated calls in one run from adding a second handler. The handler clears it
// again, so the next engine run registers its own.
void forgetAtShutdown() {
    if (forgetOnShutdown) return;
    forgetOnShutdown = true;
    engine::onShutdown([] {
        loaded.clear();
        globalClockStash.clear();
        forgetOnShutdown = false;
    });
}

// The setting is a percentage and the engine takes a fraction: 100 becomes 1.
double effectsVolume() { return soundSettings[SOUND_SOUND_VOLUME] / 100; }

// The widget channel is silent while interface sounds are off, and while everything is muted:
// a muted app must not click either.
double widgetVolume() {
    // The conditional operator binds loosest, so either test alone gives 0.
    return !gameEffectOn(GE_INTERFACE_SOUNDS) || soundsMuted() ? 0 : effectsVolume();
}

}  // namespace

std::vector<std::string> soundFiles() {
    const SoundRecord& s = Sound;
    std::vector<std::string> files{
        s.sndDealCard,     s.sndHeartBit,    s.sndWelcome,   s.sndToVKT,
        s.sndVantor,       s.sndShot,        s.sndBJ_player, s.sndBJ_dealer,
        s.sndBestBankroll, s.sndError,       s.sndMainMusic, s.sndAchievementUnlocked,
        s.sndWaterDrop,    s.sndToken,       s.sndMenu,      s.sndEyes,
        s.sndCrowd,        s.sndCardCollect, s.sndClock,     s.sndCamera};
    for (const std::string& f : s.sndShuffle) files.push_back(f);
    for (const std::string& f : s.sndClick) files.push_back(f);
    return files;
}

// Only a successful load is stored. A file that failed is therefore tried again at the next
// request instead of being remembered as null.
engine::SoundHandle loadedSound(const std::string& name) {
    forgetAtShutdown();
    if (auto it = loaded.find(name); it != loaded.end()) return it->second;
    engine::SoundHandle sound = engine::audio::loadSound(AUDIO_DIR + name);
    if (sound) loaded.emplace(name, sound);
    return sound;
}

void loadSounds() {
    forgetAtShutdown();
    loaded.clear();
    // The music plays as a stream; every other sound is decoded once, here.
    if (engine::SoundHandle music = engine::audio::loadStream(AUDIO_DIR + Sound.sndMainMusic)) {
        loaded.emplace(Sound.sndMainMusic, music);
    }
    // soundFiles names the music too. loadedSound finds the stream entered above and leaves it
    // alone, so the stream must be loaded first; if that failed, this loop tries the music as an
    // ordinary sound.
    for (const std::string& file : soundFiles()) loadedSound(file);
    if (const engine::Theme* theme = engine::widget::theme(THEME_1)) {
        for (const std::string& file : theme->def.sounds) loadedSound(file);
    }
    engine::widget::setSoundHook(
        [](const std::string& file) { playSound(file, {.channel = CNL_WIDGET}); });
    // The lambdas choose the playSound overload that takes a file name and supply its default
    // options.
    setSoundHooks(
        {.soundEffect = [](int effect, const std::string& sound) { soundEffect(effect, sound); },
         .playSound = [](const std::string& sound) { playSound(sound); }});
}

bool soundsMuted() { return soundSettings[SOUND_MUTE_SOUNDS] == 1; }

// A missing GAME_EFFECTS list or an unknown id is ruled out before the indexing and reads as off.
bool gameEffectOn(int effect) {
    auto it = settingsList.find(GAME_EFFECTS);
    return it != settingsList.end() && it->second.contains(effect) && it->second[effect].myValue;
}

std::optional<int> playSound(const engine::SoundHandle& sound, const SoundOptions& options) {
    if (soundsMuted()) return std::nullopt;
    return engine::audio::play(sound, options);
}

// Mute is tested before loadedSound, so a muted call never loads a file.
std::optional<int> playSound(const std::string& sound, const SoundOptions& options) {
    if (soundsMuted()) return std::nullopt;
    return engine::audio::play(loadedSound(sound), options);
}

void soundEffect(int effect, const std::string& sound) {
    if (gameEffectOn(effect)) playSound(sound);
}

void setSoundLevel() {
    // Starts one past the music channel, whose level belongs to setMusicVolume.
    for (int channel = CNL_MUSIC + 1; channel <= engine::audio::CHANNEL_COUNT; ++channel) {
        engine::audio::setVolume(channel, channel == CNL_WIDGET ? widgetVolume() : effectsVolume());
    }
}

void setWidgetSounds() { engine::audio::setVolume(CNL_WIDGET, widgetVolume()); }

void setMusicVolume(int setting) {
    // Any other id would make an unrelated sound setting the music's volume, so it is ignored.
    if (setting != SOUND_MUSIC_VOLUME_INTRO && setting != SOUND_MUSIC_VOLUME_IN_GAME) return;
    engine::audio::fadeVolume(CNL_MUSIC, soundSettings[setting] / 100, MUSIC_FADE_MS);
}

void removeGlobalClockTimer() {
    for (engine::Timer t : globalClockStash) engine::timer::cancel(t);
    globalClockStash.clear();
}

}  // namespace bj
