/*
 * Speaks the dealer's phrases and totals and runs the crowd noise, with settings deciding what is
 * heard. Totals and card values become voice keys and, like the phrases, end in playDealerSound,
 * which looks the key up in the voice set that loadDealerSounds selected; until that call the
 * dealer is silent, and hand totals also need an attached round. The crowd is separate: startCrowd
 * sets the channel volumes, then starts the loop and two timer chains that re-arm themselves until
 * muteCrowd ends them.
 */
#include "table/table_audio.h"

#include <memory>

#include "app/names.h"
#include "app/records.h"
#include "app/setting_ids.h"
#include "common/sound.h"
#include "engine/input.h"
#include "engine/random.h"
#include "table/round.h"

namespace bj {

namespace {

// Raised before each loadSound call, so a clip that fails to load is counted too.
int voiceLoads = 0;

// A list or item that is absent counts as switched off.
bool itemOn(int list, int id) {
    auto it = settingsList.find(list);
    return it != settingsList.end() && it->second.contains(id) && it->second[id].myValue;
}

// The clip file of a voice key; empty for a key without a clip (DEALER_SOUNDS_BET).
std::string voiceFile(int key) {
    if (key >= DEALER_SOUNDS_2 && key <= DEALER_SOUNDS_21) return std::to_string(key) + ".mp3";
    if (key >= DEALER_SOUNDS_2OR12 && key <= DEALER_SOUNDS_10OR20) {
        // Undoes the hard + 20 that sayTotals adds: key 26 gives n = 6 and the file 6or16.mp3.
        const int n = key - 20;
        return std::to_string(n) + "or" + std::to_string(n + 10) + ".mp3";
    }
    switch (key) {
        case DEALER_SOUNDS_WELCOME:
            return "welcome.mp3";
        case DEALER_SOUNDS_HIT:
            return "hit.mp3";
        case DEALER_SOUNDS_STAND:
            return "stand.mp3";
        case DEALER_SOUNDS_SPLIT:
            return "split.mp3";
        case DEALER_SOUNDS_SURRENDER:
            return "surrender.mp3";
        case DEALER_SOUNDS_DOUBLEDOWN:
            return "doubledown.mp3";
        case DEALER_SOUNDS_CHARLIE:
            return "charlie.mp3";
        case DEALER_SOUNDS_PLACE_YOUR_BET:
            return "placeyourbet.mp3";
        case DEALER_SOUNDS_BLACKJACK:
            return "blackjack.mp3";
        case DEALER_SOUNDS_PLAYER_WIN:
            return "youwon.mp3";
        case DEALER_SOUNDS_DEALER_WIN:
            return "dealerwin.mp3";
        case DEALER_SOUNDS_BUST:
            return "bust.mp3";
        case DEALER_SOUNDS_PUSH:
            return "push.mp3";
        default:
            return {};
    }
}

}  // namespace

// TableAudio keeps a pointer to the returned set. That works because the sets are static and a
// std::map does not move its elements when another gender is added.
const std::map<int, engine::SoundHandle>& dealerVoice(int gender) {
    static std::map<int, std::map<int, engine::SoundHandle>> sets;
    auto [it, fresh] = sets.try_emplace(gender);
    // Only the first request for a gender loads files. A gender other than 2 or 3 keeps an empty
    // set, so every look-up in it fails and nothing is spoken.
    if (fresh && (gender == 2 || gender == 3)) {
        const std::string dir = AUDIO_DIR + "dealer/" + (gender == 2 ? "male/" : "female/");
        for (int key = 1; key <= DEALER_SOUNDS_MAX; ++key) {
            const std::string file = voiceFile(key);
            if (file.empty()) continue;
            ++voiceLoads;
            // A clip that did not load gets no entry, so playDealerSound treats it like a key
            // without a clip.
            if (auto clip = engine::audio::loadSound(dir + file)) it->second[key] = clip;
        }
    }
    return it->second;
}

int dealerVoiceLoads() { return voiceLoads; }

void TableAudio::loadDealerSounds() {
    voice_ = &dealerVoice(static_cast<int>(dealerSettings[DEALER_GENDER]));
}

void TableAudio::playDealerSound(int soundKey, int phraseSwitch, int delayMs) {
    if (soundsMuted()) return;
    // A phraseSwitch of 0 or less skips the phrase gate. The gates are tested at the call, not
    // again here when a delayed clip comes due.
    if (phraseSwitch > 0 && !itemOn(DEALER_SAY_LIST, phraseSwitch)) return;
    if (!voice_) return;
    auto it = voice_->find(soundKey);
    if (it == voice_->end()) return;
    engine::SoundHandle clip = it->second;
    if (delayMs > 0)
        work_.later(WorkList::roundTimers, delayMs, [clip] { bj::playSound(clip); });
    else
        bj::playSound(clip);
}

void TableAudio::dealerPhrase(int soundKey, int phraseSwitch) {
    // The round waits itself where a phrase comes a moment after what it announces.
    playDealerSound(soundKey, phraseSwitch);
}

// Equal totals mean one value to speak. Otherwise a soft total above 21 is dropped, so 12 and 22
// is spoken as 12. A hand whose totals are all above 21 stays silent.
void TableAudio::sayTotals(int hard, int soft) {
    if (hard == soft) {
        if (hard <= 21) playDealerSound(hard, DS_HAND_VALUE);
    } else if (hard <= 21 && soft > 21) {
        playDealerSound(hard, DS_HAND_VALUE);
    } else if (hard <= 21 && soft <= 21) {
        // With both totals playable the clip names the two: 7 and 17 give key 27, "7or17". If
        // either is 21, as with 11 and 21, only 21 is spoken.
        playDealerSound(hard == 21 || soft == 21 ? DEALER_SOUNDS_21 : hard + 20, DS_HAND_VALUE);
    }
}

void TableAudio::sayHandValue(int side, int hand) {
    if (!itemOn(DEALER_SAY_LIST, DS_HAND_VALUE) || !round_) return;
    RoundEngine& r = *round_;
    if (r.state().isInitDeal) return;
    // Asked after the switch and initial-deal tests, so a call stopped by those never reaches the
    // skip request.
    if (r.takeSkipNextHandValue()) return;
    if (r.state().blackjackFlags.player || r.isCharlieF()) return;
    if (side == SIDE_DEALER) {
        if (r.handsLeft() < 2 && r.state().didSurrender) return;
        const HandTotals& v = r.state().tableHands[SIDE_DEALER][1].value;
        // A dealer who has stopped has one final total: the soft one if it is at most 21, else the
        // hard one. Totals of 7 and 17 are then spoken as 17, not as "7 or 17"; a bust says
        // nothing.
        if (r.checkDealerStop()) {
            if (v[2] <= 21)
                playDealerSound(v[2], DS_HAND_VALUE);
            else if (v[1] <= 21)
                playDealerSound(v[1], DS_HAND_VALUE);
            return;
        }
        sayTotals(v[1], v[2]);
        return;
    }
    (void)hand;
    // The player's total comes from the round's current hand, not from the hand argument.
    const HandTotals& v = r.state().tableHands[SIDE_PLAYER][r.state().currentHand].value;
    sayTotals(v[1], v[2]);
}

void TableAudio::sayCardValue(int cardId) {
    if (!card.contains(cardId)) return;
    // A card with value 11 is spoken as 11 even if its gameValue1 differs.
    const int value = card[cardId].value == 11 ? 11 : card[cardId].gameValue1;
    playDealerSound(value, DS_HAND_VALUE);
}

void TableAudio::soundEffect(int effectGroup, const std::string& sound) {
    bj::soundEffect(effectGroup, sound);
}

void TableAudio::shuffleSound() {
    bj::soundEffect(GE_SHUFFLE, Sound.sndShuffle[engine::random(1, Sound.sndShuffle.count())]);
}

void TableAudio::vibrate(int event) {
    // One pulse per call: the round paces the reshuffle's four.
    if (!itemOn(VIBRATION_ON_OFF, event)) return;
    engine::input::vibrate();
}

void TableAudio::playSound(const std::string& sound) { bj::playSound(sound); }

void TableAudio::startCrowd() {
    // At a setting of 100 the random channels get 0.25 and the loop about 0.33, which keeps the
    // single clips below the background.
    const double volume = soundSettings[SOUND_SOUND_VOLUME] / 100;
    engine::audio::setVolume(CNL_CROWD_RND1, volume / 4);
    engine::audio::setVolume(CNL_CROWD_RND2, volume / 4);
    engine::audio::setVolume(CNL_CROWD, volume / 3);
    playRandomCrowd(3000, 6000, CNL_CROWD_RND1);
    playRandomCrowd(6000, 8000, CNL_CROWD_RND2);
    if (!gameEffectOn(GE_CASINO_CROWD) || soundsMuted()) return;
    if (auto ch = bj::playSound(
            Sound.sndCrowd,
            {.channel = CNL_CROWD, .loops = engine::audio::LOOP_FOREVER, .fadeIn = 2000}))
        engine::audio::seek(*ch, engine::random(1, 5000));
}

void TableAudio::playRandomCrowd(int minMs, int maxMs, int channel) {
    // Tested again at each re-arm, so muting or switching the crowd off ends the chain at its next
    // turn; only another startCrowd revives it.
    if (!gameEffectOn(GE_CASINO_CROWD) || soundsMuted()) return;
    crowd_.timer(engine::random(minMs, maxMs), [this, minMs, maxMs, channel] {
        const int r = engine::random(1, 100);
        // Out of 100 draws, 29 pick clip 1, 20 clip 2, 10 clip 3 and 25 clip 4; the last 16 (85 to
        // 100) leave a pause. A channel still playing is not interrupted.
        const int clip = r <= 29 ? 1 : r <= 49 ? 2 : r <= 59 ? 3 : r <= 84 ? 4 : 0;
        if (clip > 0 && SoundCrowd.contains(clip) && !engine::audio::isPlaying(channel))
            bj::playSound(SoundCrowd[clip], {.channel = channel});
        playRandomCrowd(minMs, maxMs, channel);
    });
}

void TableAudio::muteCrowd() {
    // The chains end before the settings are tested, so they stop even when there is no audible
    // crowd to fade.
    crowd_.end();
    if (!gameEffectOn(GE_CASINO_CROWD) || soundsMuted()) return;
    for (int ch : {CNL_CROWD_RND2, CNL_CROWD_RND1, CNL_CROWD}) engine::audio::fadeOut(ch, 1000);
}

}  // namespace bj
