#pragma once
// What the table borrows from the layers above it (the adverts and the rate prompt). Start-up
// installs them; where one is missing (a desktop has no adverts) the table skips the call.
#include <functional>

namespace bj {

struct TableHooks {
    // The table is being created: the banner control (the house banner in the simulator).
    std::function<void()> advertsStart;
    // The table is left, a challenge's end included: the banners go, a full-screen advert shows.
    std::function<void()> advertsEnd;
    // Whether entry number `entry` (outside a challenge) asks for the rate prompt.
    std::function<bool(double entry)> rateDue;
    std::function<void()> showRate;
};

void setTableHooks(TableHooks hooks);
const TableHooks& tableHooks();

}  // namespace bj
