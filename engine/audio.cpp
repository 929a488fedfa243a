#include "engine/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <vector>

#include "engine/app.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/runtime.h"

namespace engine {

namespace {

constexpr int SOUND_RATE = 22050;

constexpr TimeMs NEVER = std::numeric_limits<TimeMs>::max();
using audio::CHANNEL_COUNT;

class MixClip final : public AudioClip {
public:
    MixClip(std::string file, bool stream) : AudioClip(std::move(file), stream) {}
    ~MixClip() override { release(); }
    void setChunk(Mix_Chunk* c, TimeMs length) {
        chunk = c;
        duration_ = length;
    }
    void setMusic(Mix_Music* m, TimeMs length) {
        music = m;
        duration_ = length;
    }
    // Frees the decoded data while the mixer is still open; the clip stays, silent.
    void release() {
        if (chunk) Mix_FreeChunk(chunk);
        if (music) Mix_FreeMusic(music);
        chunk = nullptr;
        music = nullptr;
    }
    Mix_Chunk* chunk = nullptr;
    Mix_Music* music = nullptr;
};

struct VolumeFade {
    double from = 0, to = 0;
    TimeMs start = 0, time = 0;
};

struct Channel {
    std::shared_ptr<MixClip> clip;  // the last play; null when none
    TimeMs start = 0;               // when position 0 of the clip played (seeks move it)
    TimeMs end = 0;                 // playing while the clock is before it
    int loops = 0;
    double volume = 1;
    std::optional<VolumeFade> fade;
    // The play's own fades, which a seek carries on: the fade-in runs until fadeInEnd, a
    // fade-out ends the play at fadeOutEnd.
    TimeMs fadeInEnd = 0;
    TimeMs fadeOutEnd = NEVER;
    // A seek plays a copy of the clip that starts at the new position.
    Mix_Chunk* seekChunk = nullptr;
    std::vector<Uint8> seekData;
};

struct State {
    bool attempted = false;  // the mixer was tried in this run of the engine
    bool open = false;
    ListenerId frameListener = 0;
    int reserved = 0;
    int streamChannel = 0;  // the channel the one stream plays on, 0 none
    std::array<Channel, CHANNEL_COUNT + 1> channels{};  // slot 0 unused
    std::map<std::string, std::shared_ptr<MixClip>> clips;
    std::deque<audio::PlayRecord> history;
};
State s;

bool validChannel(int channel) { return channel >= 1 && channel <= CHANNEL_COUNT; }
int mixChannel(int channel) { return channel - 1; }
int mixVolume(double v) { return static_cast<int>(std::lround(v * MIX_MAX_VOLUME)); }

double currentVolume(const Channel& c) {
    if (!c.fade) return c.volume;
    const VolumeFade& f = *c.fade;
    TimeMs t = nowMs() - f.start;
    if (f.time <= 0 || t >= f.time) return f.to;
    return f.from + (f.to - f.from) * static_cast<double>(std::max<TimeMs>(t, 0)) /
                        static_cast<double>(f.time);
}

void applyVolume(int channel) {
    if (!s.open) return;
    int v = mixVolume(currentVolume(s.channels[channel]));
    Mix_Volume(mixChannel(channel), v);
    if (s.streamChannel == channel) Mix_VolumeMusic(v);
}

// Each frame carries running volume fades to the mixer; a finished fade becomes the volume.
// Registered only while a fade runs, so that a quiet loop can sleep.
void stepFades(const FrameEvent&) {
    bool fading = false;
    for (int ch = 1; ch <= CHANNEL_COUNT; ++ch) {
        Channel& c = s.channels[ch];
        if (!c.fade) continue;
        double v = currentVolume(c);
        if (nowMs() - c.fade->start >= c.fade->time) {
            c.volume = v;
            c.fade.reset();
        }
        fading = fading || c.fade;
        applyVolume(ch);
    }
    if (!fading) {
        runtime::removeListener(s.frameListener);
        s.frameListener = 0;
    }
}

void dropSeekChunk(Channel& c) {
    if (c.seekChunk) Mix_FreeChunk(c.seekChunk);
    c.seekChunk = nullptr;
    c.seekData.clear();
}

// Ends whatever plays on the channel, in the mixer and in the timeline.
void halt(int channel) {
    Channel& c = s.channels[channel];
    if (s.open) {
        if (s.streamChannel == channel)
            Mix_HaltMusic();
        else
            Mix_HaltChannel(mixChannel(channel));
    }
    if (s.streamChannel == channel) s.streamChannel = 0;
    dropSeekChunk(c);
    c.clip.reset();
    c.end = 0;
    c.fadeInEnd = 0;
    c.fadeOutEnd = NEVER;
}

void closeAudio() {
    for (int ch = 1; ch <= CHANNEL_COUNT; ++ch) halt(ch);
    for (auto& [file, clip] : s.clips) clip->release();
    if (s.frameListener) runtime::removeListener(s.frameListener);
    if (s.open) {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    s = State{};
}

// Opens the mixer once per run of the engine; without an engine nothing is opened and only the
// timeline runs.
void ensureOpen() {
    if (s.attempted || !isInitialised()) return;
    s.attempted = true;
    onShutdown(closeAudio);
    // A run without a window plays into nothing unless SDL_AUDIODRIVER names a device.
    if (isHeadless()) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_DEFAULT);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logMessage(std::string("no audio device, sounds are silent: ") + SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    // The app's sounds are made at this rate: loading them then needs no resampling, which
    // would otherwise be most of the start-up's cost.
    if (Mix_OpenAudio(SOUND_RATE, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        logMessage(std::string("cannot open audio, sounds are silent: ") + Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(CHANNEL_COUNT);
    Mix_ReserveChannels(s.reserved);
    s.open = true;
    for (int ch = 1; ch <= CHANNEL_COUNT; ++ch) applyVolume(ch);
}

// Bytes of one sample frame of the device and frames per second.
struct DeviceFormat {
    int frequency = 0;
    int frameBytes = 0;
};
DeviceFormat deviceFormat() {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (!s.open || Mix_QuerySpec(&frequency, &format, &channels) == 0) return {};
    return {frequency, static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels};
}

TimeMs chunkLength(const Mix_Chunk* chunk) {
    DeviceFormat f = deviceFormat();
    if (!chunk || f.frequency <= 0 || f.frameBytes <= 0) return 0;
    return static_cast<TimeMs>(chunk->alen / static_cast<Uint32>(f.frameBytes)) * 1000 /
           f.frequency;
}

SoundHandle load(const std::string& file, bool stream) {
    ensureOpen();
    std::string key = (stream ? "stream:" : "sound:") + file;
    if (auto it = s.clips.find(key); it != s.clips.end()) return it->second;
    std::optional<std::string> path = pathFor(Folder::Resource, file);
    if (!path) {
        logMessage("sound outside the resource folder refused: " + file);
        return nullptr;
    }
    SDL_RWops* probe = SDL_RWFromFile(path->c_str(), "rb");
    if (!probe) {
        logMessage("sound file missing: " + file);
        return nullptr;
    }
    SDL_RWclose(probe);
    auto clip = std::make_shared<MixClip>(file, stream);
    if (s.open) {
        if (stream) {
            Mix_Music* m = Mix_LoadMUS(path->c_str());
            if (!m) {
                logMessage("cannot open stream " + file + ": " + Mix_GetError());
                return nullptr;
            }
            double seconds = Mix_MusicDuration(m);
            clip->setMusic(m, seconds > 0 ? static_cast<TimeMs>(seconds * 1000) : 0);
        } else {
            Mix_Chunk* c = Mix_LoadWAV(path->c_str());
            if (!c) {
                logMessage("cannot decode sound " + file + ": " + Mix_GetError());
                return nullptr;
            }
            clip->setChunk(c, chunkLength(c));
        }
    }
    s.clips.emplace(key, clip);
    return clip;
}

// How long a play from position `from` with `loops` further plays lasts.
TimeMs playEnd(TimeMs now, TimeMs duration, TimeMs from, int loops) {
    if (loops < 0) return NEVER;
    return now + (duration - from) + duration * loops;
}

bool startInMixer(int channel, Channel& c, Mix_Chunk* chunk, int loops, TimeMs fadeIn) {
    const auto& clip = c.clip;
    if (!s.open) return true;
    if (clip->isStream()) {
        if (!clip->music) return true;
        Mix_VolumeMusic(mixVolume(currentVolume(c)));
        // A stream's count is of plays, not of repeats.
        int plays = loops < 0 ? -1 : loops + 1;
        return Mix_FadeInMusic(clip->music, plays, static_cast<int>(fadeIn)) == 0;
    }
    if (!chunk) return true;
    int mixLoops = loops < 0 ? -1 : loops;
    int r = fadeIn > 0
                ? Mix_FadeInChannel(mixChannel(channel), chunk, mixLoops, static_cast<int>(fadeIn))
                : Mix_PlayChannel(mixChannel(channel), chunk, mixLoops);
    return r >= 0;
}

}  // namespace

namespace audio {

SoundHandle loadSound(const std::string& file) { return load(file, false); }
SoundHandle loadStream(const std::string& file) { return load(file, true); }

std::optional<int> findFreeChannel() {
    for (int ch = s.reserved + 1; ch <= CHANNEL_COUNT; ++ch) {
        if (!isPlaying(ch)) return ch;
    }
    return std::nullopt;
}

std::optional<int> play(const SoundHandle& sound, const PlayOptions& options) {
    auto clip = std::dynamic_pointer_cast<MixClip>(sound);
    if (!clip) return std::nullopt;
    ensureOpen();
    int channel = options.channel;
    if (channel == 0) {
        std::optional<int> free = findFreeChannel();
        if (!free) return std::nullopt;
        channel = *free;
    }
    if (!validChannel(channel)) return std::nullopt;
    halt(channel);
    if (clip->isStream() && s.streamChannel != 0) halt(s.streamChannel);
    Channel& c = s.channels[channel];
    c.clip = clip;
    c.loops = options.loops;
    c.start = nowMs();
    c.end = playEnd(c.start, clip->duration(), 0, options.loops);
    c.fadeInEnd = c.start + std::max<TimeMs>(options.fadeIn, 0);
    if (clip->isStream()) s.streamChannel = channel;
    if (!startInMixer(channel, c, clip->chunk, options.loops, options.fadeIn)) {
        logMessage("cannot play " + clip->file() + ": " + Mix_GetError());
    }
    s.history.push_back({clip->file(), channel, currentVolume(c), options.loops, options.fadeIn,
                         c.start, clip->isStream()});
    if (s.history.size() > PLAY_HISTORY) s.history.pop_front();
    return channel;
}

bool stop(int channel) {
    if (channel == 0) {
        for (int ch = 1; ch <= CHANNEL_COUNT; ++ch) halt(ch);
        return true;
    }
    if (!validChannel(channel)) return false;
    halt(channel);
    return true;
}

bool fadeOut(int channel, TimeMs ms) {
    if (channel == 0) {
        for (int ch = 1; ch <= CHANNEL_COUNT; ++ch) fadeOut(ch, ms);
        return true;
    }
    if (!validChannel(channel)) return false;
    if (!isPlaying(channel)) return true;
    if (ms <= 0) return stop(channel);
    Channel& c = s.channels[channel];
    if (s.open) {
        if (s.streamChannel == channel)
            Mix_FadeOutMusic(static_cast<int>(ms));
        else
            Mix_FadeOutChannel(mixChannel(channel), static_cast<int>(ms));
    }
    c.fadeOutEnd = std::min(c.fadeOutEnd, nowMs() + ms);
    c.end = std::min(c.end, c.fadeOutEnd);
    return true;
}

bool seek(int channel, TimeMs ms) {
    if (!validChannel(channel) || !isPlaying(channel)) return false;
    Channel& c = s.channels[channel];
    TimeMs duration = c.clip->duration();
    TimeMs now = nowMs();
    if (duration <= 0) return true;  // nothing decoded: nothing to move
    ms = std::clamp<TimeMs>(ms, 0, duration - 1);
    int loopsLeft =
        c.loops < 0 ? -1 : std::max(0, c.loops - static_cast<int>((now - c.start) / duration));
    c.start = now - ms;
    c.loops = loopsLeft;
    c.end = std::min(playEnd(now, duration, ms, loopsLeft), c.fadeOutEnd);
    if (!s.open) return true;
    if (c.clip->isStream()) return Mix_SetMusicPosition(static_cast<double>(ms) / 1000) == 0;
    Mix_Chunk* whole = c.clip->chunk;
    DeviceFormat f = deviceFormat();
    if (!whole || f.frameBytes <= 0) return true;
    Uint32 offset =
        static_cast<Uint32>(ms * f.frequency / 1000) * static_cast<Uint32>(f.frameBytes);
    offset = std::min(offset, whole->alen);
    Mix_HaltChannel(mixChannel(channel));
    dropSeekChunk(c);
    // Forever: the clip turned round to start at the position, so the loop stays seamless.
    // Finite: the rest of this play and then the plays that were left, as one buffer.
    const Uint8* data = whole->abuf;
    c.seekData.assign(data + offset, data + whole->alen);
    if (loopsLeft < 0) c.seekData.insert(c.seekData.end(), data, data + offset);
    for (int i = 0; i < loopsLeft; ++i)
        c.seekData.insert(c.seekData.end(), data, data + whole->alen);
    if (c.seekData.empty()) return true;
    c.seekChunk = Mix_QuickLoad_RAW(c.seekData.data(), static_cast<Uint32>(c.seekData.size()));
    if (!c.seekChunk) return false;
    c.seekChunk->volume = whole->volume;
    // The new start keeps the play's fades: a fade-out goes on to its end; a fade-in still
    // running rises again from silence over the time it had left.
    int mixLoops = loopsLeft < 0 ? -1 : 0;
    int r = c.fadeOutEnd == NEVER && now < c.fadeInEnd
                ? Mix_FadeInChannel(mixChannel(channel), c.seekChunk, mixLoops,
                                    static_cast<int>(c.fadeInEnd - now))
                : Mix_PlayChannel(mixChannel(channel), c.seekChunk, mixLoops);
    if (r < 0) return false;
    if (c.fadeOutEnd != NEVER)
        Mix_FadeOutChannel(mixChannel(channel), static_cast<int>(c.fadeOutEnd - now));
    return true;
}

bool isPlaying(int channel) {
    if (!validChannel(channel)) return false;
    const Channel& c = s.channels[channel];
    return c.clip && nowMs() < c.end;
}

bool setVolume(int channel, double v) {
    if (!validChannel(channel)) return false;
    ensureOpen();
    Channel& c = s.channels[channel];
    c.fade.reset();
    c.volume = std::clamp(v, 0.0, 1.0);
    applyVolume(channel);
    return true;
}

double volume(int channel) {
    return validChannel(channel) ? currentVolume(s.channels[channel]) : 0;
}

bool isFading() { return s.frameListener != 0; }

bool fadeVolume(int channel, double v, TimeMs ms) {
    if (!validChannel(channel)) return false;
    ensureOpen();
    Channel& c = s.channels[channel];
    double from = currentVolume(c);
    c.fade = VolumeFade{from, std::clamp(v, 0.0, 1.0), nowMs(), std::max<TimeMs>(ms, 0)};
    applyVolume(channel);
    // Without an engine nothing steps the fade; the volume still follows it.
    if (s.attempted && !s.frameListener)
        s.frameListener = runtime::addEnterFrameListener(stepFades);
    return true;
}

void reserveChannels(int n) {
    ensureOpen();
    s.reserved = std::clamp(n, 0, CHANNEL_COUNT);
    if (s.open) Mix_ReserveChannels(s.reserved);
}

int reservedChannels() { return s.reserved; }

bool isDeviceOpen() {
    ensureOpen();
    return s.open;
}

const std::deque<PlayRecord>& played() { return s.history; }
void clearPlayed() { s.history.clear(); }

}  // namespace audio
}  // namespace engine
