#pragma once
// The table as the player sees it: the round engine's presenter drawn with the display list.
// Three screens lie on one vertical strip (dealer above, table in the middle, bet below) and
// slide into view; fixed panels (bankroll and bet, counts, the animated texts) stay above it.
// Every animation and timer goes into one of the table's work lists, so a cancelled list stops
// exactly its own movements. The view reads the round's hands (totals for the badges) but never
// changes the round: the scene routes the player's touches to the engine.
//
// One class, its members defined by role: table_view.cpp builds the strip and the panels and
// slides between the screens; view_cards.cpp the shoe and the cards, view_badges.cpp the hands'
// totals, view_chips.cpp the tray, the boxes, the chips and the status panel, view_texts.cpp
// the messages, the info lines and the popup, view_tutor.cpp the tutor's marks, view_buttons.cpp
// the round buttons. view_parts.h holds what they share; table_layout.h every place.
//
// Objects carry names "game.<part>" so tests find what the player sees: the buttons game.hit,
// game.stand, game.double, game.split, game.surrender, game.deal, game.bet, game.play; the tray
// chips game.chip.<value>; the boxes game.box.main and game.box.side; game.bankroll and
// game.betText; the badges game.value.<side>.<hand> (game.value.<side>.<hand>.up for a soft
// total); the cards game.card.<side>.<hand>; game.cardsLeft; game.info.<slot>; game.bust.<hand>;
// game.message (the passing message); game.paper (the refill paper), game.cutCard, game.float
// (the floating amount of a settled hand).

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/bitmap_text.h"
#include "engine/display.h"
#include "engine/scene_lifetime.h"
#include "table/ports.h"
#include "table/table_layout.h"
#include "table/table_work.h"

namespace bj {

class RoundEngine;

class TableView : public Presenter {
public:
    explicit TableView(TableWork& work) : work_(work) {}
    // The round whose hands the badges show; before build().
    void attach(const RoundEngine& round) { round_ = &round; }

    // Builds the strip, the panels and the text layer into view (the scene's createObjects).
    void build(const engine::GroupPtr& view, bool challenge);

    // ---- what the scene needs of the view ----
    engine::GroupPtr strip() const { return strip_; }
    engine::GroupPtr menuLayer() const { return menuLayer_; }
    engine::GroupPtr textLayer() const { return textLayer_; }
    // The panel of the counts (a challenge's clock and hands counter instead); null when none.
    engine::GroupPtr counterPanel() const { return counterPanel_; }
    TableScreen shown() const { return shown_; }
    bool isSliding() const { return sliding_; }
    // The table buttons by name part ("hit", "deal", "play"...), null for none.
    engine::GroupPtr button(const std::string& part) const;
    // Shown: visible and not faded out.
    bool buttonShown(const std::string& part) const;
    engine::ObjectPtr trayChip(int slot) const;
    engine::ObjectPtr box(int id) const;
    engine::ObjectPtr placedChip(int tokenId) const;
    // Cards lying on the felt for a hand (flights that landed and those in the air).
    int cardsOn(int side, int hand) const;
    // The tutor's marks off the decision buttons.
    void resetButtonColor();
    // Fades the text layer (the overlays call it with 1 when they close).
    void visibilityInfo(double alpha);
    // "You can not <action> at this point".
    void printFall5(const std::string& action);
    // The exit: every text of the text layer and every bust text.
    void clearTextLayer();
    // The exit: the motions that no list holds (the achievement popup's slides, the insurance
    // marker's spin, the hinted button's pulse, the best-bankroll star, the floating amounts)
    // end.
    void stopOwnMotions();
    // The refill paper slides out from under the dealer's rack (every third visit).
    void slideOutRefillPaper();
    // Where the index-th card (from 0) of a hand lies when dealt without scatter.
    engine::Point cardPlace(int side, int hand, int index) const;
    // A touch on a chip lying in a box, by its token id; the scene routes it to the round.
    std::function<bool(int tokenId, const engine::TouchEvent&)> onPlacedChipTouch;

    // ---- Presenter ----
    void dealCardFlight(int side, int hand, int cardId, bool sideways, bool faceUp,
                        const Continuation& onLanded) override;
    void showHandValue(int side, int hand) override;
    void hideHandValue(int side, int hand) override;
    void slideHandValue(int hand) override;
    void showCardsLeft(int cardsLeft) override;
    void showShoeLevel(int cardsLeft, bool animated) override;
    void shakeShoe() override;
    void showCutCard() override;
    void removeCutCard() override;
    void showShuffleLamp(int shuffleResult) override;
    void printFall2(const std::string& text, double yOffset = 100, int showMs = 1000) override;
    void printFall(TextLine line, const std::string& text, LineColour colour) override;
    void removeInfo(TextLine line) override;
    void collectDealerCards(const Continuation& then) override;
    void showDoubleAttackMark(bool shown) override;
    void printBet(double bet, double sideBet) override;
    void printBankroll(double bankroll) override;
    void selectBox(int box) override;
    void chipToBox(const BetToken& token, const Continuation& onLanded) override;
    void chipToTray(const BetToken& token) override;
    void payoutChip(int stackIndex, int offset, int value) override;
    void insuranceChip(int offset, int value, const Continuation& onLanded) override;
    void collectPayoutChips() override;
    void collectInsuranceChips(int side) override;
    void floatAmount(double amount) override;
    void showDealButton(const std::string& caption, bool shown) override;
    void showBetButton(bool shown) override;
    void slideToScreen(TableScreen target, const Continuation& onArrived) override;
    void showActions(bool surrender, bool split, bool hit, bool stand, bool doubleDown) override;
    void showInsurance(const std::string& text) override;
    void hideInsuranceText() override;
    void spinInsuranceMarker(bool on) override;
    void peekHoleCard(const Continuation& onDone) override;
    void hideEye() override;
    void flipHoleCard(int cardId, const Continuation& onDone) override;
    void lightHand(int hand, bool lit) override;
    void valBoxLightenAll() override;
    void moveSplitCard(int fromHand, int newHand, const Continuation& onDone) override;
    void slideSplitHandUp(int hand, const Continuation& onDone) override;
    void showSplitBet(bool split) override;
    void printBust(int side, int hand) override;
    void collectHandCards(int hand, const Continuation& onDone) override;
    void animateBestBankroll() override;
    void showAchievementPopup(const std::string& title,
                              const std::vector<std::string>& lines) override;
    void hideAchievementPopup(const Continuation& onGone) override;
    void tutorHintButton(int code) override;
    void printCountTrue(const std::string& text) override;
    void printCountRun(int value) override;
    void printFall4(int signIndex) override;
    void addStrategyLight(bool right) override;
    // The scene's GameView adds the countdown and the challenge's hands counter.

    // Strip y of a screen.
    double stripY(TableScreen screen) const;

private:
    struct Badge {
        engine::GroupPtr down, up;
        engine::TextPtr downText, upText;
        // A new total fading in: the totals it ends with (finishBadge puts them at once).
        bool changing = false;
        int hard = 0, soft = 0;
    };
    // A card on the felt: its face under its back, both turned half a turn with the swirl.
    struct Card {
        engine::GroupPtr group;
        engine::ImagePtr face, back;
        int cardId = 0;
    };
    engine::Point badgePlace(int side, int hand) const;
    engine::GroupPtr roundButton(const std::string& part, const std::string& caption,
                                 const std::string& second, double x, double y, bool green);
    Badge makeBadge(int side, int hand);
    void addCasinoLogo(double x, double y);
    engine::TextPtr panelText(const engine::GroupPtr& parent, double x, double y, double size);
    void collect(std::vector<Card>& cards, const Continuation& then);
    void fade(const engine::ObjectPtr& o, double alpha, int ms);
    void placeCards(int side, int hand, int ms);
    // valBoxShowValue: the old totals fade out, the new ones in (half the deal time each).
    void fadeHandValue(Badge& b, int hard, int soft);
    // The badge as its totals end, without fading.
    void finishBadge(Badge& b);
    void finishBadges();
    // Where the moved card of a new hand 3 or 4 waits for its turn.
    engine::Point waitingPlace(int hand) const;
    std::string cardFile(int cardId) const;
    engine::Point trayPlace(int slot) const;
    engine::Point boxPlace(int box) const;
    engine::BitmapTextPtr fallText(const engine::GroupPtr& parent, const std::string& text,
                                   double x, double y, double scale);
    // The card's second part of its deal: the flight from below the shoe to its place.
    void flyCard(const Card& c, engine::Point to, bool sideways, bool faceUp,
                 const std::shared_ptr<Continuation>& landed);
    // The hinted button's endless pulse (1.05 and back, 500 ms each way).
    void pulse(const engine::GroupPtr& button);
    void spinMarker();

    TableWork& work_;
    TableLayout layout_;  // every place on the table, for this device
    const RoundEngine* round_ = nullptr;
    double W_ = 0, H_ = 0, cardW_ = 0, cardH_ = 0;
    std::string back_;
    bool challenge_ = false;
    TableScreen shown_ = TableScreen::dealer;
    bool sliding_ = false;

    engine::GroupPtr strip_, tableObjects_, shoeGroup_, chipLayer_, cardLayer_, statusPanel_,
        counterPanel_, menuLayer_, textLayer_, popup_;
    engine::ImagePtr shoeFill_, cutCard_, cutMark_, lamp_, eye_, insuranceMarker_, betIconSplit_,
        lightning_, star_, paper_, popupPaper_;
    double shoeX_ = 0;  // where the shoe stands (it leaves it while it shakes)
    // Motions that outlive a settlement: each its own handle, ended by stopOwnMotions.
    engine::Lifetime popupSlide_, markerMotion_, hintPulse_, starMotion_, floatMotion_;
    engine::TextPtr cardsLeftText_, bankrollText_, betText_, countTrueText_, countRunText_,
        insuranceText_, popupTitle_;
    std::vector<engine::TextPtr> popupLines_;
    std::map<std::string, engine::GroupPtr> buttons_;
    std::array<engine::ObjectPtr, 7> tray_{};
    std::array<engine::GroupPtr, 3> boxes_{};
    std::map<int, engine::ImagePtr> placed_;  // chips in the boxes by token id
    std::vector<engine::ImagePtr> payout_, insurance_;
    // [side][hand]: 1 the dealer's hand, 1..4 the player's.
    std::array<std::array<std::vector<Card>, 5>, 3> cards_;
    std::array<std::array<Badge, 5>, 3> badges_;
    std::array<std::array<engine::BitmapTextPtr, 5>, 3> bust_;
    std::array<engine::BitmapTextPtr, 4> info_{};
    std::map<std::string, int> hinted_;
    engine::GroupPtr pulsing_;         // the hinted button that pulses, if any
    engine::GroupPtr strategyLights_;  // null when the strip is off
    double lightsMargin_ = 230;
};

}  // namespace bj
