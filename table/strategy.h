#pragma once
// The basic-strategy chart: 31 hand rows by 10 dealer up-card columns of action codes,
// rebuilt from the casino's rules at every visit, and the look-ups that find a hand's
// cell. Pure data and functions; the tutor turns a cell into the play of the moment.

#include <array>
#include <cstdint>
#include <string>

#include "app/ids.h"
#include "app/setting_ids.h"
#include "table/rules.h"

namespace bj {

inline constexpr int CHART_ROWS = 31;
inline constexpr int CHART_COLUMNS = 10;

// The chart's rows: hard 5..17, soft A,2..A,9, pairs 2,2..T,T, then A,A.
constexpr int hardRow(int total) { return total - 4; }   // 5..17 -> 1..13
constexpr int softRow(int other) { return 12 + other; }  // A,2..A,9 -> 14..21
constexpr int pairRow(int card) { return 20 + card; }    // 2,2..T,T -> 22..30
inline constexpr int ROW_ACES = 31;
// Column of a dealer up card given by its count: 2..9 -> 1..8, ten-valued -> 9, an ace
// (count 1, or 11 when aces count only 11) -> 10.
constexpr int upColumn(int upCount) { return upCount == 1 || upCount >= 11 ? 10 : upCount - 1; }

// The label the chart overlay prints for row 1..31 ("5", "A,2", "T,T", "A,A").
std::string chartRowLabel(int row);

// One chart. Rows 1..31 and columns 1..10, every cell an action code.
class StrategyChart {
public:
    int at(int row, int column) const { return cells_[index(row, column)]; }
    void set(int row, int column, int code) {
        std::int8_t& cell = cells_[index(row, column)];
        surrenders_[static_cast<std::size_t>(column - 1)] +=
            static_cast<std::int8_t>(isSurrender(code) - isSurrender(cell));
        cell = static_cast<std::int8_t>(code);
    }
    // Some row of the column holds RH or RS: against any other up card the chart never
    // advises surrender.
    bool surrendersIn(int column) const {
        if (column < 1 || column > CHART_COLUMNS) throwBadId(column, CHART_COLUMNS);
        return surrenders_[static_cast<std::size_t>(column - 1)] > 0;
    }
    friend bool operator==(const StrategyChart&, const StrategyChart&) = default;

private:
    static std::size_t index(int row, int column) {
        if (row < 1 || row > CHART_ROWS) throwBadId(row, CHART_ROWS);
        if (column < 1 || column > CHART_COLUMNS) throwBadId(column, CHART_COLUMNS);
        return static_cast<std::size_t>((row - 1) * CHART_COLUMNS + (column - 1));
    }
    static bool isSurrender(int code) { return code == action::RH || code == action::RS; }
    std::array<std::int8_t, CHART_ROWS * CHART_COLUMNS> cells_{};
    std::array<std::int8_t, CHART_COLUMNS> surrenders_{};  // RH and RS cells of each column
};

// What the chart depends on: the deck count and the rule copy's values.
struct ChartRules {
    int decks = 6;
    bool doubleAttack = false;
    bool h17 = false;
    bool dDownSplit = true;
    int peekRule = 2;  // 1 under an ace, 2 under an ace or a ten, 3 never
    int surrenderRule =
        1;  // 1 none, 2 early against a ten, 3 early against a ten or an ace, 4 late, 5 any time
    int dDown = 5;    // 1 none, 2 hard 9-11, 3 hard 10-11, DD_11, 5 any hand
    int charlie = 0;  // 2: a six-card Charlie
    bool hsa = false;
};

// The chart's inputs from the visit's rule copy (after the Double Attack overrides).
ChartRules chartRulesOf(const TableRules& rules, int decks);

// The base chart, before any rule changes it.
StrategyChart createBasic0();
// The chart of a Double Attack table, whatever its other rules.
StrategyChart createDoubleAttackStrategy();
// The chart for a rule set: the base chart with every rule-dependent change, in order.
StrategyChart createBasicStrategy(const ChartRules& rules);

// The chart code of a two-card hand; cards and the up card are counts (gameValue1).
// A pair that can no longer be split is looked up as the total it makes.
int basicPlay(const StrategyChart& chart, int upCard, int card1, int card2, bool splitOK);
// The chart code of a hand of three or more cards, by its hard and soft totals: a hand
// whose ace can still count 11 without busting is looked up on its soft row.
int basicPlayX(const StrategyChart& chart, int upCard, int hard, int soft);

}  // namespace bj
