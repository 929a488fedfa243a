// The sound services over the real audio engine (SDL's dummy driver) in the whole app booted
// headless on the manual clock: the mute switch, the game-effect switches, the channel levels,
// the music fade, the widget kit's sounds; and the engine's channels, loops, fades and seeks.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "app/names.h"
#include "app/records.h"
#include "app/setting_ids.h"
#include "common/blocks.h"
#include "common/sound.h"
#include "engine/audio.h"
#include "engine/files.h"
#include "engine/timer.h"
#include "engine/widget.h"
#include "start/entry.h"
#include "store/db.h"
#include "support/harness.h"

namespace bj {
namespace {

namespace audio = engine::audio;

class Sounds : public ::testing::Test {
protected:
    void SetUp() override {
        h = std::make_unique<harness::Harness>(harness::HarnessOptions{.start = [] {
            resetAppState();
            startApp();
        }});
        h->settle();
        h->advance(50);
        soundSettings[SOUND_MUTE_SOUNDS] = 0;
        soundSettings[SOUND_SOUND_VOLUME] = 100;
        setAllEffects(true);
        audio::stop();
        audio::clearPlayed();
    }
    void TearDown() override {
        h.reset();
        closeDB();
    }
    static void setAllEffects(bool on) {
        for (SettingsOption& item : settingsList[GAME_EFFECTS]) item.myValue = on;
    }
    // The files played since the last clear, in order.
    static std::vector<std::string> playedFiles() {
        std::vector<std::string> files;
        for (const audio::PlayRecord& r : audio::played()) files.push_back(r.file);
        return files;
    }
    std::unique_ptr<harness::Harness> h;
};

// ---------------------------------------------------------------- the files

// Every sound the Sound record, the widget theme and the crowd name is shipped and decodes.
TEST_F(Sounds, EveryNamedSoundIsShippedAndDecodes) {
    ASSERT_TRUE(audio::isDeviceOpen());
    std::vector<std::string> names = soundFiles();
    for (const std::string& s : engine::widget::theme(THEME_1)->def.sounds) names.push_back(s);
    for (int n = 1; n <= CROWD_CLIPS_COUNT; ++n)
        names.push_back("Crowd" + std::to_string(n) + ".mp3");
    for (const std::string& name : names) {
        engine::SoundHandle sound =
            name == Sound.sndMainMusic ? audio::loadStream(AUDIO_DIR + name) : loadedSound(name);
        ASSERT_TRUE(sound) << name;
        EXPECT_GT(sound->duration(), 0) << name;
    }
}

// Both dealer voices speak the same 42 phrases under the file names the table looks up.
TEST_F(Sounds, BothDealerVoicesHoldTheFortyTwoPhrases) {
    std::set<std::string> expected{
        "welcome.mp3",    "hit.mp3",     "stand.mp3",        "split.mp3",     "surrender.mp3",
        "doubledown.mp3", "charlie.mp3", "placeyourbet.mp3", "blackjack.mp3", "youwon.mp3",
        "dealerwin.mp3",  "bust.mp3",    "push.mp3"};
    for (int n = 2; n <= 21; ++n) expected.insert(std::to_string(n) + ".mp3");
    for (int n = 2; n <= 10; ++n)
        expected.insert(std::to_string(n) + "or" + std::to_string(n + 10) + ".mp3");
    ASSERT_EQ(expected.size(), 42u);
    for (std::string voice : {"dealer/male/", "dealer/female/"}) {
        std::set<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(
                 *engine::pathFor(engine::Folder::Resource, AUDIO_DIR + voice))) {
            found.insert(entry.path().filename().string());
        }
        EXPECT_EQ(found, expected) << voice;
        for (const std::string& file : expected) {
            engine::SoundHandle clip = audio::loadSound(AUDIO_DIR + voice + file);
            ASSERT_TRUE(clip) << voice << file;
            EXPECT_GT(clip->duration(), 100) << voice << file;
        }
    }
}

TEST_F(Sounds, TheWholeAudioFolderStaysSmall) {
    std::uintmax_t bytes = 0;
    auto root = *engine::pathFor(engine::Folder::Resource, "audio");
    for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
        if (e.is_regular_file()) bytes += e.file_size();
    }
    EXPECT_LT(bytes, 3u * 1024 * 1024);
}

// ---------------------------------------------------------------- levels

// Effects at 70 with interface sounds off: every effects channel at 0.7, the widget channel
// silent, the music's channel untouched.
TEST_F(Sounds, SoundLevelSetsEffectsChannelsAndSilencesTheWidgetChannel) {
    audio::setVolume(CNL_MUSIC, 0.4);
    soundSettings[SOUND_SOUND_VOLUME] = 70;
    settingsList[GAME_EFFECTS][GE_INTERFACE_SOUNDS].myValue = false;
    setSoundLevel();
    EXPECT_DOUBLE_EQ(audio::volume(CNL_MUSIC), 0.4);
    for (int ch = 2; ch <= audio::CHANNEL_COUNT; ++ch) {
        EXPECT_DOUBLE_EQ(audio::volume(ch), ch == CNL_WIDGET ? 0 : 0.7) << "channel " << ch;
    }
    // Switched on again, the widget channel alone follows at once.
    settingsList[GAME_EFFECTS][GE_INTERFACE_SOUNDS].myValue = true;
    setWidgetSounds();
    EXPECT_DOUBLE_EQ(audio::volume(CNL_WIDGET), 0.7);
}

// The mute switch keeps the widget channel silent as well, by either call.
TEST_F(Sounds, MuteKeepsTheWidgetChannelSilent) {
    soundSettings[SOUND_SOUND_VOLUME] = 70;
    soundSettings[SOUND_MUTE_SOUNDS] = 1;
    setSoundLevel();
    EXPECT_DOUBLE_EQ(audio::volume(CNL_WIDGET), 0);
    EXPECT_DOUBLE_EQ(audio::volume(CNL_CROWD), 0.7);
    setWidgetSounds();
    EXPECT_DOUBLE_EQ(audio::volume(CNL_WIDGET), 0);
}

// The start-up and the start event reserved the five channels and applied the settings.
TEST_F(Sounds, TheStartReservesTheFiveChannels) {
    EXPECT_EQ(audio::reservedChannels(), CNL_RESERVED_COUNT);
    std::optional<int> channel = playSound(Sound.sndToken);
    ASSERT_TRUE(channel);
    EXPECT_GT(*channel, CNL_WIDGET);
}

// The music fades to 0 over 3000 ms and keeps playing; an id that is no music setting does
// nothing.
TEST_F(Sounds, MusicVolumeFadesOverThreeSecondsAndTheMusicPlaysOn) {
    ASSERT_TRUE(
        playSound(Sound.sndMainMusic, {.channel = CNL_MUSIC, .loops = audio::LOOP_FOREVER}));
    EXPECT_TRUE(audio::played().back().stream);
    audio::setVolume(CNL_MUSIC, 0.8);
    soundSettings[SOUND_MUSIC_VOLUME_IN_GAME] = 0;
    setMusicVolume(SOUND_MUSIC_VOLUME_IN_GAME);
    h->advance(1500);
    EXPECT_NEAR(audio::volume(CNL_MUSIC), 0.4, 0.01);
    h->advance(1500);
    EXPECT_DOUBLE_EQ(audio::volume(CNL_MUSIC), 0);
    h->advance(60000);
    EXPECT_TRUE(audio::isPlaying(CNL_MUSIC));
    soundSettings[SOUND_MUSIC_VOLUME_INTRO] = 50;
    setMusicVolume(SOUND_SOUND_VOLUME);
    h->advance(3000);
    EXPECT_DOUBLE_EQ(audio::volume(CNL_MUSIC), 0);
    setMusicVolume(SOUND_MUSIC_VOLUME_INTRO);
    h->advance(3000);
    EXPECT_DOUBLE_EQ(audio::volume(CNL_MUSIC), 0.5);
}

// ---------------------------------------------------------------- the gates

// Each game-effect switch silences its own effects and no other.
TEST_F(Sounds, EachGameEffectSwitchGatesOnlyItsOwnSounds) {
    for (int off = 1; off <= GE_COUNT; ++off) {
        setAllEffects(true);
        settingsList[GAME_EFFECTS][off].myValue = false;
        for (int effect = 1; effect <= GE_COUNT; ++effect) {
            audio::clearPlayed();
            audio::stop();
            soundEffect(effect, Sound.sndDealCard);
            EXPECT_EQ(audio::played().size(), effect == off ? 0u : 1u)
                << "switch " << off << " off, effect " << effect;
        }
    }
    // An id outside the family is no switch that is on.
    setAllEffects(true);
    audio::clearPlayed();
    soundEffect(GE_COUNT + 1, Sound.sndDealCard);
    soundEffect(0, Sound.sndDealCard);
    EXPECT_TRUE(audio::played().empty());
}

// Mute on: no sound plays by any road, the screen blocks' clicks and the widget kit's included.
TEST_F(Sounds, MuteSilencesEverySoundRoad) {
    engine::ButtonPtr button = engine::widget::newButton(
        nullptr, {.name = "probe", .x = 300, .y = 300, .width = 200, .caption = "Probe"});
    auto everyRoad = [&] {
        std::optional<int> channel = playSound(Sound.sndCamera);
        soundEffect(GE_CARDS, Sound.sndDealCard);
        soundEffectHook(GE_INTERFACE_SOUNDS, Sound.sndClick[2]);
        playSoundHook(Sound.sndClock);
        playSound(loadedSound(Sound.sndError), {.channel = CNL_CROWD});
        h->tap("probe");
        h->settle();
        return channel;
    };
    std::optional<int> channel = everyRoad();
    ASSERT_TRUE(channel);
    std::vector<std::string> heard = playedFiles();
    EXPECT_EQ(heard.size(), 6u);
    EXPECT_EQ(audio::played().back().channel, CNL_WIDGET);
    EXPECT_EQ(heard.back(), AUDIO_DIR + "snd_button.mp3");

    audio::clearPlayed();
    soundSettings[SOUND_MUTE_SOUNDS] = 1;
    EXPECT_FALSE(everyRoad());
    EXPECT_TRUE(audio::played().empty()) << playedFiles().front();
}

// A play keeps the channel's volume and the options it was given.
TEST_F(Sounds, APlayUsesTheChannelAndVolumeItWasGiven) {
    audio::setVolume(CNL_CROWD, 0.25);
    std::optional<int> channel =
        playSound(Sound.sndCrowd, {.channel = CNL_CROWD, .loops = -1, .fadeIn = 2000});
    ASSERT_EQ(channel, CNL_CROWD);
    const audio::PlayRecord& r = audio::played().back();
    EXPECT_EQ(r.file, AUDIO_DIR + Sound.sndCrowd);
    EXPECT_DOUBLE_EQ(r.volume, 0.25);
    EXPECT_EQ(r.loops, -1);
    EXPECT_EQ(r.fadeIn, 2000);
    EXPECT_FALSE(playSound("no-such-sound.mp3"));
}

TEST_F(Sounds, RemovingTheClockTimersCancelsEveryOne) {
    int fired = 0;
    globalClockStash.push_back(engine::timer::performWithDelay(
        1000, [&] { ++fired; }, 0));
    globalClockStash.push_back(engine::timer::performWithDelay(500, [&] { ++fired; }));
    removeGlobalClockTimer();
    h->advance(3000);
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(globalClockStash.empty());
}

// ---------------------------------------------------------------- the engine's channels

class Channels : public Sounds {
protected:
    engine::SoundHandle clip() { return loadedSound(Sound.sndShuffle[1]); }
};

// A play lasts its length times its plays on the app's clock; a busy channel is not free.
TEST_F(Channels, APlayLastsItsLengthTimesItsPlays) {
    engine::SoundHandle s = clip();
    engine::TimeMs d = s->duration();
    ASSERT_GT(d, 100);
    std::optional<int> ch = audio::play(s, {.loops = 2});
    ASSERT_TRUE(ch);
    EXPECT_EQ(*ch, CNL_RESERVED_COUNT + 1);
    EXPECT_EQ(audio::findFreeChannel(), CNL_RESERVED_COUNT + 2);
    h->advance(3 * d - 20);
    EXPECT_TRUE(audio::isPlaying(*ch));
    h->advance(40);
    EXPECT_FALSE(audio::isPlaying(*ch));
    EXPECT_EQ(audio::findFreeChannel(), CNL_RESERVED_COUNT + 1);
}

// An endless loop plays until it is stopped or faded out; the fade-out takes its time.
TEST_F(Channels, AnEndlessLoopEndsOnlyByAStopOrAFadeOut) {
    std::optional<int> ch =
        audio::play(clip(), {.channel = CNL_CROWD, .loops = audio::LOOP_FOREVER});
    ASSERT_EQ(ch, CNL_CROWD);
    h->advance(60000);
    EXPECT_TRUE(audio::isPlaying(CNL_CROWD));
    audio::fadeOut(CNL_CROWD, 1000);
    h->advance(990);
    EXPECT_TRUE(audio::isPlaying(CNL_CROWD));
    h->advance(20);
    EXPECT_FALSE(audio::isPlaying(CNL_CROWD));
    audio::play(clip(), {.channel = CNL_CROWD_RND1, .loops = audio::LOOP_FOREVER});
    audio::stop(CNL_CROWD_RND1);
    EXPECT_FALSE(audio::isPlaying(CNL_CROWD_RND1));
}

// A seek moves a finite play's end with it; an endless one keeps playing.
TEST_F(Channels, ASeekMovesWhereThePlayEnds) {
    engine::SoundHandle s = clip();
    engine::TimeMs d = s->duration();
    std::optional<int> ch = audio::play(s);
    ASSERT_TRUE(ch);
    ASSERT_TRUE(audio::seek(*ch, d - 100));
    h->advance(90);
    EXPECT_TRUE(audio::isPlaying(*ch));
    h->advance(20);
    EXPECT_FALSE(audio::isPlaying(*ch));
    EXPECT_FALSE(audio::seek(*ch, 10));

    audio::play(s, {.channel = CNL_CROWD, .loops = audio::LOOP_FOREVER});
    ASSERT_TRUE(audio::seek(CNL_CROWD, d / 2));
    h->advance(10 * d);
    EXPECT_TRUE(audio::isPlaying(CNL_CROWD));
}

// A seek moves only the position: a fade-in under way goes on rising (the crowd starts at a
// random point while it fades in) and a fade-out under way still ends the play on time.
TEST_F(Channels, ASeekKeepsTheFadesOfThePlay) {
    engine::TimeMs d = clip()->duration();
    ASSERT_TRUE(audio::isDeviceOpen());
    audio::play(clip(), {.channel = CNL_CROWD, .loops = audio::LOOP_FOREVER, .fadeIn = 60000});
    ASSERT_TRUE(audio::seek(CNL_CROWD, d / 2));
    EXPECT_EQ(Mix_FadingChannel(CNL_CROWD - 1), MIX_FADING_IN);

    audio::play(clip(), {.channel = CNL_CROWD_RND1, .loops = audio::LOOP_FOREVER});
    audio::fadeOut(CNL_CROWD_RND1, 1000);
    h->advance(500);
    ASSERT_TRUE(audio::seek(CNL_CROWD_RND1, d / 2));
    EXPECT_EQ(Mix_FadingChannel(CNL_CROWD_RND1 - 1), MIX_FADING_OUT);
    h->advance(490);
    EXPECT_TRUE(audio::isPlaying(CNL_CROWD_RND1));
    h->advance(20);
    EXPECT_FALSE(audio::isPlaying(CNL_CROWD_RND1));

    // A play without a fade-in is not faded by a seek.
    audio::play(clip(), {.channel = CNL_CROWD_RND2, .loops = audio::LOOP_FOREVER});
    ASSERT_TRUE(audio::seek(CNL_CROWD_RND2, d / 2));
    EXPECT_EQ(Mix_FadingChannel(CNL_CROWD_RND2 - 1), MIX_NO_FADING);
}

// With every free channel busy a play without a channel has nowhere to go.
TEST_F(Channels, NoFreeChannelMeansNoPlay) {
    for (int ch = CNL_RESERVED_COUNT + 1; ch <= audio::CHANNEL_COUNT; ++ch) {
        ASSERT_EQ(audio::play(clip(), {.loops = audio::LOOP_FOREVER}), ch);
    }
    EXPECT_FALSE(audio::play(clip()));
    EXPECT_TRUE(audio::play(clip(), {.channel = CNL_CROWD}));
    EXPECT_FALSE(audio::play(clip(), {.channel = audio::CHANNEL_COUNT + 1}));
}

// One stream at a time: a second one ends the first.
TEST_F(Channels, ASecondStreamEndsTheFirst) {
    engine::SoundHandle music = loadedSound(Sound.sndMainMusic);
    ASSERT_TRUE(music->isStream());
    audio::play(music, {.channel = CNL_MUSIC, .loops = audio::LOOP_FOREVER});
    audio::play(music, {.channel = 7, .loops = audio::LOOP_FOREVER});
    EXPECT_FALSE(audio::isPlaying(CNL_MUSIC));
    EXPECT_TRUE(audio::isPlaying(7));
}

}  // namespace
}  // namespace bj
