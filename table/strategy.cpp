/*
 * Builds the basic strategy chart for a table's rules and looks up the advised play for a hand in
 * it. A chart starts as a copy of a fixed table and is then patched cell by cell, one group of
 * rules after another. Later patches overwrite earlier ones and some read what earlier ones left,
 * so the order in createBasicStrategy is part of the result. The two lookups take the finished
 * chart and answer plain cases, such as a hard total above 17, without reading it.
 */
#include "table/strategy.h"

#include <algorithm>

#include "app/ids.h"
#include "app/setting_ids.h"

namespace bj {

using namespace action;

std::string chartRowLabel(int row) {
    if (row < 1 || row > CHART_ROWS) throwBadId(row, CHART_ROWS);
    // Rows run from hard 5 to 17, then A,2 to A,9, then the pairs: row 13 is 17, row 14 is A,2 and
    // row 22 is 2,2.
    if (row <= hardRow(17)) return std::to_string(row + 4);
    if (row <= softRow(9)) return "A," + std::to_string(row - 12);
    if (row <= pairRow(9)) return std::to_string(row - 20) + "," + std::to_string(row - 20);
    return row == pairRow(10) ? "T,T" : "A,A";
}

namespace {

constexpr int UP_ACE = 1;
constexpr int UP_TEN = 10;

using ChartRows = std::array<std::array<int, CHART_COLUMNS>, CHART_ROWS>;

// The row arrays count from 0 and the chart from 1, hence the shift by one.
StrategyChart chartOf(const ChartRows& rows) {
    StrategyChart chart;
    for (int r = 1; r <= CHART_ROWS; ++r)
        for (int c = 1; c <= CHART_COLUMNS; ++c) chart.set(r, c, rows[r - 1][c - 1]);
    return chart;
}

// Columns:                 2  3  4  5  6  7  8  9  T  A
const ChartRows BASE = {{
    /* 5   */ {H, H, H, H, H, H, H, H, H, H},
    /* 6   */ {H, H, H, H, H, H, H, H, H, H},
    /* 7   */ {H, H, H, H, H, H, H, H, H, H},
    /* 8   */ {H, H, H, H, H, H, H, H, H, H},
    /* 9   */ {H, D, D, D, D, H, H, H, H, H},
    /* 10  */ {D, D, D, D, D, D, D, D, H, H},
    /* 11  */ {D, D, D, D, D, D, D, D, D, H},
    /* 12  */ {H, H, S, S, S, H, H, H, H, H},
    /* 13  */ {S, S, S, S, S, H, H, H, H, H},
    /* 14  */ {S, S, S, S, S, H, H, H, H, H},
    /* 15  */ {S, S, S, S, S, H, H, H, H, H},
    /* 16  */ {S, S, S, S, S, H, H, H, H, H},
    /* 17  */ {S, S, S, S, S, S, S, S, S, S},
    /* A,2 */ {H, H, H, D, D, H, H, H, H, H},
    /* A,3 */ {H, H, H, D, D, H, H, H, H, H},
    /* A,4 */ {H, H, D, D, D, H, H, H, H, H},
    /* A,5 */ {H, H, D, D, D, H, H, H, H, H},
    /* A,6 */ {H, D, D, D, D, H, H, H, H, H},
    /* A,7 */ {S, DS, DS, DS, DS, S, S, H, H, H},
    /* A,8 */ {S, S, S, S, S, S, S, S, S, S},
    /* A,9 */ {S, S, S, S, S, S, S, S, S, S},
    /* 2,2 */ {P, P, P, P, P, P, H, H, H, H},
    /* 3,3 */ {P, P, P, P, P, P, H, H, H, H},
    /* 4,4 */ {H, H, H, P, P, H, H, H, H, H},
    /* 5,5 */ {D, D, D, D, D, D, D, D, H, H},
    /* 6,6 */ {P, P, P, P, P, H, H, H, H, H},
    /* 7,7 */ {P, P, P, P, P, P, H, H, H, H},
    /* 8,8 */ {P, P, P, P, P, P, P, P, P, P},
    /* 9,9 */ {P, P, P, P, P, S, P, P, S, S},
    /* T,T */ {S, S, S, S, S, S, S, S, S, S},
    /* A,A */ {P, P, P, P, P, P, P, P, P, P},
}};

// Used whole: createBasicStrategy returns this chart before any of its rule patches run.
const ChartRows DOUBLE_ATTACK = {{
    /* 5   */ {H, H, H, H, H, H, H, H, H, H},
    /* 6   */ {H, H, H, H, H, H, H, H, H, H},
    /* 7   */ {H, H, H, H, H, H, H, H, H, H},
    /* 8   */ {H, H, H, H, H, H, H, H, H, H},
    /* 9   */ {H, H, H, H, D, H, H, H, H, H},
    /* 10  */ {D, D, D, D, D, D, D, H, H, H},
    /* 11  */ {D, D, D, D, D, D, D, D, D, D},
    /* 12  */ {H, H, H, H, H, H, H, H, H, H},
    /* 13  */ {H, H, H, H, H, H, H, H, H, H},
    /* 14  */ {H, H, S, S, S, H, H, H, H, H},
    /* 15  */ {S, S, S, S, S, H, H, H, H, H},
    /* 16  */ {S, S, S, S, S, H, H, H, H, H},
    /* 17  */ {S, S, S, S, S, S, S, S, S, RH},
    /* A,2 */ {H, H, H, H, H, H, H, H, H, H},
    /* A,3 */ {H, H, H, H, H, H, H, H, H, H},
    /* A,4 */ {H, H, H, H, H, H, H, H, H, H},
    /* A,5 */ {H, H, H, H, D, H, H, H, H, H},
    /* A,6 */ {H, H, D, D, D, H, H, H, H, H},
    /* A,7 */ {S, S, S, D, D, S, S, H, H, H},
    /* A,8 */ {S, S, S, S, S, S, S, S, S, S},
    /* A,9 */ {S, S, S, S, S, S, S, S, S, S},
    /* 2,2 */ {H, P, P, P, P, P, H, H, H, H},
    /* 3,3 */ {H, P, P, P, P, P, P, H, H, H},
    /* 4,4 */ {H, H, H, H, H, H, H, H, H, H},
    /* 5,5 */ {D, D, D, D, D, D, D, H, H, H},
    /* 6,6 */ {H, H, P, P, P, H, H, H, H, H},
    /* 7,7 */ {P, P, P, P, P, P, H, H, H, H},
    /* 8,8 */ {P, P, P, P, P, P, P, P, P, P},
    /* 9,9 */ {S, S, P, P, P, S, P, P, S, S},
    /* T,T */ {S, S, S, S, S, S, S, S, S, S},
    /* A,A */ {P, P, P, P, P, P, P, P, P, P},
}};

// One cell by its row and the dealer's up card (2..10, UP_ACE).
void put(StrategyChart& b, int row, int up, int code) { b.set(row, upColumn(up), code); }

// BASE already holds the plays for more than two decks, so only smaller shoes change it. The first
// four cells serve one and two decks alike, the rest one deck only.
void modDecks(StrategyChart& b, int decks) {
    if (decks > 2) return;
    put(b, hardRow(9), 2, D);
    put(b, hardRow(11), UP_ACE, D);
    put(b, pairRow(6), 7, P);
    put(b, pairRow(7), 8, P);
    if (decks != 1) return;
    put(b, hardRow(8), 5, D);
    put(b, hardRow(8), 6, D);
    put(b, softRow(2), 4, D);
    put(b, softRow(3), 4, D);
    put(b, softRow(6), 2, D);
    put(b, softRow(7), UP_ACE, S);
    put(b, softRow(8), 6, DS);
    put(b, pairRow(3), 8, P);
    put(b, pairRow(4), 4, P);
    put(b, pairRow(7), UP_TEN, S);
}

// Must follow modDecks. With one deck, A,7 against an ace is H in BASE, becomes S in modDecks and
// returns to H here.
void modDH17(StrategyChart& b, int decks) {
    put(b, softRow(8), 6, DS);
    if (decks == 1) put(b, softRow(7), UP_ACE, H);
    if (decks == 2) put(b, softRow(3), 4, D);
    if (decks > 2) put(b, hardRow(11), UP_ACE, D);
    if (decks > 1) put(b, softRow(7), 2, DS);
}

// Takes back splits that are worth less when a split hand cannot be doubled, including some that
// modDecks has just added, so it must run after it.
void modNoDAS(StrategyChart& b, int decks) {
    put(b, pairRow(2), 2, H);
    put(b, pairRow(3), 2, H);
    put(b, pairRow(3), 3, H);
    put(b, pairRow(4), 5, H);
    put(b, pairRow(4), 6, H);
    if (decks > 1) put(b, pairRow(2), 3, H);
    if (decks > 2) {
        put(b, pairRow(6), 2, H);
        // The cells below are already H in BASE for larger shoes, because modDecks left them
        // alone.
        return;
    }
    put(b, pairRow(3), 8, H);
    put(b, pairRow(6), 7, H);
    put(b, pairRow(7), 8, H);
    // With one deck a pair of fours is played as a hard 8, which modDecks doubles against 5 and 6.
    if (decks == 1) {
        put(b, pairRow(4), 4, H);
        put(b, pairRow(4), 5, D);
        put(b, pairRow(4), 6, D);
    }
}

// Withdraws doubles and splits against a ten or an ace, where more money would be on the table
// before a dealer blackjack shows. It also reverses the double on 11 against an ace that modDecks
// or modDH17 may have set.
void modNoPeek(StrategyChart& b, int decks) {
    put(b, hardRow(11), UP_TEN, H);
    put(b, hardRow(11), UP_ACE, H);
    put(b, pairRow(8), UP_ACE, H);
    if (decks > 1) {
        put(b, pairRow(8), UP_TEN, H);
        put(b, ROW_ACES, UP_ACE, H);
    }
}

// Changes the ten column only; the plays against an ace keep what the earlier patches gave.
void modPeekAce(StrategyChart& b, int decks) {
    put(b, hardRow(11), UP_TEN, H);
    if (decks > 1) put(b, pairRow(8), UP_TEN, H);
}

void modNoDAS_NoPeek(StrategyChart& b, int decks) {
    // Larger shoes need nothing here, since modNoPeek or modPeekAce has already set this cell to H
    // for peek rules 3 and 1.
    if (decks == 1) put(b, pairRow(8), UP_TEN, H);
}

void modDAS_H17(StrategyChart& b, int decks, int peekRule, int surrenderRule) {
    if (decks != 1) return;
    // Peek rule 2 splits the nines against an ace under any surrender rule; rules 1 and 3 do so
    // unless the surrender rule is 4.
    if (peekRule == 2 || ((peekRule == 1 || peekRule == 3) && surrenderRule != 4))
        put(b, pairRow(9), UP_ACE, P);
}

void modH(StrategyChart& b) {
    put(b, hardRow(15), UP_ACE, RH);
    put(b, hardRow(17), UP_ACE, RS);
}

// The patches add up with the number of decks: two decks gain 15 against a ten, and three or more
// also gain 16 against a 9.
void modLS(StrategyChart& b, int decks, bool h17) {
    put(b, hardRow(16), UP_TEN, RS);
    put(b, hardRow(16), UP_ACE, RH);
    if (decks == 1) put(b, pairRow(7), UP_TEN, RS);
    if (decks > 1) put(b, hardRow(15), UP_TEN, RH);
    if (decks > 2) put(b, hardRow(16), 9, RH);
    if (h17) {
        modH(b);
        if (decks == 1) put(b, pairRow(7), UP_ACE, RH);
    }
}

// Late surrender where the dealer does not peek under a ten.
void modLS_NoPeek(StrategyChart& b) { put(b, pairRow(8), UP_TEN, RS); }
// Replaces the H that modPeekAce put in this cell for more than one deck, so it must run later.
void modLS_PeekAce(StrategyChart& b) { put(b, pairRow(8), UP_TEN, RS); }

void modFS(StrategyChart& b, int decks, int surrenderRule, bool dDownSplit) {
    // Only surrender rule 3 reaches the ace column; rule 2 gets just the ten and 9 cells below.
    // The eights against an ace are missing from the list because mod88_A decides them.
    if (surrenderRule == 3) {
        for (int total : {5, 6, 7, 12, 13, 14, 15, 16}) put(b, hardRow(total), UP_ACE, RH);
        put(b, hardRow(17), UP_ACE, RS);
        for (int card : {3, 6, 7}) put(b, pairRow(card), UP_ACE, RH);
    }
    put(b, hardRow(14), UP_TEN, RH);
    put(b, hardRow(15), UP_TEN, RH);
    put(b, hardRow(16), UP_TEN, RS);
    put(b, pairRow(7), UP_TEN, RS);
    put(b, pairRow(8), UP_TEN, RS);
    // Overrides the RS written just above: one deck with doubling after a split keeps splitting
    // the eights.
    if (decks == 1 && dDownSplit) put(b, pairRow(8), UP_TEN, P);
    if (decks > 1) put(b, pairRow(7), UP_TEN, RH);
    if (decks > 2) put(b, hardRow(16), 9, RH);
}

// Doubling closed on this row: a double falls back to a hit, a double-or-stand to a stand.
void modDD(StrategyChart& b, int row) {
    // Only these two codes change, so running it again on the same row has no effect. It must run
    // before modCharlie, whose D3 and D4 it would not recognise.
    for (int c = 1; c <= CHART_COLUMNS; ++c) {
        if (b.at(row, c) == D)
            b.set(row, c, H);
        else if (b.at(row, c) == DS)
            b.set(row, c, S);
    }
}

// A pair of fives counts as a hard 10 and is kept with it. Soft rows and the other pairs are never
// kept, so even the one-deck doubles on 4,4 fall back to a hit.
void modDD_9_10_11(StrategyChart& b, bool keep9, bool keep10, bool keep11) {
    for (int row = 1; row <= CHART_ROWS; ++row) {
        const bool kept = (keep9 && row == hardRow(9)) ||
                          (keep10 && (row == hardRow(10) || row == pairRow(5))) ||
                          (keep11 && row == hardRow(11));
        if (!kept) modDD(b, row);
    }
}

// Runs after the doubling limits, because it reads the cells they leave: where doubling is closed,
// A,7 against 4 has already gone from DS to S and becomes S3, otherwise D3.
void modCharlie(StrategyChart& b) {
    // "D3 or S3": a double-or-stand cell keeps its double.
    auto charlieOrDouble = [&b](int row, int up, int stand, int dbl) {
        put(b, row, up, b.at(row, upColumn(up)) == DS ? dbl : stand);
    };
    for (int up : {4, 5, 6}) put(b, hardRow(12), up, S3);
    for (int up : {2, 3}) put(b, hardRow(13), up, S3);
    for (int up : {4, 5, 6}) put(b, hardRow(13), up, S4);
    for (int total : {14, 15})
        for (int up : {2, 3, 4, 5, 6}) put(b, hardRow(total), up, S4);
    for (int up : {2, 3}) put(b, hardRow(16), up, S4);

    put(b, softRow(7), 2, S3);
    for (int up : {3, 4, 5, 6}) charlieOrDouble(softRow(7), up, S3, D3);
    put(b, softRow(7), 7, S4);
    put(b, softRow(7), 8, S3);
    // This cell is S only in some charts, such as one deck without h17; where it is H the hit must
    // stay.
    if (b.at(softRow(7), upColumn(UP_ACE)) == S) put(b, softRow(7), UP_ACE, S3);

    for (int up : {2, 3, 4, 5, 7, 8, 9, UP_TEN, UP_ACE}) put(b, softRow(8), up, S4);
    // This cell is DS when modDecks or modDH17 made it so, and plain S otherwise; both outcomes
    // are handled.
    charlieOrDouble(softRow(8), 6, S4, D4);
    for (int c = 1; c <= CHART_COLUMNS; ++c) b.set(softRow(9), c, S4);
}

// Restores the split that modNoPeek takes away for more than one deck, so it must run after it.
void modHSA(StrategyChart& b) { put(b, ROW_ACES, UP_ACE, P); }

// Runs last and has the final word on the eights against an ace. Under peek rule 3 the cell is H
// without surrender against an ace, and RH with it, apart from one deck with both dDownSplit and
// h17 under surrender rule 4.
void mod88_A(StrategyChart& b, const ChartRules& r) {
    if (r.peekRule == 3) {
        if (r.surrenderRule == 1 || r.surrenderRule == 2) put(b, pairRow(8), UP_ACE, H);
        if (r.surrenderRule == 3) put(b, pairRow(8), UP_ACE, RH);
        if (r.surrenderRule == 4)
            put(b, pairRow(8), UP_ACE, r.decks == 1 && r.dDownSplit && r.h17 ? H : RH);
    }
    if (r.peekRule == 2 && r.surrenderRule == 3) put(b, pairRow(8), UP_ACE, RH);
    // This case patches the sevens against a ten, a cell modLS fills only for one deck.
    if (r.peekRule == 2 && r.surrenderRule == 4 && r.h17 && r.decks > 1)
        put(b, pairRow(7), UP_TEN, RH);
}

}  // namespace

// The number of decks is not part of the table's rules, so it comes in separately. Only rules that
// select a patch are copied.
ChartRules chartRulesOf(const TableRules& rules, int decks) {
    ChartRules r;
    r.decks = decks;
    r.doubleAttack = rules.doubleAttack;
    r.h17 = rules.h17;
    r.dDownSplit = rules.dDownSplit;
    r.peekRule = rules.peekRule;
    r.surrenderRule = rules.surrenderRule;
    r.dDown = rules.dDown;
    r.charlie = rules.charlie;
    r.hsa = rules.hsa;
    return r;
}

StrategyChart createBasic0() { return chartOf(BASE); }

StrategyChart createDoubleAttackStrategy() { return chartOf(DOUBLE_ATTACK); }

// Each call builds a fresh chart, so the fixed tables are never altered. Rule values that no test
// below names leave the chart as it stands.
StrategyChart createBasicStrategy(const ChartRules& r) {
    if (r.doubleAttack) return createDoubleAttackStrategy();
    StrategyChart b = createBasic0();
    const int decks = r.decks;
    modDecks(b, decks);
    if (r.h17) modDH17(b, decks);
    if (!r.dDownSplit) modNoDAS(b, decks);
    if (r.peekRule == 3) modNoPeek(b, decks);
    if (r.peekRule == 1) modPeekAce(b, decks);
    if (!r.dDownSplit && r.peekRule != 2) modNoDAS_NoPeek(b, decks);
    if (r.dDownSplit && r.h17) modDAS_H17(b, decks, r.peekRule, r.surrenderRule);
    // Surrender comes after the peek patches, since both write 8,8 against a ten and the surrender
    // code must win.
    if (r.surrenderRule == 4) {
        modLS(b, decks, r.h17);
        if (r.peekRule == 3) modLS_NoPeek(b);
        if (r.peekRule == 1) modLS_PeekAce(b);
    }
    if (r.surrenderRule == 2 || r.surrenderRule == 3)
        modFS(b, decks, r.surrenderRule, r.dDownSplit);
    // Doubling is limited only after the patches that write D or DS, or those doubles would escape
    // the limit. Values not listed leave doubling open on all rows.
    switch (r.dDown) {
        case 1:
            modDD_9_10_11(b, false, false, false);
            break;
        case 2:
            modDD_9_10_11(b, true, true, true);
            break;
        case 3:
            modDD_9_10_11(b, false, true, true);
            break;
        case DD_11:
            modDD_9_10_11(b, false, false, true);
            break;
        default:
            break;
    }
    if (r.charlie == 2) modCharlie(b);
    if (r.hsa) modHSA(b);
    mod88_A(b, r);
    return b;
}

// Advises on a two-card hand with the ace as 1 and all ten-valued cards as 10, so a king and a
// queen passed as 10 and 10 count as a pair. A pair that may not be split falls through to its
// total: 8,8 is then read as hard 16.
int basicPlay(const StrategyChart& chart, int upCard, int card1, int card2, bool splitOK) {
    // The column is worked out only for a hand the chart is read for.
    if (card1 == card2 && splitOK)
        return chart.at(card1 == 1 ? ROW_ACES : pairRow(card1), upColumn(upCard));
    if (card1 == 1 || card2 == 1) {
        const int other = card1 == 1 ? card2 : card1;
        // An ace with a ten is 21 and has no row in the chart.
        if (other == 10) return S;
        // Two aces that cannot be split are a soft 12: always a hit.
        if (other == 1) return H;
        return chart.at(softRow(other), upColumn(upCard));
    }
    const int total = card1 + card2;
    if (total > 17) return S;
    // A pair of twos that cannot be split totals 4, below the first row, and is read as hard 5.
    return chart.at(std::max(1, hardRow(total)), upColumn(upCard));
}

// Advises on a hand of any size from its two totals, and never reads the pair rows. The totals are
// equal when no ace can count as 11.
int basicPlayX(const StrategyChart& chart, int upCard, int hard, int soft) {
    // The row first: the column is worked out only for a hand the chart is read for.
    int row = 0;
    // A soft total above 21 would bust, so such a hand is played by its hard total.
    if (soft != hard && soft <= 21) {
        // Taking off the ace leaves the rest as one card: ace, 2 and 4 have soft 17, so the other
        // is 6 and row A,6 is read.
        const int other = soft - 11;
        if (other >= 10) return S;
        if (other >= 2) row = softRow(other);
    }
    // Also reached by a soft 12, whose other card would be 1: its hard total of 2 is raised to the
    // first row.
    if (row == 0) {
        if (hard > 17) return S;
        row = std::max(1, hardRow(hard));
    }
    return chart.at(row, upColumn(upCard));
}

}  // namespace bj
