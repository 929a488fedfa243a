// The strategy chart rebuilt from a casino's rules: which cells each rule set changes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/records.h"
#include "app/setting_ids.h"
#include "app/texts.h"
#include "store/casinos.h"
#include "store/db.h"
#include "support/round_fakes.h"
#include "table/round.h"
#include "table/rules.h"
#include "table/strategy.h"

namespace bj {
namespace {

using namespace action;

// Turns a chart code into the short name used in the expected cells. A code outside 0 to XR comes
// back as "?" and its number, so 99 reads "?99" and shows up in a failed comparison instead of
// indexing past the table.
std::string codeName(int code) {
    // The code itself is the index, so the names must stay in the numeric order of the action
    // constants, with XR last.
    static const char* names[] = {"S",  "H",  "P",  "D",  "SR", "RH", "RS",
                                  "DS", "S3", "S4", "D3", "D4", "XX", "XR"};
    return code >= 0 && code <= XR ? names[code] : "?" + std::to_string(code);
}

// Columns start at 1 with the two: column 1 gives "2", column 9 gives "10", and column 10 is the
// ace.
std::string upName(int column) { return column == 10 ? "A" : std::to_string(column + 1); }

// Every cell of `chart` that differs from `base`, as "row vs up CODE".
std::set<std::string> diff(const StrategyChart& chart, const StrategyChart& base) {
    // An entry shows the code held by `chart`, not the one it replaced: 16 against a ten, H in the
    // base chart and RS in the other, becomes "16 vs 10 RS". Being a set, it compares equal
    // whatever order the expected cells are written in.
    std::set<std::string> cells;
    for (int r = 1; r <= CHART_ROWS; ++r)
        for (int c = 1; c <= CHART_COLUMNS; ++c)
            if (chart.at(r, c) != base.at(r, c))
                cells.insert(chartRowLabel(r) + " vs " + upName(c) + " " +
                             codeName(chart.at(r, c)));
    return cells;
}

// `a` is taken by value, so the shared constants passed in stay as they are. A cell present in
// both sets is kept once.
std::set<std::string> merged(std::set<std::string> a, const std::set<std::string>& b) {
    a.insert(b.begin(), b.end());
    return a;
}

// Takes the dealer's card rather than a column, with 1 for the ace, so the tests need not know
// that the ace sits in column 10.
int cell(const StrategyChart& chart, int row, int up) { return chart.at(row, upColumn(up)); }

// The soft doubles of the base chart, gone when doubling is limited to hard 9 to 11.
const std::set<std::string> SOFT_DOUBLES_GONE = {
    "A,2 vs 5 H", "A,2 vs 6 H", "A,3 vs 5 H", "A,3 vs 6 H", "A,4 vs 4 H", "A,4 vs 5 H",
    "A,4 vs 6 H", "A,5 vs 4 H", "A,5 vs 5 H", "A,5 vs 6 H", "A,6 vs 3 H", "A,6 vs 4 H",
    "A,6 vs 5 H", "A,6 vs 6 H", "A,7 vs 3 S", "A,7 vs 4 S", "A,7 vs 5 S", "A,7 vs 6 S"};

// Both codes surrender while that is open. RH otherwise hits and RS otherwise stands, which is why
// 16 against a ten differs from its neighbours here.
const std::set<std::string> LATE_SURRENDER_SHOE = {"15 vs 10 RH", "16 vs 9 RH", "16 vs 10 RS",
                                                   "16 vs A RH"};

// The code given is the new one: 4,4 against a 5 goes from P to D, and 7,7 against a ten from H to
// S.
const std::set<std::string> SINGLE_DECK_H17_NO_DAS = {
    "8 vs 5 D",   "8 vs 6 D",   "9 vs 2 D",    "11 vs A D",  "A,2 vs 4 D",
    "A,3 vs 4 D", "A,6 vs 2 D", "A,8 vs 6 DS", "2,2 vs 2 H", "3,3 vs 2 H",
    "3,3 vs 3 H", "4,4 vs 5 D", "4,4 vs 6 D",  "7,7 vs 10 S"};

// No surrender code appears against the ace. There, 8,8 and A,A only drop from a split to a hit.
const std::set<std::string> SIX_DECKS_NO_PEEK_EARLY_TEN = {
    "11 vs 10 H",   "14 vs 10 RH",  "15 vs 10 RH", "16 vs 9 RH", "16 vs 10 RS",
    "7,7 vs 10 RH", "8,8 vs 10 RS", "8,8 vs A H",  "A,A vs A H"};

// Eight cells of its own and the 18 lost soft doubles make 26. SOFT_DOUBLES_GONE is copied while
// the globals are being initialised, so it has to stay defined above this one.
const std::set<std::string> EIGHT_DECKS_H17_NO_DAS_HSA_DD9 =
    merged({"11 vs A D", "2,2 vs 2 H", "2,2 vs 3 H", "3,3 vs 2 H", "3,3 vs 3 H", "4,4 vs 5 H",
            "4,4 vs 6 H", "6,6 vs 2 H"},
           SOFT_DOUBLES_GONE);

// `changed` must be complete, since a cell left out is thereby expected to equal the base chart.
// `name` becomes part of the test's name, so it has to be unique and hold no spaces or
// punctuation.
struct ChartCase {
    const char* name;
    ChartRules rules;
    std::set<std::string> changed;
};

class ChartExamples : public ::testing::TestWithParam<ChartCase> {};

// Each rule set changes exactly the listed cells of the base chart.
TEST_P(ChartExamples, ChangesExactlyTheseCells) {
    const ChartCase& c = GetParam();
    // Comparing whole sets fails both on a missing change and on an extra one. A cell that is
    // changed and then set back to its base code does not count as changed.
    EXPECT_EQ(diff(createBasicStrategy(c.rules), createBasic0()), c.changed);
}

// The four numbers after the two flags are all plain ints, so swapping two of them still compiles.
// In rulesWith(4, false, true, 2, 4, 5) the 2 is the peek rule, the 4 late surrender and the 5
// doubling on any two cards.
ChartRules rulesWith(int decks, bool h17, bool das, int peek, int surrender, int dDown,
                     int charlie = 0, bool hsa = false) {
    // doubleAttack is not set here; the tests that need it switch it on themselves.
    ChartRules r;
    r.decks = decks;
    r.h17 = h17;
    r.dDownSplit = das;
    r.peekRule = peek;
    r.surrenderRule = surrender;
    r.dDown = dDown;
    r.charlie = charlie;
    r.hsa = hsa;
    return r;
}

// The lambda at the end names each test after its case, so a failure reports "OneDeckH17NoDas"
// rather than an index.
INSTANTIATE_TEST_SUITE_P(
    RuleSets, ChartExamples,
    ::testing::Values(
        ChartCase{"FourDecksLateSurrender", rulesWith(4, false, true, 2, 4, 5),
                  LATE_SURRENDER_SHOE},
        // A,7 vs A is set to S for one deck and back to H by the soft-17 rule.
        ChartCase{"OneDeckH17NoDas", rulesWith(1, true, false, 2, 1, 5), SINGLE_DECK_H17_NO_DAS},
        ChartCase{"SixDecksNoPeekEarlySurrender", rulesWith(6, false, true, 3, 2, 5),
                  SIX_DECKS_NO_PEEK_EARLY_TEN},
        ChartCase{"EightDecksH17NoDasHsaDoubleNineToEleven",
                  rulesWith(8, true, false, 2, 1, 2, 0, true), EIGHT_DECKS_H17_NO_DAS_HSA_DD9}),
    [](const auto& info) { return std::string(info.param.name); });

// The six career casinos: their rules read from the seed database, copied by the
// table's entry, which builds the chart last.
struct CareerCase {
    int casino;
    std::set<std::string> changed;
};

// The database is opened once for the whole suite and shared by its cases; each case then reads
// its own casino's settings and builds a new round.
class CareerCharts : public ::testing::TestWithParam<CareerCase> {
protected:
    static void SetUpTestSuite() {
        // The process id keeps test programs running at the same time out of each other's
        // directory.
        documents_ = std::filesystem::temp_directory_path() /
                     ("bj_career_charts_" + std::to_string(::getpid()));
        // Process ids get reused, and create_directories accepts a directory that already exists,
        // so files left by an interrupted run would otherwise be picked up.
        std::filesystem::remove_all(documents_);
        std::filesystem::create_directories(documents_);
        resetAppState();
        ASSERT_TRUE(openDB(documents_.string(), BJ_RESOURCE_DIR));
    }
    static void TearDownTestSuite() {
        // The database is closed before its directory is deleted, so no file is removed while
        // still open.
        closeDB();
        std::filesystem::remove_all(documents_);
    }
    // Static because the suite-wide set-up and tear-down have no fixture object to keep it in.
    static inline std::filesystem::path documents_;
};

TEST_P(CareerCharts, ChangeExactlyTheseCells) {
    const CareerCase& c = GetParam();
    // The settings have to be in place before initTableRules, which copies the rules from them and
    // builds the chart.
    readCasinoSettings(c.casino);
    testkit::RoundRig<> rig;
    rig.round->initVisit(false);
    rig.round->initTableRules();
    EXPECT_EQ(diff(rig.round->b, createBasic0()), c.changed) << "casino " << c.casino;
    // The round keeps the base chart beside its own, and building the casino's chart must leave
    // that copy unchanged.
    EXPECT_EQ(rig.round->basic0, createBasic0());
}

// These sets depend on the seed database, so changing a casino's rules there means changing its
// case here. Casino 5 expects 4 + 18 = 22 cells; casino 6 expects the same four cells that
// FewerDecksChangeTheChart finds between six decks and two.
INSTANTIATE_TEST_SUITE_P(
    SeedCasinos, CareerCharts,
    ::testing::Values(
        // Four decks, late surrender, a seven-card Charlie (which the chart ignores).
        CareerCase{1, LATE_SURRENDER_SHOE},
        // Six decks without a hole card and without a peek, early surrender against a ten.
        CareerCase{2, SIX_DECKS_NO_PEEK_EARLY_TEN}, CareerCase{3, SINGLE_DECK_H17_NO_DAS},
        CareerCase{4, EIGHT_DECKS_H17_NO_DAS_HSA_DD9},
        // Six decks, late surrender, doubling on hard 9 to 11 only.
        CareerCase{5, merged(LATE_SURRENDER_SHOE, SOFT_DOUBLES_GONE)},
        CareerCase{6, {"9 vs 2 D", "11 vs A D", "6,6 vs 7 P", "7,7 vs 8 P"}}),
    [](const auto& info) { return "Casino" + std::to_string(info.param.casino); });

// A six-card Charlie table writes exactly its 47 cells.
TEST(CharlieChart, SixCardCharlieWritesItsCells) {
    const StrategyChart b = createBasicStrategy(rulesWith(6, false, true, 2, 1, 5, 2));
    const auto changed = diff(b, createBasic0());
    // The total guards the cells not looked at below: a stray change elsewhere would alter it.
    EXPECT_EQ(changed.size(), 47u);
    // D3 doubles while doubling is open and otherwise hits from four cards on.
    for (int up : {3, 4, 5, 6}) EXPECT_EQ(cell(b, softRow(7), up), D3) << "A,7 vs " << up;
    EXPECT_EQ(cell(b, softRow(7), 2), S3);
    EXPECT_EQ(cell(b, softRow(7), 7), S4);
    EXPECT_EQ(cell(b, softRow(8), 6), S4);
    EXPECT_EQ(cell(b, softRow(7), 1), H);  // A,7 vs A holds H, which the Charlie leaves
    // 12 against a 4 is a stand in the base chart and gets a Charlie code, while 12 against a 2 is
    // already a hit and stays one.
    EXPECT_EQ(cell(b, hardRow(12), 4), S3);
    EXPECT_EQ(cell(b, hardRow(12), 2), H);
    EXPECT_EQ(cell(b, hardRow(13), 5), S4);
    // The edge of the Charlie cells in this row: 16 gets a code against a 3 but keeps its plain
    // stand against a 4.
    EXPECT_EQ(cell(b, hardRow(16), 3), S4);
    EXPECT_EQ(cell(b, hardRow(16), 4), S);
    // S4 stands with up to four cards and hits with five, when one more card completes the
    // Charlie. A soft 20 cannot bust on that card, so the whole row changes, ten of the 47 cells.
    for (int up = 1; up <= 10; ++up) EXPECT_EQ(cell(b, softRow(9), up), S4);
}

TEST(CharlieChart, DealerHittingSoft17KeepsTheDoubleOfAEightVsSix) {
    const StrategyChart b = createBasicStrategy(rulesWith(6, true, true, 2, 1, 5, 2));
    // With the dealer standing on soft 17 the same cell is S4. D4 keeps the double and falls back
    // to the S4 play when doubling is closed.
    EXPECT_EQ(cell(b, softRow(8), 6), D4);
}

TEST(CharlieChart, OtherCharlieOptionsAddNoCharlieCodes) {
    // Option 2 is the one left out, being the option that writes these codes.
    for (int charlie : {0, 1, 3, 4}) {
        const StrategyChart b = createBasicStrategy(rulesWith(6, true, true, 2, 1, 5, charlie));
        for (int r = 1; r <= CHART_ROWS; ++r)
            for (int c = 1; c <= CHART_COLUMNS; ++c) {
                const int code = b.at(r, c);
                EXPECT_TRUE(code != S3 && code != S4 && code != D3 && code != D4)
                    << "charlie " << charlie << " " << chartRowLabel(r) << " vs " << upName(c);
            }
    }
}

// Every combination of the rules the chart reads, for the deck counts given.
template <class Fn>
void forEachRuleSet(std::initializer_list<int> deckCounts, Fn fn) {
    // Each deck count gives 2 * 2 * 3 * 5 * 5 * 2 * 2 = 1200 rule sets, so {1, 2, 6} makes 3600
    // calls. doubleAttack is not varied; a callback that needs it sets it on its own copy.
    for (int decks : deckCounts)
        for (bool h17 : {false, true})
            for (bool das : {false, true})
                for (int peek : {1, 2, 3})
                    for (int surrender : {1, 2, 3, 4, 5})
                        for (int dDown : {1, 2, 3, DD_11, 5})
                            for (int charlie : {0, 2})
                                for (bool hsa : {false, true})
                                    fn(rulesWith(decks, h17, das, peek, surrender, dDown, charlie,
                                                 hsa));
}

// Whether a column holds a surrender code, as the chart tells it, matches its cells, for every
// rule set and the Double Attack chart; a surrender cell overwritten is one no longer.
TEST(SurrenderColumns, TheChartTellsTheColumnsThatHoldASurrenderCode) {
    // An ASSERT inside a lambda leaves only the lambda, so after a failure the remaining rule sets
    // are still checked.
    auto check = [](const StrategyChart& b, const std::string& what) {
        for (int c = 1; c <= CHART_COLUMNS; ++c) {
            // The expected answer is worked out afresh from the cells, independently of whatever
            // the chart keeps for surrendersIn.
            bool any = false;
            for (int row = 1; row <= CHART_ROWS; ++row)
                any = any || b.at(row, c) == RH || b.at(row, c) == RS;
            ASSERT_EQ(b.surrendersIn(c), any) << what << " vs " << upName(c);
        }
    };
    forEachRuleSet({1, 2, 6}, [&check](const ChartRules& r) {
        check(createBasicStrategy(r),
              "decks " + std::to_string(r.decks) + " surrender " + std::to_string(r.surrenderRule));
    });
    check(createDoubleAttackStrategy(), "Double Attack");

    StrategyChart b;
    // Column 9 is the ten. Two surrender codes go into it, so that removing one can be told apart
    // from removing both.
    b.set(hardRow(16), 9, RH);
    b.set(hardRow(15), 9, RS);
    EXPECT_TRUE(b.surrendersIn(9));
    // The RS in row 15 still stands, so the column must go on reporting a surrender code.
    b.set(hardRow(16), 9, H);
    EXPECT_TRUE(b.surrendersIn(9));
    // Writing the same code twice must not count it twice, or the S written next would leave one
    // behind and the last check would still see a surrender.
    b.set(hardRow(15), 9, RS);  // the same code again
    b.set(hardRow(15), 9, S);
    EXPECT_FALSE(b.surrendersIn(9));
    EXPECT_THROW(b.surrendersIn(11), std::out_of_range);
}

TEST(DoublingRestrictions, NoDoublingLeavesNoDoubleAnywhere) {
    forEachRuleSet({1, 2, 6}, [](const ChartRules& r) {
        // Skips four of the five doubling options, leaving 720 of the 3600 rule sets.
        if (r.dDown != 1) return;
        const StrategyChart b = createBasicStrategy(r);
        for (int row = 1; row <= CHART_ROWS; ++row)
            for (int c = 1; c <= CHART_COLUMNS; ++c) {
                const int code = b.at(row, c);
                ASSERT_TRUE(code != D && code != DS && code != D3 && code != D4)
                    << chartRowLabel(row) << " vs " << upName(c) << " decks " << r.decks;
            }
    });
}

TEST(DoublingRestrictions, DoublingOnElevenKeepsDoublesOnlyInRowEleven) {
    forEachRuleSet({1, 2, 6}, [](const ChartRules& r) {
        if (r.dDown != DD_11) return;
        const StrategyChart b = createBasicStrategy(r);
        for (int row = 1; row <= CHART_ROWS; ++row)
            for (int c = 1; c <= CHART_COLUMNS; ++c) {
                if (b.at(row, c) == D || b.at(row, c) == DS) {
                    // Even 5,5, a hard 10 with a row of its own, has to lose its doubles.
                    ASSERT_EQ(row, hardRow(11)) << chartRowLabel(row) << " vs " << upName(c);
                }
            }
    });
}

TEST(DoublingRestrictions, HardNineToElevenKeepsNineTenElevenAndFiveFive) {
    const StrategyChart b = createBasicStrategy(rulesWith(6, false, true, 2, 1, 2));
    for (int up : {3, 4, 5, 6}) EXPECT_EQ(cell(b, hardRow(9), up), D);
    EXPECT_EQ(cell(b, hardRow(10), 9), D);
    EXPECT_EQ(cell(b, hardRow(11), 10), D);
    // 5,5 is never split in the base chart but doubled as a hard 10, so this limit leaves it
    // alone.
    EXPECT_EQ(cell(b, pairRow(5), 2), D);
    // A double that is taken away leaves its fallback: A,7 held DS and now stands, while A,6 held
    // D and now hits.
    EXPECT_EQ(cell(b, softRow(7), 4), S);
    EXPECT_EQ(cell(b, softRow(6), 4), H);
}

// Three decks and more share one chart: only one and two decks get the deck changes.
TEST(DeckCount, ThreeOrMoreDecksShareOneChart) {
    // The rules are taken by value because the loop below overwrites the deck count; the
    // three-deck chart is built before that happens.
    forEachRuleSet({3}, [](ChartRules r) {
        const StrategyChart three = createBasicStrategy(r);
        for (int decks : {4, 6, 8}) {
            r.decks = decks;
            ASSERT_EQ(createBasicStrategy(r), three) << "decks " << decks;
        }
    });
}

TEST(DeckCount, FewerDecksChangeTheChart) {
    const ChartRules six = rulesWith(6, false, true, 2, 1, 5);
    ChartRules two = six;
    two.decks = 2;
    // Measured against the six-deck chart under the same rules, so the deck count is the only
    // cause of the difference.
    EXPECT_EQ(diff(createBasicStrategy(two), createBasicStrategy(six)),
              (std::set<std::string>{"9 vs 2 D", "11 vs A D", "6,6 vs 7 P", "7,7 vs 8 P"}));
}

TEST(DoubleAttackChart, IgnoresEveryOtherRule) {
    const StrategyChart da = createDoubleAttackStrategy();
    EXPECT_EQ(cell(da, pairRow(9), 5), P);
    EXPECT_EQ(cell(da, hardRow(17), 1), RH);
    EXPECT_EQ(cell(da, hardRow(11), 1), D);
    // The base chart stands here, so this cell tells the two charts apart.
    EXPECT_EQ(cell(da, hardRow(12), 4), H);
    EXPECT_EQ(cell(da, softRow(7), 5), D);
    // Once doubleAttack is set, the other rules, deck count included, must make no difference.
    forEachRuleSet({1, 2, 8}, [&da](ChartRules r) {
        r.doubleAttack = true;
        ASSERT_EQ(createBasicStrategy(r), da);
    });
}

// A Double Attack casino gets its chart through the rule copy's overrides.
TEST(DoubleAttackChart, ComesFromTheSideBetRule) {
    // The inputs include rules that would reshape an ordinary chart, such as late surrender,
    // limited doubling and a six-card Charlie. Equality at the end shows that none of them gets
    // through.
    RuleInputs in;
    in.sideBet = SIDE_BET_DOUBLE_ATTACK;
    in.dealerHitsOnSoft17 = 1;
    in.surrenderOptions = 4;
    in.dealerPeeksOn = 3;
    in.doubledownOn = 2;
    in.doubledownAfterSplit = 0;
    in.charlie = 2;
    const TableRules rules = tableRulesFrom(in, 70, INSURANCE_PAYS);
    EXPECT_EQ(createBasicStrategy(chartRulesOf(rules, 1)), createDoubleAttackStrategy());
}

TEST(ChartOverlay, RowLabels) {
    // The rows picked are the edges of the three blocks: hard totals 5 to 17 in rows 1 to 13, A,2
    // to A,9 in rows 14 to 21 and pairs in rows 22 to 31. A hard total's row is thus the total
    // less 4, so 13 is row 9.
    const std::pair<int, const char*> labels[] = {{1, "5"},    {9, "13"},   {13, "17"},
                                                  {14, "A,2"}, {21, "A,9"}, {22, "2,2"},
                                                  {29, "9,9"}, {30, "T,T"}, {31, "A,A"}};
    for (const auto& [row, label] : labels) EXPECT_EQ(chartRowLabel(row), label);
    // One past the last row and, on the next line, one past the last column: both must throw
    // rather than read a neighbouring cell.
    EXPECT_THROW(chartRowLabel(32), std::out_of_range);
    EXPECT_THROW(createBasic0().at(1, 11), std::out_of_range);
}

// The two fixed charts, cell by cell, each row as the overlay labels it.
std::vector<std::string> chartRows(const StrategyChart& chart) {
    std::vector<std::string> rows;
    for (int r = 1; r <= CHART_ROWS; ++r) {
        // The text has to match the tables below exactly: label, colon, then one space before each
        // of the ten codes.
        std::string row = chartRowLabel(r) + ":";
        for (int c = 1; c <= CHART_COLUMNS; ++c) row += " " + codeName(chart.at(r, c));
        rows.push_back(row);
    }
    return rows;
}

// Columns: the dealer's up card 2 to 9, ten-valued, ace.
const std::vector<std::string> BASE_CHART = {
    "5: H H H H H H H H H H",       "6: H H H H H H H H H H",   "7: H H H H H H H H H H",
    "8: H H H H H H H H H H",       "9: H D D D D H H H H H",   "10: D D D D D D D D H H",
    "11: D D D D D D D D D H",      "12: H H S S S H H H H H",  "13: S S S S S H H H H H",
    "14: S S S S S H H H H H",      "15: S S S S S H H H H H",  "16: S S S S S H H H H H",
    "17: S S S S S S S S S S",      "A,2: H H H D D H H H H H", "A,3: H H H D D H H H H H",
    "A,4: H H D D D H H H H H",     "A,5: H H D D D H H H H H", "A,6: H D D D D H H H H H",
    "A,7: S DS DS DS DS S S H H H", "A,8: S S S S S S S S S S", "A,9: S S S S S S S S S S",
    "2,2: P P P P P P H H H H",     "3,3: P P P P P P H H H H", "4,4: H H H P P H H H H H",
    "5,5: D D D D D D D D H H",     "6,6: P P P P P H H H H H", "7,7: P P P P P P H H H H",
    "8,8: P P P P P P P P P P",     "9,9: P P P P P S P P S S", "T,T: S S S S S S S S S S",
    "A,A: P P P P P P P P P P",
};

// The rows must stay in chart order, since the lists are compared entry by entry. The only
// surrender code is the RH of 17 against an ace, and no cell holds DS.
const std::vector<std::string> DOUBLE_ATTACK_CHART = {
    "5: H H H H H H H H H H",   "6: H H H H H H H H H H",   "7: H H H H H H H H H H",
    "8: H H H H H H H H H H",   "9: H H H H D H H H H H",   "10: D D D D D D D H H H",
    "11: D D D D D D D D D D",  "12: H H H H H H H H H H",  "13: H H H H H H H H H H",
    "14: H H S S S H H H H H",  "15: S S S S S H H H H H",  "16: S S S S S H H H H H",
    "17: S S S S S S S S S RH", "A,2: H H H H H H H H H H", "A,3: H H H H H H H H H H",
    "A,4: H H H H H H H H H H", "A,5: H H H H D H H H H H", "A,6: H H D D D H H H H H",
    "A,7: S S S D D S S H H H", "A,8: S S S S S S S S S S", "A,9: S S S S S S S S S S",
    "2,2: H P P P P P H H H H", "3,3: H P P P P P P H H H", "4,4: H H H H H H H H H H",
    "5,5: D D D D D D D H H H", "6,6: H H P P P H H H H H", "7,7: P P P P P P H H H H",
    "8,8: P P P P P P P P P P", "9,9: S S P P P S P P S S", "T,T: S S S S S S S S S S",
    "A,A: P P P P P P P P P P",
};

// Most tests above only measure differences from this chart, so a mistake in the base itself would
// show here.
TEST(FixedCharts, BaseChartCellByCell) { EXPECT_EQ(chartRows(createBasic0()), BASE_CHART); }

// Pins the cells themselves; the Double Attack tests above mostly compare this chart with other
// ways of building it.
TEST(FixedCharts, DoubleAttackChartCellByCell) {
    EXPECT_EQ(chartRows(createDoubleAttackStrategy()), DOUBLE_ATTACK_CHART);
}

}  // namespace
}  // namespace bj
