// The cards: the shoe and its cut card, the deal, the peek and the flip, the split, the
// collection; the refill paper by the dealer's rack.
#include "table/table_view.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "app/colors.h"
#include "app/image_paths.h"
#include "app/names.h"
#include "app/records.h"
#include "app/scene_ids.h"
#include "app/setting_ids.h"
#include "common/blocks.h"
#include "engine/random.h"
#include "table/round.h"
#include "table/view_parts.h"

namespace bj {

using namespace engine;
using namespace tableview;

namespace {

// A dealt card leaves the shoe in this time, growing from this share of its height.
constexpr int SHOE_EXIT_MS = 200;
constexpr double SHOE_EXIT_SCALE = 0.2;
// The peek: how far the hole card is tipped up, and for how long.
constexpr double PEEK_DX = 10, PEEK_DY = 14, PEEK_TURN = 3, PEEK_XSCALE = 1.04, PEEK_YSCALE = 0.88;
// The laying down starts at 500 ms and the tipping ends at 300, so the card rests tipped for 200
// ms and the peek takes 800 in all.
constexpr int PEEK_MS = 300, PEEK_HOLD_MS = 500;
// The shoe's shake: steps of 3 units, right and left in turn.
constexpr int SHAKE_STEPS = 31, SHAKE_STEP_MS = 50;
constexpr double SHAKE_SHIFT = 3;

// A negative setting counts as 0, which means no scatter here and no turning time in flipTime.
int precision() { return std::max(0, static_cast<int>(dealerSettings[DEALER_PRECISION])); }
int flipTime() { return std::max(0, static_cast<int>(dealerSettings[DEALER_FLIP_TIME])); }
bool swirl() { return dealerSettings[DEALER_SWIRL] == 1; }
// A whole number in -p..p (0 without scatter).
int scatter(int p) { return p > 0 ? engine::random(-p, p) : 0; }

}  // namespace

Point TableView::cardPlace(int side, int hand, int index) const {
    return layout_.cardPlace(side, hand, index);
}

Point TableView::waitingPlace(int hand) const { return layout_.waitingPlace(hand); }

std::string TableView::cardFile(int cardId) const {
    // A card id without a record shows the back. With a record of suit 2 and value 11 the file
    // name becomes c2_11 between the folder and the ending.
    if (!card.contains(cardId)) return back_;
    const CardRecord& c = card[cardId];
    return CARDS + "c" + std::to_string(c.suit) + "_" + std::to_string(c.value) + PNG;
}

int TableView::cardsOn(int side, int hand) const {
    return side >= 1 && side <= 2 && hand >= 1 && hand <= 4
               ? static_cast<int>(cards_[side][hand].size())
               : 0;
}

void TableView::dealCardFlight(int side, int hand, int cardId, bool sideways, bool faceUp,
                               const Continuation& onLanded) {
    if (side < 1 || side > 2 || hand < 1 || hand > 4) return;
    auto& list = cards_[side][hand];
    // The place is taken before the card joins the list, so the third card gets index 2. It joins
    // while still in the air: cardsOn counts it at once, and a card dealt right after it goes to
    // the next place.
    const Point to = cardPlace(side, hand, static_cast<int>(list.size()));
    // The pair leaves the shoe where its next card lies, turned as that card is, the face
    // squeezed to one unit under the back.
    Card c;
    c.cardId = cardId;
    c.group = display::newGroup(cardLayer_);
    c.group->name = "game.card." + std::to_string(side) + "." + std::to_string(hand);
    c.face = display::newImageRect(c.group, cardFile(cardId), cardW_, cardH_);
    c.back = display::newImageRect(c.group, back_, cardW_, cardH_);
    c.face->xScale = 1 / cardW_;
    // The pictures are turned half a turn inside the group, and flyCard turns the group by another
    // half, so the card lies upright when it lands.
    if (swirl()) c.face->rotation = c.back->rotation = 180;
    const double topY = shoeGroup_->y + 8;
    // The card starts from shoeX_ and not from the group's own x, which moves while the shoe
    // shakes.
    c.group->x = shoeX_, c.group->y = topY;
    c.group->yScale = SHOE_EXIT_SCALE;
    list.push_back(c);
    // Both parts of the deal share one continuation, which is run when the second part lands.
    auto landed = std::make_shared<Continuation>(std::move(onLanded));
    // The callback holds its own copy of the card, that is of its pointers. A reference into the
    // list would dangle as soon as the vector grew or collect emptied it.
    work_.to(WorkList::cardFlights, c.group,
             {.y = topY + cardH_,
              .yScale = 1,
              .time = SHOE_EXIT_MS,
              .onComplete = [this, c, to, sideways, faceUp, landed](DisplayObject&) {
                  flyCard(c, to, sideways, faceUp, landed);
              }});
}

// Runs the movement to the place, the lift and the turning side by side. Only the movement decides
// when the card has landed; the other two follow the flip time and may end earlier or later.
void TableView::flyCard(const Card& c, Point to, bool sideways, bool faceUp,
                        const std::shared_ptr<Continuation>& landed) {
    const int P = precision(), F = flipTime();
    const int speed = std::max(150, static_cast<int>(dealerSettings[DEALER_DEAL_SPEED]));
    c.group->toFront();
    // A sideways card is moved left by 0.4 of its width and down by a quarter of its height: a
    // card of 60 by 90 lies 24 to the left and 22.5 lower.
    const double x = to.x - (sideways ? 0.4 * cardW_ : 0);
    const double y = to.y + (sideways ? 0.25 * cardH_ : 0) + scatter(P);
    // Without scatter a sideways card with the swirl turns its group to 270; with the 180 of its
    // pictures that makes 450, which looks the same as 90.
    const double turn = scatter(P) + (sideways ? 90.0 : 0.0) + (swirl() ? 180.0 : 0.0);
    work_.to(WorkList::cardFlights, c.group,
             {.x = x,
              .y = y,
              .rotation = turn,
              .time = speed,
              .easing = easing::inOutExpo,
              .onComplete = [landed](DisplayObject&) {
                  // Moved out before it runs, so the shared one is spent even if the continuation
                  // at once deals the next card. An empty one is allowed here.
                  Continuation run = std::move(*landed);
                  if (run) run();
              }});
    // The card grows until 2F and shrinks until 4F; with F = 100 it is largest at 200 ms and flat
    // again at 400.
    work_.to(WorkList::cardFlights, c.group, {.xScale = 1.2, .yScale = 1.2, .time = 2 * F});
    work_.to(WorkList::cardFlights, c.group,
             {.xScale = 1, .yScale = 1, .time = 2 * F, .delay = 2 * F});
    // A card dealt face down stops here with its face still squeezed under the back, as
    // flipHoleCard expects it.
    if (!faceUp) return;
    // It turns face up in flight: the back narrows away, then the face widens.
    work_.to(WorkList::cardFlights, c.back,
             {.xScale = 1 / cardW_, .time = F, .delay = F, .onComplete = [](DisplayObject& o) {
                  o.isVisible = false;
              }});
    // Starts at 2F, the moment the back has narrowed away (F of delay and F of movement). With F =
    // 100 the back goes from 100 to 200 ms and the face comes from 200 to 300.
    work_.to(WorkList::cardFlights, c.face, {.xScale = 1, .time = F, .delay = 2 * F});
}

// Moves a hand's cards to their exact places, without the scatter of the deal. They are brought to
// the front in list order, so each later card lies over the one before it.
void TableView::placeCards(int side, int hand, int ms) {
    auto& list = cards_[side][hand];
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Point p = cardPlace(side, hand, static_cast<int>(i));
        list[i].group->toFront();
        work_.to(WorkList::tableTransitions, list[i].group, {.x = p.x, .y = p.y, .time = ms});
    }
}

void TableView::showCardsLeft(int cardsLeft) {
    if (cardsLeftText_) cardsLeftText_->setText(std::to_string(cardsLeft));
}

void TableView::showShoeLevel(int cardsLeft, bool animated) {
    // The fill grows as cards leave, by 0.62 * 0.4 = 0.248 units a card: 208 left of 428 give 220
    // * 0.248 = 54.56. The height never drops below 1, which is what a full shoe gets.
    const double h = std::max(1.0, (428 - cardsLeft) * 0.62 * 0.4);
    // The share of the remaining cards behind the mark, on the same scale: at 75 percent and 208
    // cards left, 0.25 * 208 * 0.248, about 12.9 units below the end of the fill.
    const double cut = (1 - round_->state().penetrationPct / 100.0) * (cardsLeft * 0.62 * 0.4);
    if (animated) {
        work_.to(WorkList::tableTransitions, shoeFill_, {.height = h, .time = 1000});
    } else {
        shoeFill_->height = h;
    }
    // Uses the final height h and not the fill's current one, so the mark jumps to its place while
    // an animated fill is still growing towards it.
    cutMark_->y = shoeFill_->y + h + cut;
    cutMark_->isVisible = round_->state().penetrationPct > 0 && cutMark_->y < 90;
}

void TableView::shakeShoe() {
    // Right and left in turn, a step every 50 ms, and back where it stood at the end.
    Lifetime& life = work_.of(WorkList::tableTransitions);
    for (int step = 1; step <= SHAKE_STEPS; ++step) {
        // Odd steps go right and even ones return. Step 31 is odd and ends 3 units to the right,
        // so its completion puts the shoe back on shoeX_. Starts run from 0 to 1500 ms, and the
        // shake ends at about 1550.
        const double x = shoeX_ + (step % 2 == 1 ? SHAKE_SHIFT : 0);
        const bool last = step == SHAKE_STEPS;
        // The timers and the movements they start belong to the same list, so cancelling it stops
        // the steps still to come as well as the one under way.
        life.timer((step - 1) * SHAKE_STEP_MS, [this, x, last] {
            work_.to(WorkList::tableTransitions, shoeGroup_,
                     {.x = x, .time = SHAKE_STEP_MS, .onComplete = [this, last](DisplayObject& o) {
                          if (last) o.x = shoeX_;
                      }});
        });
    }
}

void TableView::showCutCard() {
    // Out of the shoe as a dealt card comes, larger for a moment, then down beside the shoe in
    // the dealer's row until the shoe is shuffled.
    const int F = flipTime();
    // The same start as in dealCardFlight, just below the top of the shoe, so the cut card comes
    // out where the others do.
    const double topY = shoeGroup_->y + 8;
    cutCard_->isVisible = true;
    cutCard_->toFront();
    cutCard_->x = shoeX_, cutCard_->y = topY;
    cutCard_->xScale = cutCard_->yScale = 1;
    const Point beside = layout_.cutCardPlace(shoeX_);
    work_.to(
        WorkList::tableTransitions, cutCard_,
        {.y = topY + cardH_, .time = SHOE_EXIT_MS, .onComplete = [this, F, beside](DisplayObject&) {
             // Created only when the card is out of the shoe. Growing ends at 2F, just as the move
             // to its place begins, so the two do not pull at the scale together; with F = 100 the
             // card lies still 600 ms after the call.
             work_.to(WorkList::tableTransitions, cutCard_,
                      {.xScale = 1.3, .yScale = 1.3, .time = 2 * F});
             work_.to(WorkList::tableTransitions, cutCard_,
                      {.x = beside.x,
                       .y = beside.y,
                       .xScale = 1,
                       .yScale = 1,
                       .time = 2 * F,
                       .delay = 2 * F});
         }});
}

void TableView::removeCutCard() {
    // Only when it has slid away is the card hidden, set to its normal size and put back at the
    // shoe for the next showing.
    work_.to(WorkList::tableTransitions, cutCard_,
             {.y = layout_.cutCardGoneY(), .time = 500, .onComplete = [this](DisplayObject& o) {
                  o.isVisible = false;
                  o.xScale = o.yScale = 1;
                  o.x = shoeX_, o.y = shoeGroup_->y;
              }});
}

// Does nothing without a lamp; a result other than these two leaves the colour as it was.
void TableView::showShuffleLamp(int shuffleResult) {
    if (!lamp_) return;
    if (shuffleResult == SHUFFLE_RESULT_FALLBACK) lamp_->setFillColor(1, 0, 0);
    if (shuffleResult == SHUFFLE_RESULT_RNG) lamp_->setFillColor(0, 1, 0);
}

// Sends the cards away and runs then when the last of the list arrives. The list is emptied at
// once, so cardsOn gives 0 and a new card starts from the first place while the old ones are still
// moving.
void TableView::collect(std::vector<Card>& cards, const Continuation& then) {
    auto done = std::make_shared<Continuation>(std::move(then));
    if (cards.empty()) {
        // With no cards, then still runs, but from a timer and not inside this call, so the caller
        // can rely on the same order in both cases.
        work_.later(WorkList::tableTransitions, 0, [done] { (*done)(); });
        return;
    }
    const std::size_t n = cards.size();
    for (std::size_t i = 0; i < n; ++i) {
        GroupPtr img = cards[i].group;
        // A card on its way out gives up its name, so a search by name finds only cards still in
        // the hand.
        img->name.clear();
        const bool last = i + 1 == n;
        work_.to(WorkList::tableTransitions, img,
                 {.x = layout_.collectPlace().x,
                  .y = layout_.collectPlace().y,
                  .time = 400,
                  .onComplete = [done, last](DisplayObject& o) {
                      o.removeSelf();
                      if (last) {
                          Continuation run = std::move(*done);
                          run();
                      }
                  }});
    }
    cards.clear();
}

void TableView::collectDealerCards(const Continuation& then) {
    hideHandValue(SIDE_DEALER, 1);
    deleteBitmapText(bust_[SIDE_DEALER][1]);
    // Cleared after the deletion, so that no later step works on a text already removed.
    bust_[SIDE_DEALER][1] = nullptr;
    collect(cards_[SIDE_DEALER][1], std::move(then));
}

void TableView::collectHandCards(int hand, const Continuation& onDone) {
    // A hand out of range has nothing to collect, yet the continuation runs so that the caller's
    // sequence goes on.
    if (hand < 1 || hand > 4) {
        if (onDone) onDone();
        return;
    }
    playSoundHook(Sound.sndCardCollect);
    hideHandValue(SIDE_PLAYER, hand);
    deleteBitmapText(bust_[SIDE_PLAYER][hand]);
    bust_[SIDE_PLAYER][hand] = nullptr;
    collect(cards_[SIDE_PLAYER][hand], std::move(onDone));
}

// The eye, the tipped card and the timer keep one timetable: up from 0 to 300 ms, down from 500 to
// 800, then onDone. The timer does not depend on the card, so onDone also comes when the dealer
// has fewer than two.
void TableView::peekHoleCard(const Continuation& onDone) {
    auto done = std::make_shared<Continuation>(std::move(onDone));
    eye_->toFront();
    work_.to(WorkList::tableTransitions, eye_, {.alpha = 1, .time = PEEK_MS});
    work_.to(WorkList::tableTransitions, eye_,
             {.alpha = 0, .time = PEEK_MS, .delay = PEEK_HOLD_MS});
    auto& dealer = cards_[SIDE_DEALER][1];
    if (dealer.size() >= 2) {
        // Tipped up at its lower edge, then laid down again within the dealer's scatter.
        GroupPtr hole = dealer[1].group;
        const Point place = cardPlace(SIDE_DEALER, 1, 1);
        // With the swirl a dealt card's group rests at 180, so the tilt is counted from there;
        // from 0 the card would swing through half a turn.
        const double base = swirl() ? 180 : 0;
        const int P = precision();
        work_.to(WorkList::tableTransitions, hole,
                 {.x = hole->x + PEEK_DX,
                  .y = hole->y + PEEK_DY,
                  .xScale = PEEK_XSCALE,
                  .yScale = PEEK_YSCALE,
                  .rotation = base + PEEK_TURN,
                  .time = PEEK_MS,
                  .easing = easing::inQuad});
        // Goes back to the layout's place and not to where the card lay before, so a small new
        // scatter may show after the peek.
        work_.to(WorkList::tableTransitions, hole,
                 {.x = place.x,
                  .y = place.y + scatter(P),
                  .xScale = 1,
                  .yScale = 1,
                  .rotation = base + scatter(P),
                  .time = PEEK_MS,
                  .delay = PEEK_HOLD_MS,
                  .easing = easing::inQuad});
    }
    work_.later(WorkList::tableTransitions, PEEK_HOLD_MS + PEEK_MS, [done] {
        Continuation run = std::move(*done);
        run();
    });
}

void TableView::hideEye() { eye_->alpha = 0; }

void TableView::flipHoleCard(int cardId, const Continuation& onDone) {
    auto done = std::make_shared<Continuation>(std::move(onDone));
    const int F = flipTime();
    // A pause of a third of the deal speed after the flip: with F = 100 and a speed of 600, onDone
    // comes after 400 + 200 = 600 ms.
    const int after = static_cast<int>(dealerSettings[DEALER_DEAL_SPEED]) / 3;
    for (Card& c : cards_[SIDE_DEALER][1]) {
        // Only the first card with this id is turned; the return at the end of its branch leaves
        // the loop.
        if (c.cardId != cardId) continue;
        // It lifts, the back narrows away, the face widens, and it lies down again.
        c.face->xScale = 1 / cardW_;
        c.back->isVisible = true;
        c.group->toFront();
        work_.to(WorkList::tableTransitions, c.group, {.xScale = 1.1, .yScale = 1.1, .time = F});
        work_.to(WorkList::tableTransitions, c.back,
                 {.xScale = 1 / cardW_, .time = F, .delay = F, .onComplete = [](DisplayObject& o) {
                      o.isVisible = false;
                  }});
        work_.to(WorkList::tableTransitions, c.face, {.xScale = 1, .time = F, .delay = 2 * F});
        work_.to(WorkList::tableTransitions, c.group,
                 {.xScale = 1, .yScale = 1, .time = F, .delay = 3 * F});
        // A timer and not the last movement's completion, because the pause has to follow it.
        work_.later(WorkList::tableTransitions, 4 * F + after, [done] {
            Continuation run = std::move(*done);
            if (run) run();
        });
        return;
    }
    // No card of that id lies in the dealer's hand: nothing moves and the continuation runs at
    // once.
    Continuation run = std::move(*done);
    if (run) run();
}

void TableView::lightHand(int hand, bool lit) {
    if (hand < 1 || hand > 4) return;
    for (Card& c : cards_[SIDE_PLAYER][hand])
        for (const ImagePtr& part : {c.face, c.back})
            part->setFillColor(lit ? 1 : 0.6, lit ? 1 : 0.6, lit ? 1 : 0.6);
    Badge& b = badges_[SIDE_PLAYER][hand];
    // Unlit boxes go to 100 / 255, about 0.39, darker than the cards at 0.6. Child 0 is the
    // picture, so the totals keep their colour.
    const double v = lit ? 1 : 100 / 255.0;
    if (b.down) b.down->child(0)->setFillColor(v, v, v);
    if (b.up) b.up->child(0)->setFillColor(v, v, v);
}

// Takes the last card from one hand's list to the other's, then moves it on the felt. The lists
// change at once, so the next card dealt to either hand already finds its right place. Wrong hands
// or an empty one move nothing and run onDone directly.
void TableView::moveSplitCard(int fromHand, int newHand, const Continuation& onDone) {
    if (fromHand < 1 || fromHand > 4 || newHand < 1 || newHand > 4 ||
        cards_[SIDE_PLAYER][fromHand].empty()) {
        if (onDone) onDone();
        return;
    }
    auto& from = cards_[SIDE_PLAYER][fromHand];
    // Copied before pop_back, which would leave a reference to the last element dangling.
    Card moved = from.back();
    from.pop_back();
    moved.group->name = "game.card." + std::to_string(SIDE_PLAYER) + "." + std::to_string(newHand);
    cards_[SIDE_PLAYER][newHand].push_back(moved);
    // Hand 2 goes straight to its first card's place; hands 3 and 4 wait aside until
    // slideSplitHandUp lays them in their row.
    const Point p = newHand >= 3 ? waitingPlace(newHand) : cardPlace(SIDE_PLAYER, newHand, 0);
    auto done = std::make_shared<Continuation>(std::move(onDone));
    work_.to(WorkList::tableTransitions, moved.group,
             {.x = p.x, .y = p.y, .time = 300, .onComplete = [done](DisplayObject&) {
                  Continuation run = std::move(*done);
                  run();
              }});
}

void TableView::slideSplitHandUp(int hand, const Continuation& onDone) {
    if (hand >= 1 && hand <= 4) placeCards(SIDE_PLAYER, hand, 300);
    auto done = std::make_shared<Continuation>(std::move(onDone));
    // The timer matches the 300 ms of placeCards. It stands apart from the movements, so onDone
    // also comes for an empty hand or one out of range.
    work_.later(WorkList::tableTransitions, 300, [done] { (*done)(); });
}

void TableView::slideOutRefillPaper() {
    if (!paper_->isVisible) return;
    // The way is counted from where the paper lies at the call; a hidden paper is not moved.
    work_.to(WorkList::tableTransitions, paper_,
             {.y = paper_->y + PAPER_SLIDE, .time = PAPER_SLIDE_MS, .easing = easing::inOutExpo});
}

}  // namespace bj
