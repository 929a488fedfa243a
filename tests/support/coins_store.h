#pragma once
// The shop-coin counters as the store holds them, for tests of what a reward wrote.

#include <utility>

#include "app/records.h"
#include "app/setting_ids.h"
#include "store/stored_tables.h"

namespace bj::testkit {

// Coins and coins from sharing as stored; the counters in memory are left as they were.
inline std::pair<double, double> storedCoins() {
    auto memory = std::make_pair(info[INFO_COINS], info[INFO_SHARED_COINS]);
    readInfo();
    auto stored = std::make_pair(info[INFO_COINS], info[INFO_SHARED_COINS]);
    info[INFO_COINS] = memory.first;
    info[INFO_SHARED_COINS] = memory.second;
    return stored;
}

// Both counters, in memory and in the store.
inline void setCoins(double coins, double shared) {
    info[INFO_COINS] = coins;
    info[INFO_SHARED_COINS] = shared;
    updateInfo();
}

}  // namespace bj::testkit
