/*
 * Fills the global in-memory tables with built-in captions, ranges and targets, and answers
 * questions about one casino rule's value. loadStrings is the entry point: it empties the seven
 * tables, then runs one loader for each subject, and the loaders do not read each other's results.
 * Entries are addressed by the constants of setting_ids.h, so the order of captions in a list is
 * as binding as the ids themselves. The CasinoRule methods work on what rule() stored: allows
 * tests a value, allowedText words the same limits, optionCaption names a choice and safeValue
 * gives a fallback.
 */
#include "app/strings.h"

#include <charconv>
#include <cmath>
#include <initializer_list>

#include "app/records.h"

namespace bj {

// The range test comes before the cast, because converting a negative, huge or non-finite double
// to an index is undefined. A fraction is cut off: with seven captions 2.7 gives entry 2, 6 gives
// the last entry and 7 gives the empty text.
std::string CasinoRule::optionCaption(double v) const {
    if (!std::isfinite(v) || v < 0 || v >= static_cast<double>(list.size())) return {};
    return list[static_cast<std::size_t>(v)];
}

namespace {

// The values of CasinoRule::typeID. The two counters are stored with typeID 0, which is none of
// these, so they take the default branches of the switches below and are treated as numeric
// ranges.
enum RuleType { RULE_SWITCH = 1, RULE_SLIDER = 2, RULE_LIST = 3, RULE_TEXT = 4, RULE_PICKER = 5 };

// The counters stay within the whole numbers a double holds exactly.
constexpr double COUNTER_LIMIT = 9007199254740992.0;  // 2^53

// Writes the shortest digits that read back as the same double, so 5 becomes "5" and 0.5 becomes
// "0.5". to_chars adds no terminator, hence the end pointer; 32 characters are more than the
// longest shortest form of a double needs.
std::string shortNumber(double v) {
    char text[32];
    auto end = std::to_chars(text, text + sizeof text, v).ptr;
    return std::string(text, end);
}

}  // namespace

// NaN and the infinities are turned away first, since no numeric rule can hold them. A text rule
// accepts even those, because its value is the text and the number plays no part.
bool CasinoRule::allows(double v) const {
    if (!std::isfinite(v)) return typeID == RULE_TEXT;
    switch (typeID) {
        case RULE_TEXT:
            return true;
        case RULE_SWITCH:
            return v == 0 || v == 1;
        case RULE_LIST:
        case RULE_PICKER:
            // Both ends count: 0 is accepted as well as optionCount(). The floor comparison
            // refuses fractions, which optionCaption would otherwise quietly cut down to a
            // neighbouring choice.
            return v >= 0 && v <= optionCount() && v == std::floor(v);
        default: {
            if (v < minimum || v > maximum) return false;
            // A step of 0 or less means any value in the range, whole or not, and also keeps the
            // division below from dividing by zero. The winnings counter is stored this way.
            if (step <= 0) return true;
            // Steps are counted from the minimum, not from zero. For the minimum bet (5 to 100 by
            // 5), 35 is 6 steps and passes, while 37 is 6.4 steps and fails. The small tolerance
            // absorbs rounding when a step has no exact binary form.
            double steps = (v - minimum) / step;
            return std::fabs(steps - std::round(steps)) < 1e-9;
        }
    }
}

// Follows the same switch as allows, so the wording and the test must be changed together. The
// minimum bet reads "5 to 100 in steps of 5", the number of decks "1 to 8, whole".
std::string CasinoRule::allowedText() const {
    switch (typeID) {
        case RULE_TEXT:
            return "text";
        case RULE_SWITCH:
            return "0 or 1";
        case RULE_LIST:
        case RULE_PICKER:
            return "0 to " + std::to_string(optionCount());
        default: {
            std::string range = shortNumber(minimum) + " to " + shortNumber(maximum);
            if (step == 1) return range + ", whole";
            if (step > 0) return range + " in steps of " + shortNumber(step);
            return range;
        }
    }
}

// The result passes allows for the rules loaded here. A slider needs its minimum because 0 may lie
// below it, as with the number of decks, which starts at 1. The counters must not use theirs: the
// winnings would start at minus 2^53, so they get 0 like switches and lists.
double CasinoRule::safeValue() const { return typeID == RULE_SLIDER ? minimum : 0; }

namespace {

// ---------------------------------------------------------------- casino rules

enum Visible { NEVER = 0, ALWAYS = 1, WHEN_ON = 3, ABOVE_0 = 4, ABOVE_1 = 5 };

// The payout options: option p pays the payoutMultipliers entry of p.
const std::vector<std::string> PAYOUTS{"None", "None", "1:1", "6:5", "3:2", "2:1", "3:1"};

// Overwrites the entry of one id in place, so a second call for the same id replaces the first.
// The defaults suit rules without a numeric range: switches, lists and pickers leave minimum and
// maximum at 0, and allows does not look at them for those types.
void rule(int id, std::string name, int typeID, int group, int place, std::string page, int visible,
          std::vector<std::string> list = {}, double minimum = 0, double maximum = 0,
          double step = 1) {
    CasinoRule& r = casinoSettings[id];
    r.name = std::move(name);
    r.typeID = typeID;
    // Packs group and place into one sortable number: group 2, place 9 becomes 209. The groups
    // stay apart only while places are below 100; the highest used here is 42.
    r.group = group * 100 + place;
    r.description = std::move(page);
    r.visible = visible;
    r.list = std::move(list);
    r.minimum = minimum;
    r.maximum = maximum;
    r.step = step;
}

// Needs neither captions nor limits, since allows derives 0 or 1 from the type alone.
void switchRule(int id, std::string name, int group, int place, std::string page, int visible) {
    rule(id, std::move(name), RULE_SWITCH, group, place, std::move(page), visible);
}

// The empty list is passed explicitly so that the three numbers land on minimum, maximum and step,
// which follow it in rule().
void sliderRule(int id, std::string name, int group, int place, std::string page, int visible,
                double minimum, double maximum, double step) {
    rule(id, std::move(name), RULE_SLIDER, group, place, std::move(page), visible, {}, minimum,
         maximum, step);
}

// The stored value is the position in the list. In each list passed this way below, entry 0
// repeats the caption of entry 1, so a value of 0 reads like the first choice; the choices proper
// start at 1.
void listRule(int id, std::string name, int group, int place, std::string page, int visible,
              std::vector<std::string> list) {
    rule(id, std::move(name), RULE_LIST, group, place, std::move(page), visible, std::move(list));
}

// Puts the zero caption at position 0 and the text of i at position i, so the value and its
// caption agree. A count of 3 gives four entries; a count of 0 leaves the zero caption alone.
std::vector<std::string> numberedOptions(const std::string& zero, int count) {
    std::vector<std::string> list{zero};
    for (int i = 1; i <= count; ++i) list.push_back(std::to_string(i));
    return list;
}

// Gives each of the 44 rule ids one entry. The page place is independent of the id: the number of
// decks is id 1 but stands at place 5. A new rule needs its own id and a place that no other rule
// in its group uses.
void loadCasinoRules() {
    // Group 1, basic information: the page places run on through the groups.
    rule(CASINO_NAME, "Casino name", RULE_TEXT, 1, 1, "name", NEVER);
    rule(CASINO_TABLE_COLOR, "Table color", RULE_PICKER, 1, 2, "tableColor", NEVER,
         {"Green", "Green", "Dark green", "Sky blue", "Navy", "Yellow", "Black", "Red", "Purple"});
    // Here position 0 is a choice of its own, the random one, not a repeat of position 1 as in the
    // two colour pickers.
    rule(CASINO_CARD_BACKFACE, LBL_CUSTOM_CARD_BACKFACE, RULE_PICKER, 1, 3, "cardBack", NEVER,
         numberedOptions(LBL_RANDOM, CARD_BACKS_COUNT));
    // Positions 1 to 6 run in the same order as the cutColors table in loadSettingsLists, which
    // holds the matching colour values. Reordering one without the other would show a different
    // colour from the one named.
    rule(CASINO_CUTCARD_COLOR, "Cut card color", RULE_PICKER, 1, 4, "cutCardColor", NEVER,
         {"Red", "Red", "Yellow", "Blue", "Green", "Black", "White"});
    sliderRule(CASINO_NUMBER_DECKS, "Number of decks", 1, 5, "numberOfDecks", ALWAYS, 1, 8, 1);
    // Values 2 to 10 are percentages rising by 5, that is 40 + 5 times the value: 2 is 50% and 10
    // is 90%. Values 0, 1 and 11 are no percentages and have to be handled apart from that
    // pattern.
    listRule(CASINO_PENETRATION, "Penetration", 1, 6, "penetration", ALWAYS,
             {"Shuffle every round", "Shuffle every round", "50%", "55%", "60%", "65%", "70%",
              "75%", "80%", "85%", "90%", "Shuffling machine"});
    // The highest minimum bet equals the lowest maximum bet, 100, so any two permitted values
    // leave the minimum at or below the maximum without a check across the two rules.
    sliderRule(CASINO_MIN_BET, "Minimum bet", 1, 7, "minimumBet", ALWAYS, 5, 100, 5);
    sliderRule(CASINO_MAX_BET, "Maximum bet", 1, 8, "maximumBet", ALWAYS, 100, 2000, 50);

    // Group 2, basic rules.
    listRule(CASINO_BLACKJACK_PAYS, "Blackjack pays", 2, 9, "blackjackPays", ALWAYS,
             {"Even money", "Even money", "1:1", "6:5", "3:2", "2:1", "3:1"});
    switchRule(CASINO_DEALER_HITS_ON_SOFT17, "Dealer hits soft 17", 2, 10, "dealerHitsSoft17",
               ALWAYS);
    listRule(CASINO_NO_HOLE_CARD, "Hole card", 2, 11, "holeCard", ALWAYS,
             {"Hole card", "Hole card", "No hole card", "No hole card, split stakes back",
              "No hole card, doubles back", "No hole card, first hand lost"});
    listRule(CASINO_DEALER_PEAKS_ON, "Dealer peeks", 2, 12, "dealerPeeks", ALWAYS,
             {"Under an ace", "Under an ace", "Under an ace or ten", "Never"});
    switchRule(CASINO_DEALER_ASK_INSURANCE, "Insurance offered", 2, 13, "insurance", ALWAYS);
    listRule(CASINO_SURRENDER_OPTIONS, "Surrender", 2, 14, "surrender", ALWAYS,
             {"No surrender", "No surrender", "Early, against a ten", "Early, against ten or ace",
              "Late surrender", "Surrender any time"});
    // Position 4, "11 only", is the value named by DD_11 in setting_ids.h; moving the caption
    // would part the two.
    listRule(CASINO_DOUBLEDOWN_ON, "Double down on", 2, 15, "doubleDownOn", ALWAYS,
             {"No doubling", "No doubling", "Hard 9, 10 and 11", "Hard 10 and 11", "11 only",
              "Any hand"});
    switchRule(CASINO_DOUBLEDOWN_AFTER_SPLIT, "Double after split", 2, 16, "doubleAfterSplit",
               ALWAYS);
    // The value counts splits, not hands: 3 splits turn one hand into four, which the achievement
    // for splitting into four hands depends on.
    sliderRule(CASINO_SPLIT_HANDS_ALLOWED, "Splits allowed", 2, 17, "splitsAllowed", ALWAYS, 0, 3,
               1);
    switchRule(CASINO_HIT_SPLIT_ACES, "Hit split aces", 2, 18, "hitSplitAces", ALWAYS);
    // ABOVE_0 goes with the sliders on which 0 means none. The lists in the optional rules use
    // ABOVE_1 instead, because their positions 0 and 1 both carry the neutral caption.
    sliderRule(CASINO_BURN_CARDS, "Burn cards", 2, 19, "burnCards", ABOVE_0, 0, 5, 1);
    listRule(CASINO_SIDE_BET, "Side bet", 2, 20, "sideBet", ABOVE_1,
             {"No side bet", "No side bet", "Double Attack", "Lucky Ladies", "Super 7",
              "Blackjack pays 19:1"});

    // Group 3, advanced rules.
    listRule(CASINO_BLACKJACK_OPTIONS, "Blackjack against blackjack", 3, 21, "blackjackOptions",
             ABOVE_1, {"Push", "Push", "Player wins", "Dealer wins"});
    switchRule(CASINO_DOUBLEDOWN_ON_ANY_NUMBER_OF_CARDS, "Double on any number of cards", 3, 22,
               "doubleAnyCards", WHEN_ON);
    sliderRule(CASINO_DOUBLEDOWN_N_TIMES, "Doubles per hand", 3, 23, "doublesPerHand", ABOVE_0, 0,
               4, 1);
    switchRule(CASINO_DOUBLEDOWN_RESCUE, "Double down rescue", 3, 24, "doubleRescue", WHEN_ON);
    switchRule(CASINO_ACE_1_IN_PREDOUBLE, "Aces count 1 after a double", 3, 25, "acePreDouble",
               WHEN_ON);
    switchRule(CASINO_SPANISH_DECK, "Spanish deck (no tens)", 3, 26, "spanishDeck", WHEN_ON);
    switchRule(CASINO_777_678, "7-7-7 and 6-7-8 bonus", 3, 27, "bonus777", WHEN_ON);
    switchRule(CASINO_SUPER_BONUS, "Super bonus", 3, 28, "superBonus", WHEN_ON);
    listRule(CASINO_CHARLIE, "Charlie", 3, 29, "charlie", ABOVE_1,
             {"No Charlie", "No Charlie", "6-card Charlie", "7-card Charlie"});
    // This and the other payout rules share one set of positions, so 4 means 3:2 in each of them,
    // as it does in the blackjack payout list above. listRule takes its list by value, so each
    // rule keeps its own copy.
    listRule(CASINO_CHARLIE_PAYS, "Charlie pays", 3, 30, "charliePays", ABOVE_1, PAYOUTS);
    listRule(CASINO_5_CARD_21_PAYS, "5-card 21 pays", 3, 31, "fiveCard21", ABOVE_1, PAYOUTS);
    listRule(CASINO_6_CARD_21_PAYS, "6-card 21 pays", 3, 32, "sixCard21", ABOVE_1, PAYOUTS);
    listRule(CASINO_7_CARD_21_PAYS, "7-card 21 pays", 3, 33, "sevenCard21", ABOVE_1, PAYOUTS);
    listRule(CASINO_6_CARDS_TOTALING_20_PAYS, "6 cards totaling 20 pay", 3, 34, "sixCard20",
             ABOVE_1, PAYOUTS);
    switchRule(CASINO_DEALER_WINS_TIES, "Dealer wins ties", 3, 35, "dealerWinsTies", WHEN_ON);
    switchRule(CASINO_SHOW_BURN_CARDS, "Burn cards face up", 3, 36, "showBurnCards", WHEN_ON);
    listRule(CASINO_BUST_PUSH_ON, "Bust against bust", 3, 37, "bustPush", ABOVE_1,
             {"Player loses", "Player loses", "Push", "Push if dealer is higher"});
    switchRule(CASINO_DEALER_FIRST_CARDS_FACE_UP, "Dealer cards face up", 3, 38, "dealerCardsUp",
               WHEN_ON);
    switchRule(CASINO_ACE_ONLY_11, "Aces count only 11", 3, 39, "aceOnly11", WHEN_ON);
    switchRule(CASINO_2_ACES_BLACKJACK, "Two aces are blackjack", 3, 40, "twoAcesBlackjack",
               WHEN_ON);
    listRule(CASINO_PLAYER_PAYS_ON_DEALER_BLACKJACK, "Player pays on dealer blackjack", 3, 41,
             "payOnDealerBlackjack", ABOVE_1, PAYOUTS);
    switchRule(CASINO_PLAYERS_21_ALWAYS_WINS, "Player 21 always wins", 3, 42, "player21Wins",
               WHEN_ON);

    // The two counters: shown by the statistics overlay, never by the editor.
    rule(CASINO_HAND_PLAYED, "Hands played", 0, 0, 0, "handsPlayed", NEVER, {}, 0, COUNTER_LIMIT,
         1);
    // Unlike the hands counter, this one may go below zero, and its step of 0 lets allows accept
    // fractions of a unit.
    rule(CASINO_BANKROLL, "Winnings", 0, 0, 0, "winnings", NEVER, {}, -COUNTER_LIMIT, COUNTER_LIMIT,
         0);
}

// ---------------------------------------------------------------- statistics

void loadStatistics() {
    // Pairs each id with its caption, so the order of the rows carries no meaning. Nothing checks
    // that the table is complete: an id added to setting_ids.h without a row here would keep the
    // description left by the reset.
    const std::pair<int, const char*> captions[] = {
        {STATISTICS_HIGHEST_BANKROLL, "Highest bankroll"},
        {STATISTICS_PROFIT, "Profit"},
        {STATISTICS_SURRENDERING_SAVINGS, "Saved by surrendering"},
        {STATISTICS_WINS, "Hands won"},
        {STATISTICS_LOSES, "Hands lost"},
        {STATISTICS_TIES, "Pushes"},
        {STATISTICS_SURRENDERS, "Surrenders"},
        {STATISTICS_WIN_STREAK, "Longest winning streak"},
        {STATISTICS_LOSS_STREAK, "Longest losing streak"},
        {STATISTICS_TIE_STREAK, "Longest push streak"},
        {STATISTICS_PLAYER_BJ, "Your blackjacks"},
        {STATISTICS_DEALER_BJ, "Dealer blackjacks"},
        {STATISTICS_PLAYER_BUSTS, "Your busts"},
        {STATISTICS_DEALER_BUSTS, "Dealer busts"},
        {STATISTICS_DD_WINS, "Doubles won"},
        {STATISTICS_DD_LOSES, "Doubles lost"},
        {STATISTICS_DD_TIES, "Doubles pushed"},
        {STATISTICS_SPLIT_WINS, "Split hands won"},
        {STATISTICS_SPLIT_LOSES, "Split hands lost"},
        {STATISTICS_SPLIT_TIES, "Split hands pushed"},
        {STATISTICS_INSURANCES_WON, "Insurance won"},
        {STATISTICS_INSURANCES_LOST, "Insurance lost"},
        {STATISTICS_BASIC_STRATEGY, "Basic strategy accuracy (%)"},
        {STATISTICS_BASIC_STRATEGY_NOT, "Plays against basic strategy"},
        {STATISTICS_BASIC_STRATEGY_STREAK, "Best basic strategy streak"},
        {STATISTICS_OVERALL_THINK_TIME, "Average think time (s)"},
        {STATISTICS_HIDDEN_THINK_NUM, "Timed decisions"},
    };
    // Only the description is written; the other members keep the values they got when loadStrings
    // reset the table.
    for (const auto& [id, caption] : captions) statistics[id].description = caption;
    // These two only feed the accuracy and the average think time.
    statistics[STATISTICS_BASIC_STRATEGY_NOT].show = false;
    statistics[STATISTICS_HIDDEN_THINK_NUM].show = false;
}

// ---------------------------------------------------------------- achievements

struct AchievementSpec {
    // Index of the entry in achievements, not the row's position in the table. The rows are filled
    // by position within the braces, so the order of these members must not change without
    // changing each row.
    int id;
    const char* name;
    const char* description;
    // The count or amount to reach. It need not match the number in the description: "Win 3 hands
    // in a row" has target 1, since completing the streak counts once, while the tours of the
    // career casinos have 6, one for each casino.
    double destination;
    // More than a yes or no: it is 0 in the ordinary rows, and the six rows that set it each carry
    // a different number.
    int secret;
    int points;
    // Half of the points in each row except 43, which gives 40 points and no coins.
    int coins;
};

// Targets follow what each achievement's rule at the table counts: a "+ 1 when
// X happens" rule has target 1 unless the description asks for several.
const AchievementSpec ACHIEVEMENTS[] = {
    {1, "Hat trick", "Win 3 hands in a row.", 1, 0, 10, 5},
    {2, "Regular", "Play 100 hands.", 100, 0, 10, 5},
    {3, "Doubled up", "Reach a bankroll of 2000.", 2000, 0, 20, 10},
    {4, "By the book", "Play basic strategy 5 times in a row.", 1, 0, 10, 5},
    {5, "Double trouble", "Win 10 doubled hands.", 10, 0, 10, 5},
    {6, "Splitter", "Win 10 split hands.", 10, 0, 10, 5},
    {7, "Big win", "Win 300 or more in one hand.", 1, 0, 20, 10},
    {8, "Casino hopper", "Win 200 or more in every career casino.", 6, 0, 30, 15},
    {9, "Quick thinker", "Make 50 decisions with an average under 6 seconds.", 50, 0, 10, 5},
    {10, "Live to fight again", "Surrender 10 hands.", 10, 0, 10, 5},
    {11, "World tour", "Play 20 hands in every career casino.", 6, 0, 20, 10},
    {12, "Devoted", "Play 500 hands.", 500, 0, 20, 10},
    {13, "Twin 21s", "Get 21 on two hands of the same deal.", 1, 0, 20, 10},
    {14, "Student", "Play basic strategy 10 times in a row.", 1, 0, 20, 10},
    {15, "Steady hand", "Play 12 hands in a row without busting.", 1, 0, 20, 10},
    {16, "Double double", "Win two doubled hands in the same deal.", 1, 0, 30, 15},
    {17, "Sharp player", "Make 50 decisions with a basic strategy accuracy of 80% or more.", 50, 0,
     20, 10},
    {18, "On fire", "Win 6 hands in a row.", 1, 0, 20, 10},
    {19, "Back to back", "Get two blackjacks in a row.", 1, 0, 30, 15},
    {20, "Five alive", "Hold 10 hands of five cards without busting.", 10, 0, 10, 5},
    {21, "Insured", "Win the insurance 5 times.", 5, 0, 10, 5},
    {22, "Veteran", "Play 1000 hands.", 1000, 0, 30, 15},
    {23, "High roller", "Reach a bankroll of 5000.", 5000, 0, 40, 20},
    {24, "Scholar", "Play basic strategy 20 times in a row.", 1, 0, 30, 15},
    {25, "Six pack", "Hold 5 hands of six cards without busting.", 5, 0, 20, 10},
    {26, "Spread the word", "Share the game with your friends.", 1, 0, 10, 5},
    {27, "Split master", "Win 50 split hands.", 50, 0, 20, 10},
    {28, "Jackpot", "Win 1000 or more in one hand.", 1, 0, 40, 20},
    {29, "Winning tour", "Win 120 or more in every career casino.", 6, 0, 30, 15},
    {30, "Careful player", "Surrender 50 hands.", 50, 0, 20, 10},
    {31, "Casino boss", "Win 2000 or more in every career casino.", 6, 0, 50, 25},
    {32, "Card shark", "Play 5000 hands.", 5000, 0, 40, 20},
    {33, "Four of a kind", "Split into four hands in one deal.", 1, 0, 20, 10},
    {34, "Professor", "Play basic strategy 40 times in a row.", 1, 0, 40, 20},
    {35, "Unstoppable", "Win 9 hands in a row.", 1, 18, 50, 25},
    {36, "Expert", "Make 100 decisions with a basic strategy accuracy of 90% or more.", 100, 0, 30,
     15},
    {37, "Fast thinker", "Make 100 decisions with an average under 4 seconds.", 100, 0, 20, 10},
    {38, "Seven up", "Hold a hand of seven cards without busting.", 1, 0, 40, 20},
    {39, "Double expert", "Win 100 doubled hands.", 100, 0, 30, 15},
    {40, "Split king", "Win 200 split hands.", 200, 0, 40, 20},
    {41, "Wise retreat", "Surrender 100 hands.", 100, 0, 30, 15},
    {42, "Legend", "Play 10000 hands.", 10000, 0, 50, 25},
    {43, "Every day", "Play 30 hands a day on 7 days in a row, and keep coming back.", 7, 0, 40, 0},
    {44, "Machine", "Play basic strategy 100 times in a row.", 1, 34, 50, 25},
    {45, "Rock solid", "Play 20 hands in a row without busting.", 1, 15, 30, 15},
    {46, "Black beauty", "Get a blackjack with two spades.", 1, 0, 30, 15},
    {47, "Lucky sevens", "Get 7-7-7 without doubling.", 1, 0, 40, 20},
    {48, "Lightning", "Make 250 decisions with an average under 2 seconds.", 250, 0, 40, 20},
    {49, "Whale", "Win 2000 or more in one hand.", 1, 28, 50, 25},
    {50, "Perfectionist", "Make 200 decisions with a basic strategy accuracy of 95% or more.", 200,
     0, 50, 25},
    {51, "Casino tycoon", "Win 10000 or more in every career casino.", 6, 31, 100, 50},
    {52, "Millionaire mind", "Reach a bankroll of 10000.", 10000, 23, 100, 50},
};
// Catches a lost or surplus row at compile time, but not a repeated id: with two rows of the same
// id the later one would win and another entry would stay empty.
static_assert(std::size(ACHIEVEMENTS) == ACHIEVEMENTS_COUNT);

// Copies each row into the entry of its own id; points go to achValue. Members of the entry that
// have no counterpart in the row stay as the reset left them.
void loadAchievements() {
    for (const AchievementSpec& a : ACHIEVEMENTS) {
        AchievementEntry& e = achievements[a.id];
        e.name = a.name;
        e.description = a.description;
        e.destination = a.destination;
        e.secret = a.secret;
        e.achValue = a.points;
        e.coins = a.coins;
    }
}

// ---------------------------------------------------------------- settings options

SettingsOption option(std::string caption, std::string anyData = {}) {
    // Only caption and anyData are set here; icons and colours keep their defaults until checkItem
    // or the cut colour loop sets them.
    SettingsOption o;
    o.caption = std::move(caption);
    o.anyData = std::move(anyData);
    return o;
}

// Starts with the unchecked icon whatever the player has stored, so the checks must be brought in
// line with the stored mask after loading.
SettingsOption checkItem(std::string caption) {
    SettingsOption o = option(std::move(caption));
    o.iconR = ICON_UNCHECKED;
    return o;
}

// The position of a caption becomes its item number, so callers must list the captions in the
// order of the matching GE_, VIBR_ or DS_ ids.
IdList<SettingsOption> checkList(std::initializer_list<const char*> captions) {
    IdList<SettingsOption> list;
    for (const char* c : captions) list.add(checkItem(c));
    return list;
}

// anyData receives the item's own position as text. The count is read before the item is added, so
// the first one sees 0 and gets "1".
IdList<SettingsOption> plainList(std::initializer_list<const char*> captions) {
    IdList<SettingsOption> list;
    for (const char* c : captions) list.add(option(c, std::to_string(list.count() + 1)));
    return list;
}

// Assigns a whole list to each key, so earlier contents of that key are replaced. Captions may be
// reworded freely, but inserting or moving one changes the meaning of each position after it.
void loadSettingsLists() {
    // Ten captions in the order GE_ACHIEVEMENT (1) to GE_TOKENS (10), the last shown as "Chips".
    settingsList[GAME_EFFECTS] =
        checkList({"Achievements", "Buttons", "Cards", "Casino crowd", "Dealer blackjack",
                   "High score", "Interface sounds", "Player blackjack", "Shuffle", "Chips"});
    // Follows VIBR_BJ (1) to VIBR_WIN (11); "Double down" stands third because VIBR_DD is 3.
    settingsList[VIBRATION_ON_OFF] =
        checkList({"Blackjack", "Bust", "Double down", "Deal", "Hit", "Loss", "Shuffle", "Split",
                   "Stand", "Surrender", "Win"});
    // Follows DS_BET (1) to DS_YOU_WON (15).
    settingsList[DEALER_SAY_LIST] =
        checkList({"Place your bet", "Bust", "Charlie", "Dealer blackjack", "Dealer wins",
                   "Double down", "Hand value", "Hit", "Player blackjack", "Push", "Split", "Stand",
                   "Surrender", "Welcome", "You won"});

    // Entry 7, posting a screenshot, is added at start-up unless social features are off.
    settingsList[PHONE_SHAKE_ACTION] =
        plainList({"Nothing", "Hit", "Stand", "Split", "Double down", "Surrender"});
    settingsList[INPUT_METHOD] = plainList({"Buttons", "Gestures"});
    // Fifteen entries, as COUNTING_SYSTEMS_COUNT says; no assertion ties the two together, so they
    // have to be changed side by side.
    settingsList[COUNTING_SYSTEM] = plainList(
        {"Ace-Five", "KO (Knock-Out)", "Uston Advanced Plus/Minus", "Hi-Lo", "Hi-Opt I",
         "Hi-Opt II", "Mentor", "Zen Count", "Unbalanced Zen II", "Omega II", "Revere Point Count",
         "Uston APC", "Uston SS", "Wong Halves", "Revere Advanced Point Count"});
    settingsList[TUTOR] = plainList({"Off", "Before play", "After play"});
    // From position 2 on, the position equals the seconds named in the caption: position 4 is
    // "After 4 seconds". Position 1 has no delay to read off. The key is a dealer setting id, 6,
    // well clear of the other list keys, which run from 101.
    settingsList[DEALER_NEXT_DEAL] = plainList({"Wait for me", "After 2 seconds", "After 3 seconds",
                                                "After 4 seconds", "After 5 seconds"});
    settingsList[DEALER_VOICE] = plainList({"No voice", "Male voice", "Female voice"});

    // Built by hand rather than with plainList, because each item also carries its colour.
    IdList<SettingsOption> cut;
    const std::pair<const char*, Rgb> cutColors[] = {
        {"Red", {220, 30, 30}},   {"Yellow", {240, 220, 20}}, {"Blue", {30, 80, 220}},
        {"Green", {30, 170, 60}}, {"Black", {20, 20, 20}},    {"White", {245, 245, 245}}};
    for (const auto& [caption, c] : cutColors) {
        // The same numbering as in plainList: "Red" gets "1" and "White" gets "6".
        SettingsOption o = option(caption, std::to_string(cut.count() + 1));
        o.r = c.r;
        o.g = c.g;
        o.b = c.b;
        cut.add(o);
    }
    settingsList[LIST_CUT_COLOR] = cut;
}

// ---------------------------------------------------------------- countries

// Display order of the country choice: entry 1 is the unknown country (id 197),
// then the countries by name with ids 1..196.
const char* const COUNTRY_NAMES[] = {
    "Afghanistan",
    "Albania",
    "Algeria",
    "Andorra",
    "Angola",
    "Antigua and Barbuda",
    "Argentina",
    "Armenia",
    "Australia",
    "Austria",
    "Azerbaijan",
    "Bahamas",
    "Bahrain",
    "Bangladesh",
    "Barbados",
    "Belarus",
    "Belgium",
    "Belize",
    "Benin",
    "Bhutan",
    "Bolivia",
    "Bosnia and Herzegovina",
    "Botswana",
    "Brazil",
    "Brunei",
    "Bulgaria",
    "Burkina Faso",
    "Burundi",
    "Cambodia",
    "Cameroon",
    "Canada",
    "Cape Verde",
    "Central African Republic",
    "Chad",
    "Chile",
    "China",
    "Colombia",
    "Comoros",
    "Congo",
    "Costa Rica",
    "Croatia",
    "Cuba",
    "Cyprus",
    "Czech Republic",
    "DR Congo",
    "Denmark",
    "Djibouti",
    "Dominica",
    "Dominican Republic",
    "East Timor",
    "Ecuador",
    "Egypt",
    "El Salvador",
    "Equatorial Guinea",
    "Eritrea",
    "Estonia",
    "Eswatini",
    "Ethiopia",
    "Fiji",
    "Finland",
    "France",
    "Gabon",
    "Gambia",
    "Georgia",
    "Germany",
    "Ghana",
    "Greece",
    "Grenada",
    "Guatemala",
    "Guinea",
    "Guinea-Bissau",
    "Guyana",
    "Haiti",
    "Honduras",
    "Hungary",
    "Iceland",
    "India",
    "Indonesia",
    "Iran",
    "Iraq",
    "Ireland",
    "Israel",
    "Italy",
    "Ivory Coast",
    "Jamaica",
    "Japan",
    "Jordan",
    "Kazakhstan",
    "Kenya",
    "Kiribati",
    "Kuwait",
    "Kyrgyzstan",
    "Laos",
    "Latvia",
    "Lebanon",
    "Lesotho",
    "Liberia",
    "Libya",
    "Liechtenstein",
    "Lithuania",
    "Luxembourg",
    "Madagascar",
    "Malawi",
    "Malaysia",
    "Maldives",
    "Mali",
    "Malta",
    "Marshall Islands",
    "Mauritania",
    "Mauritius",
    "Mexico",
    "Micronesia",
    "Moldova",
    "Monaco",
    "Mongolia",
    "Montenegro",
    "Morocco",
    "Mozambique",
    "Myanmar",
    "Namibia",
    "Nauru",
    "Nepal",
    "Netherlands",
    "New Zealand",
    "Nicaragua",
    "Niger",
    "Nigeria",
    "North Korea",
    "North Macedonia",
    "Norway",
    "Oman",
    "Pakistan",
    "Palau",
    "Palestine",
    "Panama",
    "Papua New Guinea",
    "Paraguay",
    "Peru",
    "Philippines",
    "Poland",
    "Portugal",
    "Qatar",
    "Romania",
    "Russia",
    "Rwanda",
    "Saint Kitts and Nevis",
    "Saint Lucia",
    "Saint Vincent and the Grenadines",
    "Samoa",
    "San Marino",
    "Sao Tome and Principe",
    "Saudi Arabia",
    "Senegal",
    "Serbia",
    "Seychelles",
    "Sierra Leone",
    "Singapore",
    "Slovakia",
    "Slovenia",
    "Solomon Islands",
    "Somalia",
    "South Africa",
    "South Korea",
    "South Sudan",
    "Spain",
    "Sri Lanka",
    "Sudan",
    "Suriname",
    "Sweden",
    "Switzerland",
    "Syria",
    "Taiwan",
    "Tajikistan",
    "Tanzania",
    "Thailand",
    "Togo",
    "Tonga",
    "Trinidad and Tobago",
    "Tunisia",
    "Turkey",
    "Turkmenistan",
    "Tuvalu",
    "Uganda",
    "Ukraine",
    "United Arab Emirates",
    "United Kingdom",
    "United States",
    "Uruguay",
    "Uzbekistan",
    "Vanuatu",
    "Vatican City",
    "Venezuela",
    "Vietnam",
    "Yemen",
    "Zambia",
    "Zimbabwe",
};
// One less than COUNTRY_COUNT because the unknown country is added separately. Adding a name means
// raising both COUNTRY_COUNT and COUNTRY_UNKNOWN; otherwise the last name would receive id 197 as
// well.
static_assert(std::size(COUNTRY_NAMES) == COUNTRY_COUNT - 1);

// Builds two views of the same data: country in display order and countryName keyed by id. They
// must not be mixed up, since position and id differ: Afghanistan has id 1 but is the second entry
// of country.
void loadCountries() {
    country.add(CountryEntry{COUNTRY_UNKNOWN, "Unknown"});
    int id = 1;
    // Ids come from the order of the names, so a name inserted in the middle shifts the ids after
    // it, and an id kept elsewhere would then mean another country.
    for (const char* name : COUNTRY_NAMES) country.add(CountryEntry{id++, name});
    // Runs after both additions so that the unknown country is found by its id 197 too.
    for (const CountryEntry& c : country) countryName[c.id] = CountryNameEntry{c.name};
}

// The index is the action code, so each caption is set by its constant. The help and statistics
// captions are taken from shared constants and change with them.
void loadMenuGame() {
    menuGame[MENU_LEAVE_CASINO].name = "Leave the casino";
    menuGame[MENU_GO_TO_DEALER].name = "Go to the dealer";
    menuGame[MENU_HELP].name = HELP;
    menuGame[MENU_STRATEGY_CHART].name = "Strategy chart";
    menuGame[MENU_COUNTING_STATE].name = "Card counting";
    menuGame[MENU_STATISTICS].name = STATISTICS;
}

}  // namespace

// Can be called again, but it starts from nothing: whatever else was put into these tables, such
// as the seventh shake action or changed check icons, is gone afterwards. Anything that adds to or
// adjusts the entries therefore has to run after this call.
void loadStrings() {
    casinoSettings = {};
    statistics = {};
    achievements = {};
    settingsList.clear();
    // loadCountries appends instead of assigning by position, so without this a second call would
    // list each country twice.
    country.clear();
    countryName.clear();
    menuGame = {};
    loadCasinoRules();
    loadStatistics();
    loadAchievements();
    loadSettingsLists();
    loadCountries();
    loadMenuGame();
}

}  // namespace bj
