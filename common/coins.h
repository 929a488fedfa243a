#pragma once
// Shop coins, the game's currency: rewards for sharing (capped), the hidden reward, and the coin
// that flies in to mark every award. The counters (INFO_COINS, INFO_SHARED_COINS) are written at
// once. The delayed message and coin of an award are plain timers: they run whatever screen is
// current by then.
#include <optional>
#include <string>

#include "engine/clock.h"

namespace bj {

// Sharing pays until this many coins have come from it; the cap is tested before an award, so
// the total may end above it (up to cap - 1 + n).
inline constexpr int SHARING_COINS_CAP = 100;
inline constexpr engine::TimeMs AWARD_MESSAGE_DELAY_MS = 2000;
inline constexpr engine::TimeMs AWARD_COIN_DELAY_MS = 3000;

inline const std::string COIN_IMAGE = "images/rest/coin.png";
// The flying coin's group on the stage.
inline const std::string SHOP_COIN = "shopCoin";
inline const std::string CONGRATULATIONS = "Congratulations";

// The reward for a share: false (nothing paid, nothing shown) when n is missing or not positive
// or sharing has paid its cap already; otherwise both counters grow by n, the message follows
// 2000 ms later and the coin 3000 ms later, and it returns true at once.
bool awardCoins(std::optional<int> n);
// An uncapped reward (INFO_COINS only), the coin 3000 ms later, no message.
bool awardCoinsHidden(std::optional<int> n);
// The coin with n on it flies in from beyond the right edge at height y to about x, turns, waits
// and falls away; with credit, n is added to INFO_COINS first. Desktops do nothing at all.
void shopCoinEarn(int n, double x, double y, bool credit);

// "You earned 15 shop coins for sharing!" and the cap's note.
std::string awardMessage(int n);

}  // namespace bj
