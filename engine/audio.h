#pragma once
// Sound over SDL_mixer: sounds (decoded whole into memory) and streams (decoded while they play)
// on numbered channels 1..CHANNEL_COUNT. Channels 1..reservedChannels() are reserved: a play
// without a channel takes the first free one above them. Each channel has its own volume (0..1),
// which a play keeps; fades move it over time, fade-outs end what plays.
//
// Whether a channel is playing follows the app's clock: a play lasts its clip's length times its
// loops, so on the manual clock tests see channels start and end exactly as time advances. The
// mixer opens on first use; headless it takes SDL's dummy driver (it plays into nothing) unless
// SDL_AUDIODRIVER names another. Where it cannot open, everything above still holds and nothing
// is heard. Every play is recorded (played()).

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "engine/clock.h"

namespace engine {

// A loaded sound or stream. Loaded once per file and kept for the app's life.
class AudioClip {
public:
    virtual ~AudioClip() = default;
    const std::string& file() const { return file_; }
    bool isStream() const { return stream_; }
    // One play's length; 0 when it could not be decoded (no audio device).
    TimeMs duration() const { return duration_; }

protected:
    AudioClip(std::string file, bool stream) : file_(std::move(file)), stream_(stream) {}
    std::string file_;
    bool stream_ = false;
    TimeMs duration_ = 0;
};
using SoundHandle = std::shared_ptr<AudioClip>;

namespace audio {

constexpr int CHANNEL_COUNT = 32;
constexpr int LOOP_FOREVER = -1;

struct PlayOptions {
    int channel = 0;    // 0: the first free channel above the reserved ones
    int loops = 0;      // plays after the first; LOOP_FOREVER until stopped
    TimeMs fadeIn = 0;  // from silence to the channel's volume
};

// A file of the resource folder ("audio/carddeal.mp3"); the same handle for every call with the
// same file. Null when the file is missing or cannot be decoded.
SoundHandle loadSound(const std::string& file);
SoundHandle loadStream(const std::string& file);

// Plays on the channel of the options or on a free one; the channel, or nothing when the sound
// is null, the channel is out of range or every free channel is busy. A play on a busy channel
// replaces what was playing there. One stream plays at a time: a new one ends the last.
std::optional<int> play(const SoundHandle& sound, const PlayOptions& options = {});

// Each of these returns false for a channel out of range (or not playing, where said); channel 0
// means every channel.
bool stop(int channel = 0);
// Lowers to silence over ms and ends the play.
bool fadeOut(int channel, TimeMs ms);
// Moves a playing channel to position ms of its clip (false when it is not playing).
bool seek(int channel, TimeMs ms);
bool isPlaying(int channel);
// The first free channel above the reserved ones, or nothing.
std::optional<int> findFreeChannel();

// 0..1, clamped; cancels a running volume fade of the channel.
bool setVolume(int channel, double volume);
double volume(int channel);
// Moves the channel's volume to the value over ms (linear); what plays goes on playing.
bool fadeVolume(int channel, double volume, TimeMs ms);
// Whether a volume fade runs: it holds one enter-frame listener of its own until the last ends.
bool isFading();

// Reserves channels 1..n (0 releases them); n is clamped to 0..CHANNEL_COUNT.
void reserveChannels(int n);
int reservedChannels();

// Whether the mixer is open (sounds are heard).
bool isDeviceOpen();

// What was played, oldest first (the last PLAY_HISTORY plays).
struct PlayRecord {
    std::string file;
    int channel = 0;
    double volume = 0;  // the channel's volume when the play started
    int loops = 0;
    TimeMs fadeIn = 0;
    TimeMs time = 0;  // the clock at the play
    bool stream = false;
};
constexpr std::size_t PLAY_HISTORY = 1000;
const std::deque<PlayRecord>& played();
void clearPlayed();

}  // namespace audio
}  // namespace engine
