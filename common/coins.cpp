/*
 * Pays shop coins into the player's counters and animates a coin for each payment. An award is
 * credited at once through addCoins, then timers show its message and coin, so the animation plays
 * no part in whether the coins count. Both award functions share validAward, addCoins and
 * coinLater; only awardCoins also keeps the sharing total and shows a message.
 */
#include "common/coins.h"

#include "app/records.h"
#include "app/setting_ids.h"
#include "app/texts.h"
#include "common/blocks.h"
#include "common/msg_box.h"
#include "engine/display.h"
#include "engine/easing.h"
#include "engine/random.h"
#include "engine/timer.h"
#include "engine/transition.h"
#include "store/stored_tables.h"

namespace bj {

namespace {

constexpr double COIN_SIZE = 120;
constexpr double COIN_FONT_SIZE = 55;
// Larger than COIN_SIZE, so the coin starts and ends wholly outside the content area.
constexpr double OFF_SCREEN = 200;

bool validAward(std::optional<int> n) { return n && *n > 0; }

void addCoins(int n) {
    info[INFO_COINS] += n;
    updateInfo();
}

// The coin of an award already credited, at the centre of the content area.
void coinLater(int n) {
    // Passes credit as false, because the award has already been added and would otherwise count
    // twice.
    engine::timer::performWithDelay(AWARD_COIN_DELAY_MS, [n] {
        shopCoinEarn(n, engine::display::contentCenterX(), engine::display::contentCenterY(),
                     false);
    });
}

}  // namespace

std::string awardMessage(int n) {
    return "You earned " + std::to_string(n) + " shop coins for sharing!\n\n(maximum " +
           std::to_string(SHARING_COINS_CAP) + " shop coins for sharing available)";
}

bool awardCoins(std::optional<int> n) {
    if (!validAward(n) || info[INFO_SHARED_COINS] >= SHARING_COINS_CAP) return false;
    int coins = *n;
    // Raised before addCoins, so that its updateInfo call comes after both counters have changed.
    info[INFO_SHARED_COINS] += coins;
    addCoins(coins);
    engine::timer::performWithDelay(AWARD_MESSAGE_DELAY_MS, [coins] {
        msgBox(CONGRATULATIONS, awardMessage(coins), OK, {.height = 0.80});
    });
    coinLater(coins);
    return true;
}

bool awardCoinsHidden(std::optional<int> n) {
    if (!validAward(n)) return false;
    addCoins(*n);
    coinLater(*n);
    return true;
}

void shopCoinEarn(int n, double x, double y, bool credit) {
    // Returns before the credit too: on a desktop even a call with credit adds nothing, while
    // awards still count through addCoins.
    if (device.isDesktop) return;
    engine::GroupPtr coin = engine::display::newGroup();
    coin->name = SHOP_COIN;
    engine::display::newImageRect(coin, COIN_IMAGE, COIN_SIZE, COIN_SIZE);
    engine::TextPtr label = engine::display::newText(coin, {.text = std::to_string(n),
                                                            .font = FONT7,
                                                            .fontSize = COIN_FONT_SIZE,
                                                            .align = engine::TextAlign::Center});
    label->fill = color3(255, 215, 0);
    coin->x = engine::display::contentWidth() + OFF_SCREEN;
    coin->y = y;
    int dx = engine::random(1, 20);
    // With the full turn below, the coin comes to rest tilted by 1 to 30 degrees.
    int turn = engine::random(1, 30);
    if (credit) addCoins(n);
    engine::transition::to(
        coin, {.x = x + dx,
               .rotation = 360.0 + turn,
               .time = 500,
               .easing = engine::easing::outQuad,
               .onComplete = [](engine::DisplayObject& flown) {
                   // Chained from the first transition's end: 500 ms in, 1600 ms at rest, 500 ms
                   // falling, so the coin is removed about 2600 ms after the call.
                   engine::transition::to(
                       flown.ptr(),
                       {.y = engine::display::contentHeight() + OFF_SCREEN,
                        .time = 500,
                        .delay = 1600,
                        .easing = engine::easing::inOutQuad,
                        .onComplete = [](engine::DisplayObject& fallen) { fallen.removeSelf(); }});
               }});
}

}  // namespace bj
