#pragma once
// The achievements screen: the 52 achievements as one deck of cards, a column per rank from two
// to ace and a row per suit. An unlocked achievement shows its face, a locked one the back, each
// more opaque the more progress it has. The cards fly in and land after 2400 ms; a tap then
// turns one over into a large detail card, and the next touch on it turns it back. The footer
// gives the achievement score, LEADERBOARD opens the achievements board, and a shake (where the
// device has one) captures the screen to brag. The screen changes no progress: unlocked
// achievements are marked seen, and saved when it goes.
//
// Named parts: "myAchievements.card<i>", ".marker<i>" (a hidden achievement), ".detail" with
// ".detail.title", ".detail.progress", ".detail.description", ".detail.value" and ".detail.icon",
// ".score", ".shakeHint" and ".leaderboard".

#include <vector>

#include "engine/bitmap_text.h"
#include "screens/frame.h"

namespace bj {

// The params of SCENE_MY_ACHIEVEMENTS: the main menu opens it as a screen.
struct AchievementsParams {
    bool isOverlay = false;
    static constexpr auto fields =
        std::tuple{engine::field("isOverlay", &AchievementsParams::isOverlay)};
};

// Where an achievement's card lies (1-based): its column is the rank, its row the suit.
struct AchievementCardPlace {
    int column, row;  // 1..13, 1..4
    int cardValue;    // the card face's value: 2..10, 12 jack, 13 queen, 14 king, 11 ace
    int suit;
};
AchievementCardPlace achievementCardPlace(int achievement);
// The card image: the face of an unlocked achievement, else the back.
std::string achievementCardImage(int achievement);
// Resting opacity: 1 for a one-step achievement, else 0.6 growing to 1 with the progress.
double achievementCardAlpha(int achievement);
// "SCORE :  240  -  37.5%".
std::string achievementScoreText();

class MyAchievements : public Screen {
public:
    MyAchievements();
    // The cards land (taps, markers, LEADERBOARD) this long after building.
    static constexpr engine::TimeMs FLY_IN_MS = 1800, FADE_MS = 600, LANDED_MS = 2400;

protected:
    void build() override;
    void destroyed() override;

private:
    struct Card {
        engine::ImagePtr image;
        double x = 0, y = 0, alpha = 1;
        bool tappable = false;
        engine::Transition wobble;
    };
    void buildCard(int i);
    void buildDetail();
    void buildFooter();
    void buildShakeHint();
    void landed(int i);
    void wobble(int i);
    bool touchCard(int i, const engine::TouchEvent& e);
    void open(int i);
    void fillDetail(int i);
    void close();
    void leaderboard();
    void shaken(const engine::AccelerometerEvent& e);
    void capture();

    std::vector<Card> cards_;  // by achievement number; entry 0 unused
    engine::GroupPtr cardLayer_, textLayer_, detail_, markers_;
    engine::TextPtr detailTitle_, detailProgress_, detailDescription_, detailValue_;
    engine::ImagePtr detailLocked_, detailAchieved_;
    engine::GroupPtr leaderboardButton_;
    engine::BitmapTextPtr shakeHint_;
    bool landed_ = false, busy_ = false, detailOpen_ = false, capturing_ = false;
    int pressed_ = 0, open_ = 0;
};

}  // namespace bj
