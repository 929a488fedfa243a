// The achievements screen on the real app and a real store file: the cards in their places, the
// fly-in on the manual clock, the detail card and the seen marks, the footer, LEADERBOARD and the
// shake that captures the screen.

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>

#include "app/texts.h"
#include "common/sharing.h"
#include "common/utils.h"
#include "engine/audio.h"
#include "engine/files.h"
#include "engine/image.h"
#include "engine/network.h"
#include "screens/achievements.h"
#include "settings_fixture.h"

namespace bj::testkit {
namespace {

using namespace engine;

int storedSeen(int id) {
    sql::Statement select(db, "SELECT Seen FROM ACHIEVEMENTS WHERE ID = ?1");
    select.bind(1, id);
    return select.step() ? int(select.number(0)) : -1;
}

void unlock(int id) { achievements[id].value = achievements[id].destination; }

class AchievementsTest : public AppTest {
protected:
    void open(AppOptions options = {}) {
        boot(options);
        forceNetworkStatus(false);
        arrange();
        show(SCENE_MY_ACHIEVEMENTS);
    }
    void TearDown() override { forceNetworkStatus(std::nullopt); }
    // The achievements' progress before the screen is built.
    std::function<void()> arrange = [] {};
    ImagePtr card(int i) const {
        return h->findAs<Image>("myAchievements.card" + std::to_string(i));
    }
    GroupPtr detail() const { return h->findAs<Group>("myAchievements.detail"); }
    std::string detailText(const std::string& part) const {
        auto t = h->findAs<Text>("myAchievements.detail." + part);
        return t ? t->text() : "";
    }
    bool detailOpen() const { return detail()->yScale == 1; }
    // The clock in frames, as the running app moves it.
    void play(TimeMs ms) {
        for (TimeMs t = 0; t < ms; t += 16) h->advance(16);
    }
    void land() { play(MyAchievements::LANDED_MS + 50); }
};

struct Place {
    int achievement;
    bool unlocked;
    std::string image;  // the file the card shows
    int column, row;
};

}  // namespace

// Every card lies at its rank's column and its suit's row; unlocked ones show their face (the
// twos first, the aces last), locked ones the back, each as opaque as its progress.
TEST_F(AchievementsTest, CardsLieByRankAndSuit) {
    const std::vector<Place> places{
        {1, true, "c1_2.png", 1, 1},    {4, true, "c4_2.png", 1, 4},
        {7, true, "c3_3.png", 2, 3},    {36, true, "c4_10.png", 9, 4},
        {37, true, "c1_12.png", 10, 1}, {44, true, "c4_13.png", 11, 4},
        {47, true, "c3_14.png", 12, 3}, {52, true, "c4_11.png", 13, 4},
        {2, false, "back01.png", 1, 2}, {50, false, "back01.png", 13, 2},
    };
    arrange = [&] {
        for (const Place& p : places)
            if (p.unlocked) unlock(p.achievement);
        achievements[2].value = 50;  // half of 100 hands
    };
    open();
    land();
    for (const Place& p : places) {
        SCOPED_TRACE(p.achievement);
        ImagePtr c = card(p.achievement);
        ASSERT_TRUE(c);
        EXPECT_TRUE(c->path().ends_with("images/cards/" + p.image)) << c->path();
        EXPECT_DOUBLE_EQ(c->x, (38 + 74 * (p.column - 1)) * Global.sc);
        EXPECT_DOUBLE_EQ(c->y, 177 + 102 * (p.row - 1));
        EXPECT_DOUBLE_EQ(c->width, 74);
        EXPECT_NEAR(std::remainder(c->rotation, 360), 0, 7.01) << "askew; an unseen one wobbles";
    }
    EXPECT_DOUBLE_EQ(card(2)->alpha, 0.8);
    EXPECT_DOUBLE_EQ(card(3)->alpha, 0.6) << "no progress";
    EXPECT_DOUBLE_EQ(card(13)->alpha, 1) << "a one-step achievement";
}

// The cards fly in from the right at four times their size and are in place by 1800 ms; they
// take taps, show the markers and enable LEADERBOARD only once their fade ends at 2400 ms.
TEST_F(AchievementsTest, TheCardsFlyInAndLandAt2400ms) {
    open();
    EXPECT_GT(card(1)->x, Global.screenWidth);
    EXPECT_GT(card(1)->xScale, 3.5) << "four times its size";
    play(MyAchievements::FLY_IN_MS + 20);
    for (int i = 1; i <= ACHIEVEMENTS_COUNT; ++i) {
        ASSERT_DOUBLE_EQ(card(i)->xScale, 1) << i;
        ASSERT_DOUBLE_EQ(card(i)->y, 177 + 102 * ((i - 1) % 4)) << i;
    }
    EXPECT_DOUBLE_EQ(card(1)->alpha, 1) << "the fade has only begun";
    EXPECT_DOUBLE_EQ(h->find("myAchievements.marker35")->parent()->alpha, 0);
    ASSERT_TRUE(h->tap("myAchievements.card1"));
    ASSERT_TRUE(h->tap("myAchievements.leaderboard"));
    play(500);
    EXPECT_FALSE(detailOpen());
    EXPECT_FALSE(isMsgBoxOpen()) << "LEADERBOARD waits for the cards";

    play(MyAchievements::LANDED_MS - MyAchievements::FLY_IN_MS);
    EXPECT_DOUBLE_EQ(card(1)->alpha, 1);
    EXPECT_DOUBLE_EQ(card(2)->alpha, 0.6);
    EXPECT_DOUBLE_EQ(h->find("myAchievements.marker35")->parent()->alpha, 1);
    EXPECT_DOUBLE_EQ(h->find("myAchievements.leaderboard")->alpha, 1);
    h->capture("settings/achievements.png");
    ASSERT_TRUE(h->tap("myAchievements.leaderboard"));
    h->advance(100);
    EXPECT_NE(messageBox().find(ERROR + "|" + NO_NET + "?"), std::string::npos) << messageBox();
}

// A tap turns a card over into the detail card with its texts; while it is open another card
// does nothing; a touch on it turns it back, and 500 ms later the next card may open. An
// unlocked card not yet seen wobbles until tapped; leaving marks every unlocked card seen in the
// store.
TEST_F(AchievementsTest, TheDetailCardOpensAndClosesAndMarksTheCardSeen) {
    arrange = [] {
        unlock(7);
        unlock(13);
        achievements[2].value = 40;
    };
    open();
    land();
    double r0 = card(7)->rotation;
    play(700);
    EXPECT_NE(card(7)->rotation, r0) << "an unseen card wobbles";

    ASSERT_TRUE(h->tap("myAchievements.card7"));
    EXPECT_EQ(achievements[7].seen, 1);
    play(600);
    ASSERT_TRUE(detailOpen());
    EXPECT_EQ(detailText("title"), "BIG WIN");
    EXPECT_EQ(detailText("description"), achievements[7].description);
    EXPECT_EQ(detailText("progress"), "") << "one step";
    EXPECT_EQ(detailText("value"), "Ach. value: 20 / Shop coins: 10");
    EXPECT_DOUBLE_EQ(card(7)->rotation, 450);
    h->tap(card(1)->x, card(1)->y);  // a card outside the detail card
    h->advance(100);
    EXPECT_TRUE(detailOpen());

    ASSERT_TRUE(h->tap("myAchievements.detail"));
    play(120);
    EXPECT_FALSE(detailOpen());
    play(480);
    EXPECT_DOUBLE_EQ(card(7)->width, 74);
    EXPECT_DOUBLE_EQ(card(7)->x, (38 + 74 * 1) * Global.sc);

    ASSERT_TRUE(h->tap("myAchievements.card2"));
    play(600);
    ASSERT_TRUE(detailOpen());
    EXPECT_EQ(detailText("progress"), "40%");
    EXPECT_EQ(detailText("title"), "REGULAR");
    ASSERT_TRUE(h->tap("myAchievements.detail"));
    play(600);

    ASSERT_TRUE(h->tap("myAchievements.card35"));
    play(600);
    EXPECT_EQ(detailText("title"), "SECRET ACHIEVEMENT");
    EXPECT_EQ(detailText("description"), SECRET_DESCRIPTION);
    ASSERT_TRUE(h->tap("myAchievements.detail"));
    play(600);

    EXPECT_EQ(storedSeen(7), 0) << "saved when the screen goes";
    back();
    EXPECT_EQ(storedSeen(7), 1);
    EXPECT_EQ(storedSeen(13), 1) << "unlocked, never tapped";
    EXPECT_EQ(storedSeen(2), 0);
}

// A hidden achievement whose secret is unlocked shows normally, without a marker.
TEST_F(AchievementsTest, ARevealedSecretHasNoMarker) {
    arrange = [] { unlock(18); };
    open();
    land();
    EXPECT_FALSE(h->find("myAchievements.marker35"));
    EXPECT_TRUE(h->find("myAchievements.marker44"));
    ASSERT_TRUE(h->tap("myAchievements.card35"));
    play(600);
    EXPECT_EQ(detailText("title"), "UNSTOPPABLE");
}

// The footer: the points as the boards count them and the share of the maximum, two decimals at
// most, no trailing zeros.
TEST_F(AchievementsTest, TheFooterGivesTheScore) {
    open();
    EXPECT_EQ(achievementScoreText(), "SCORE :  0  -  0%");
    int maximum = 0;
    for (const AchievementEntry& a : achievements) maximum += a.achValue;
    unlock(1);
    unlock(2);
    double points = achievementScore();
    EXPECT_EQ(points, 20);
    std::ostringstream percent;
    percent << round(points / maximum * 100, 2);
    EXPECT_EQ(achievementScoreText(), "SCORE :  20  -  " + percent.str() + "%");
    for (int i = 1; i <= ACHIEVEMENTS_COUNT; ++i) unlock(i);
    EXPECT_EQ(achievementScoreText(), "SCORE :  " + std::to_string(maximum) + "  -  100%");
    h->advance(3500);
    EXPECT_EQ(textsIn(h->find("myAchievements.score")), "SCORE :  0  -  0%|");
}

// On a phone a shake captures the screen to brag: the buttons hide, "Capturing...", and 500 ms
// later the picture is saved and the post dialog opens; a second shake before it is answered
// captures nothing.
TEST_F(AchievementsTest, AShakeCapturesTheScreenOnPhones) {
    open({.profile = "android-phone"});
    EXPECT_TRUE(h->find("myAchievements.shakeHint"));
    audio::clearPlayed();
    h->shake();
    h->advance(100);
    EXPECT_TRUE(Global.captured);
    EXPECT_FALSE(h->find("myAchievements.shakeHint"));
    EXPECT_FALSE(h->isShown(BUTTON_BACK));
    h->shake();
    h->advance(500);
    EXPECT_TRUE(h->isShown(BUTTON_BACK));
    EXPECT_TRUE(std::filesystem::exists(*pathFor(Folder::Temporary, "ach.jpg")));
    EXPECT_NE(messageBox().find(SCREEN_CAPTURED), std::string::npos) << messageBox();
    int cameras = 0;
    for (const auto& p : audio::played()) cameras += p.file.ends_with(Sound.sndCamera);
    EXPECT_EQ(cameras, 1);
    EXPECT_FALSE(h->capture("settings/achievements-post.png").empty());
}

// Desktops have no shake: no hint, and F5 captures nothing.
TEST_F(AchievementsTest, DesktopsDoNotCapture) {
    open();
    EXPECT_FALSE(h->find("myAchievements.shakeHint"));
    h->shake();
    play(600);
    EXPECT_FALSE(Global.captured);
    EXPECT_FALSE(isMsgBoxOpen());
}

// Pictures of the screen after the landing and of an open detail card, in captures/settings/.
TEST_F(AchievementsTest, Captures) {
    arrange = [] {
        for (int i : {1, 5, 7, 13, 18, 28, 44, 49, 52}) unlock(i);
        achievements[2].value = 60;
    };
    open({.profile = "android-phone"});
    h->advance(4000);
    EXPECT_FALSE(h->capture("settings/achievements.png").empty());
    ASSERT_TRUE(h->tap("myAchievements.card17"));
    play(600);
    EXPECT_FALSE(h->capture("settings/achievements-detail.png").empty());
    ASSERT_TRUE(h->tap("myAchievements.detail"));
    play(600);
    ASSERT_TRUE(h->tap("myAchievements.card35"));
    play(600);
    EXPECT_FALSE(h->capture("settings/achievements-secret.png").empty());
}

}  // namespace bj::testkit
