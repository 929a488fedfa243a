#pragma once
// The table's sounds: the dealer's voice under its phrase switches, the spoken totals, the crowd
// on its three channels, the game-effect sounds and vibration. The voice clips of each gender are
// loaded once per run and shared by every visit. The random crowd clips run on a timer list of
// their own, so a settlement (which cancels the round's timers) does not silence them; they end
// with the visit (stopCrowd).

#include <map>
#include <string>

#include "engine/audio.h"
#include "engine/scene_lifetime.h"
#include "table/ports.h"
#include "table/table_work.h"

namespace bj {

class RoundEngine;

// The voice set of a DEALER_GENDER (2 male, 3 female; 1 none: empty), loaded at its first use.
const std::map<int, engine::SoundHandle>& dealerVoice(int gender);
// How many clips have been loaded into voice sets in this run.
int dealerVoiceLoads();

class TableAudio : public Sounds {
public:
    explicit TableAudio(TableWork& work) : work_(work) {}
    // The round whose hands the dealer speaks.
    void attach(RoundEngine& round) { round_ = &round; }

    // The visit's voice set (the scene's creation).
    void loadDealerSounds();
    // The crowd's volumes, its loop and its two random chains (the scene's entry).
    void startCrowd();
    // The crowd fades out and its chains end (the scene's exit).
    void muteCrowd();
    // A voice clip under its phrase gate, after delayMs when above 0 (a round timer).
    void playDealerSound(int soundKey, int phraseSwitch, int delayMs = 0);

    void soundEffect(int effectGroup, const std::string& sound) override;
    void dealerPhrase(int soundKey, int phraseSwitch) override;
    void sayHandValue(int side, int hand) override;
    void sayCardValue(int cardId) override;
    void shuffleSound() override;
    void vibrate(int event) override;
    void playSound(const std::string& sound) override;

    // The crowd's chains still waiting (tests).
    std::size_t crowdTimers() const { return crowd_.liveCount(); }

private:
    void playRandomCrowd(int minMs, int maxMs, int channel);
    void sayTotals(int hard, int soft);
    TableWork& work_;
    RoundEngine* round_ = nullptr;
    const std::map<int, engine::SoundHandle>* voice_ = nullptr;
    engine::Lifetime crowd_;
};

}  // namespace bj
