// Finding a hand's chart cell, and turning the cell into the play of the moment.
#include <gtest/gtest.h>

#include "app/setting_ids.h"
#include "table/strategy.h"
#include "table/tutor.h"

namespace bj {
namespace {

using namespace action;

// Charts whose every cell names its own row (or column), so a look-up shows which cell
// it read.
StrategyChart rowChart() {
    StrategyChart chart;
    for (int r = 1; r <= CHART_ROWS; ++r)
        for (int c = 1; c <= CHART_COLUMNS; ++c) chart.set(r, c, r);
    return chart;
}

StrategyChart columnChart() {
    StrategyChart chart;
    for (int r = 1; r <= CHART_ROWS; ++r)
        for (int c = 1; c <= CHART_COLUMNS; ++c) chart.set(r, c, c);
    return chart;
}

TEST(UpCardColumn, AcesTakeTheLastColumn) {
    const StrategyChart chart = columnChart();
    const std::pair<int, int> columns[] = {{2, 1}, {9, 8}, {10, 9}, {1, 10}, {11, 10}};
    for (const auto& [up, column] : columns) {
        EXPECT_EQ(basicPlay(chart, up, 10, 6, true), column) << "up " << up;
        EXPECT_EQ(basicPlayX(chart, up, 13, 13), column) << "up " << up;
    }
}

struct TwoCards {
    int card1, card2;
    bool splitOK;
    int row;  // 0: answered S without a look-up
};

TEST(BasicPlay, TwoCardsFindTheirRow) {
    const StrategyChart chart = rowChart();
    const TwoCards cases[] = {
        {8, 8, true, pairRow(8)},
        {10, 10, true, pairRow(10)},  // any two ten-valued cards
        {1, 1, true, ROW_ACES},
        {11, 11, true, ROW_ACES},  // aces counting only 11
        {1, 6, true, softRow(6)},
        {9, 1, true, softRow(9)},
        {1, 10, true, 0},            // blackjack
        {11, 6, true, hardRow(17)},  // an ace counting only 11 makes a hard 17
        {11, 7, true, 0},
        {10, 6, true, hardRow(16)},
        {2, 3, true, hardRow(5)},
        {10, 8, true, 0},
        // A pair that can no longer be split is judged as the total it makes.
        {8, 8, false, hardRow(16)},
        {2, 2, false, hardRow(5)},
        {5, 5, false, hardRow(10)},
        {10, 10, false, 0},
    };
    for (const TwoCards& c : cases) {
        const int code = basicPlay(chart, 6, c.card1, c.card2, c.splitOK);
        if (c.row == 0) {
            EXPECT_EQ(code, S) << c.card1 << "," << c.card2;
        } else {
            EXPECT_EQ(code, c.row) << c.card1 << "," << c.card2 << " split " << c.splitOK;
        }
    }
}

TEST(BasicPlay, AcesThatCannotSplitAreHit) {
    EXPECT_EQ(basicPlay(createBasic0(), 6, 1, 1, false), H);
}

struct ManyCards {
    const char* hand;
    int hard, soft;
    int row;  // 0: S without a look-up
};

TEST(BasicPlayX, ThreeOrMoreCardsUseTheSoftRowWhileTheAceCanCountEleven) {
    const StrategyChart chart = rowChart();
    const ManyCards cases[] = {
        {"A,2,3", 6, 16, softRow(5)},
        {"A,A,5", 7, 17, softRow(6)},  // soft 17, not hard 17
        {"A,A,A", 3, 13, softRow(2)},
        {"A,2,6", 9, 19, softRow(8)},
        {"A,5,5", 11, 21, 0},
        {"A,6,9", 16, 26, hardRow(16)},
        {"A,10,10,10", 31, 41, 0},
        {"2,3,4", 9, 9, hardRow(9)},
        {"5,5,7", 17, 17, hardRow(17)},
        {"5,5,8", 18, 18, 0},
        // Aces counting only 11 have no soft total.
        {"A11,2,3", 16, 16, hardRow(16)},
    };
    for (const ManyCards& c : cases) {
        const int code = basicPlayX(chart, 1, c.hard, c.soft);
        if (c.row == 0) {
            EXPECT_EQ(code, S) << c.hand;
        } else {
            EXPECT_EQ(code, c.row) << c.hand;
        }
    }
}

TEST(BasicPlayX, ASoftSeventeenIsNeverTaughtAsAStand) {
    // A,A,5 against a 3: the A,6 row doubles, and with three cards that is a hit.
    const int code = basicPlayX(createBasic0(), 3, 7, 17);
    EXPECT_EQ(code, D);
    EXPECT_EQ(basicPlayLabel(S, code, false, false, 0, 3), H);
}

struct LabelCase {
    int code;
    bool surrenderOK, doubleOK;
    int charlie, cards;
    int right;
};

TEST(BasicPlayLabel, TheRightPlayOfEachCode) {
    const LabelCase cases[] = {
        {S, false, false, 0, 2, S},
        {H, false, false, 0, 2, H},
        {P, false, false, 0, 2, P},
        {D, false, true, 0, 2, D},
        {D, false, false, 0, 3, H},
        {DS, false, true, 0, 2, D},
        {DS, false, false, 0, 2, S},
        {RH, true, false, 0, 2, SR},
        {RH, false, false, 0, 3, H},
        {RS, true, false, 0, 2, SR},
        {RS, false, false, 0, 3, S},
        // A six-card Charlie: S3 hits from four cards on, S4 from five.
        {S3, false, false, 2, 3, S},
        {S3, false, false, 2, 4, H},
        {S4, false, false, 2, 4, S},
        {S4, false, false, 2, 5, H},
        {D3, false, true, 2, 2, D},
        {D3, false, false, 2, 4, H},
        {D4, false, false, 2, 2, S},
        {D4, false, false, 2, 5, H},
        // Without a Charlie rule S3 and S4 stand.
        {S3, false, false, 0, 5, S},
        {S4, false, false, 1, 5, S},
    };
    for (const LabelCase& c : cases)
        EXPECT_EQ(basicPlayLabel(XX, c.code, c.surrenderOK, c.doubleOK, c.charlie, c.cards),
                  c.right)
            << "code " << c.code << " with " << c.cards << " cards";
}

TEST(BasicPlayLabel, TheRightPlayTakenGivesNoHint) {
    EXPECT_EQ(basicPlayLabel(H, RH, false, false, 0, 3), -1);
    EXPECT_EQ(basicPlayLabel(SR, RS, true, false, 0, 2), -1);
    EXPECT_EQ(basicPlayLabel(S, RS, true, false, 0, 2), SR);
    EXPECT_EQ(basicPlayLabel(S, DS, false, true, 0, 2), D);
    EXPECT_EQ(basicPlayLabel(XX, SR, true, true, 0, 2), -1);  // no cell holds SR
}

TEST(Accuracy, NoneBeforeAnyDecision) {
    EXPECT_EQ(accuracyOf(0, 0), std::nullopt);
    EXPECT_DOUBLE_EQ(*accuracyOf(80, 20), 80);
    EXPECT_LT(*accuracyOf(80, 21), 80);
}

}  // namespace
}  // namespace bj
