/*
 * Builds the table's display objects once for a visit and slides between its three screens. build
 * measures a card, fills layout_ and then creates everything from it; what belongs to a screen
 * hangs in strip_ and travels with it, while the panels, menu, texts and popup hang in the view
 * and stay put. Creation order is drawing order within a group, so moving a block changes what
 * covers what. Optional parts are created only when settings, rules or the challenge call for
 * them, and later code must test their pointers. slideToScreen then moves the strip and fades the
 * parts that differ per screen.
 */
#include "table/table_view.h"

#include <algorithm>
#include <memory>
#include <sstream>
#include <vector>

#include "app/colors.h"
#include "app/device.h"
#include "app/image_paths.h"
#include "app/names.h"
#include "app/records.h"
#include "app/setting_ids.h"
#include "app/texts.h"
#include "common/blocks.h"
#include "common/utils.h"
#include "engine/bitmap_text.h"
#include "engine/random.h"
#include "table/chips.h"
#include "table/round.h"
#include "table/view_parts.h"

namespace bj {

using namespace engine;
using namespace tableview;

double TableView::stripY(TableScreen screen) const { return layout_.stripY(screen); }

// A career casino's logo (casino 1's in a challenge); a custom casino's name in FONT3 under the
// custom logo, wrapped and stretched sideways as far as twice while every line fits the logo.
void TableView::addCasinoLogo(double x, double y) {
    // Casino ids outside 1 to 6 take the nearest logo, so an id of 0 shows logo 1 instead of
    // asking for a file that has no number of its own.
    const int casino = round_->visitSetup().casinoId;
    if (casino < FIRST_CUSTOM_CASINO) {
        auto logo = display::newImageRect(
            tableObjects_, CASINO_LOGOS + std::to_string(std::clamp(casino, 1, 6)) + PNG,
            TableLayout::LOGO_W, TableLayout::LOGO_H);
        logo->name = "game.logo";
        logo->x = x, logo->y = y;
        return;
    }
    auto logo = display::newImageRect(tableObjects_, "images/logos/logoCustomCasino" + PNG,
                                      TableLayout::LOGO_W, TableLayout::LOGO_H);
    logo->x = x, logo->y = y;
    logo->name = "game.customLogo";
    constexpr double WIDTH = TableLayout::LOGO_TEXT_WIDTH;
    std::vector<BitmapTextPtr> lines;
    std::string line;
    // Makes both the probes, which are measured and deleted at once, and the lines that stay. All
    // start at the logo's middle and get their own y only after the line count is known.
    auto lineOf = [&](const std::string& text) {
        auto t = newBitmapText(tableObjects_, FONT3, text, x, y);
        return t;
    };
    std::istringstream words(checkTextFont3(round_->visitSetup().look.name));
    for (std::string word; words >> word;) {
        std::string longer = line.empty() ? word : line + " " + word;
        auto probe = lineOf(longer);
        if (!probe) return;
        // The width is taken as scaled, since the font's own scale may not be 1. Only a line that
        // already holds a word is closed here, so a single word wider than the logo still gets a
        // line to itself.
        if (!line.empty() && probe->textWidth() * probe->xScale > WIDTH) {
            deleteBitmapText(probe);
            lines.push_back(lineOf(line));
            line = word;
        } else {
            deleteBitmapText(probe);
            line = longer;
        }
    }
    // The loop closes a line only when the next word overflows it, so the last one is still
    // pending here.
    if (!line.empty()) lines.push_back(lineOf(line));
    double widest = 1;
    for (auto& t : lines) widest = std::max(widest, t->textWidth() * t->xScale);
    // One factor serves all lines, set by the widest: at 120 wide it is 185 / 120, about 1.54; at
    // 80 it would be 2.31 and is held at 2; at 200 it stays 1, as text is never squeezed. Starting
    // widest at 1 keeps the division sound when there are no lines.
    const double stretch = std::clamp(WIDTH / widest, 1.0, 2.0);
    const double pitch = lines.empty() ? 0 : lines.front()->lineHeight() * lines.front()->yScale;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        lines[i]->xScale *= stretch;
        // Centres the block on y: three lines stand at -1, 0 and +1 pitch, two at half a pitch
        // above and below.
        lines[i]->y = y + (double(i) - (double(lines.size()) - 1) / 2) * pitch;
        lines[i]->name = "game.customLogo.line" + std::to_string(i + 1);
    }
}

TextPtr TableView::panelText(const GroupPtr& parent, double x, double y, double size) {
    auto t =
        display::newText(parent, {.text = "", .x = x, .y = y, .font = FONT5, .fontSize = size});
    return t;
}

// round_ must already hold the visit's setup and state, because the casino, card back, limits,
// rules and side bet are read from it while building. Objects are not rebuilt when those change
// later.
void TableView::build(const GroupPtr& view, bool challenge) {
    challenge_ = challenge;
    W_ = display::contentWidth();
    H_ = display::contentHeight();
    cardW_ = cardSettings.width * CARD_SCALE;
    cardH_ = cardSettings.height * CARD_SCALE;
    // Must come before anything is placed: the strip, the buttons, the boxes and the tray all take
    // their positions from layout_, and with sizes of 0 they would collapse around the origin.
    layout_ = {.W = W_, .H = H_, .cardW = cardW_, .cardH = cardH_};
    const TableLayout& L = layout_;
    const int backface = round_->visitSetup().look.cardBack;
    // A back outside 1 to 11 means a random one. It is drawn once and kept in back_, so the choice
    // holds for the visit; numbers below 10 use the other path prefix.
    const int back = backface >= 1 && backface <= 11 ? backface : engine::random(1, 11);
    back_ = (back < 10 ? ALLBACKCARD0 : ALLBACKCARD) + std::to_string(back) + PNG;

    createDesk(view, IMAGE_DESK, feltColour(round_->visitSetup().look.tableColor));
    strip_ = display::newGroup(view);
    strip_->name = "game.strip";
    strip_->x = display::contentCenterX();
    strip_->y = stripY(TableScreen::dealer);
    // First child of the strip, so the card layer and the chip layer, added to the strip further
    // down, are drawn over everything in this group, the shoe and the buttons included.
    tableObjects_ = display::newGroup(strip_);

    // ---- dealer screen (strip y -1.5H .. -0.5H) ----
    // The refill paper lies tucked under the rack (drawn before it) until it slides out.
    paper_ = display::newImageRect(tableObjects_, REFILL_PAPER, PAPER_W, PAPER_H);
    paper_->name = "game.paper";
    paper_->x = L.paperPlace().x, paper_->y = L.paperPlace().y;
    paper_->isVisible = !device.isDesktop;
    auto rack = display::newImageRect(tableObjects_, DEALERS_RACK, L.RACK_W, L.RACK_H);
    rack->name = "game.rack";
    rack->x = L.rackPlace().x, rack->y = L.rackPlace().y;
    addCasinoLogo(L.logoPlace().x, L.logoPlace().y);
    GroupPtr placard = display::newGroup(tableObjects_);
    placard->name = "game.rulesPlacard";
    placard->x = L.placardPlace().x, placard->y = L.placardPlace().y;
    display::newImageRect(placard, "images/rest/minmax.png", L.PLACARD_W, L.PLACARD_H);
    for (auto [text, y] :
         {std::pair{"MIN " + std::to_string(round_->state().minBet), -30.0},
          {"MAX " + std::to_string(round_->state().maxBet), 5.0},
          {std::string(INPUT_TEXT == INPUT_TEXT_DESKTOP ? "Click" : "Tap") + " for all rules...",
           42.0}}) {
        auto t = display::newText(
            placard,
            {.text = text, .x = 0, .y = y, .font = FONT5, .fontSize = y > 40 ? 18.0 : 28.0});
        // Light on the placard's dark red, as printed gold would be.
        t->setFillColor(1, 0.9, 0.6);
    }
    // Turning the group tilts the card and its three texts together, by 1 to 15 degrees.
    placard->rotation = engine::random(1, 15);
    // PLAY is the one button made visible here, as the strip starts on the dealer's screen.
    // roundButton files it in buttons_ under its part name, which is how slideToScreen finds it
    // again.
    roundButton("play", PLAY, "", L.playPlace().x, L.playPlace().y, true)->isVisible = true;
    buttons_["play"]->alpha = 1;

    // ---- table screen (strip y -0.5H .. 0.5H) ----
    if (interfaceSettings[INTERFACE_TABLE_TEXT] == 1) {
        const RuleInputs& rules = round_->visitSetup().rules;
        // Payout codes of 1 or less share the picture numbered 2; higher codes name their own
        // picture.
        const int pays = rules.blackjackPays <= 1 ? 2 : rules.blackjackPays;
        const bool da = rules.sideBet == SIDE_BET_DOUBLE_ATTACK;
        const std::string h17 = rules.dealerHitsOnSoft17 ? "on" : "";
        double y = L.TABLE_TEXT_Y;
        for (auto [file, w, h] :
             {std::tuple{std::string("images/tables/logo.png"), 400.0, 110.0},
              {"images/tables/bj" + std::to_string(pays) + PNG, 356.0, 62.0},
              {"images/tables/h17" + h17 + PNG, 390.0, 56.0},
              {std::string("images/tables/insurance") + (da ? "5_2" : "") + PNG, 288.0, 52.0}}) {
            auto img = display::newImageRect(tableObjects_, file, w * L.TABLE_TEXT_SCALE,
                                             h * L.TABLE_TEXT_SCALE);
            img->x = L.TABLE_TEXT_X, img->y = y;
            img->alpha = 0.25;
            // Advances by half the scaled height of the picture just placed plus the gap: from -70
            // the first adds 44 + 28, so the four stand at -70, 2, 54.8 and 105.2.
            y += h * L.TABLE_TEXT_SCALE / 2 + L.TABLE_TEXT_GAP;
        }
    } else {
        // Only this branch creates insuranceText_; with the printed texts on, the insurance
        // picture does its work and there is no text object to show.
        const bool da = round_->visitSetup().rules.sideBet == SIDE_BET_DOUBLE_ATTACK;
        insuranceText_ =
            display::newText(tableObjects_, {.text = INSURANCE_PAYS + (da ? " 5:2" : " 2:1"),
                                             .x = L.INSURANCE_TEXT_X,
                                             .y = L.INSURANCE_TEXT_Y,
                                             .font = FONT5,
                                             .fontSize = 28});
        insuranceText_->name = "game.insuranceText";
        insuranceText_->isVisible = false;
    }
    cardLayer_ = display::newGroup(strip_);
    shoeGroup_ = display::newGroup(tableObjects_);
    shoeGroup_->x = L.shoePlace().x, shoeGroup_->y = L.shoePlace().y;
    shoeX_ = shoeGroup_->x;
    // The shoe is layered from back to front: the pod, the next card's back, the dark fill, the
    // cut mark and last the shoe's front, which overlaps the others. Reordering these calls would
    // put the cards outside the shoe.
    display::newImageRect(shoeGroup_, "images/rest/shoe_pod.png", L.SHOE_W, L.SHOE_H);
    auto nextBack = display::newImageRect(shoeGroup_, back_, cardW_ * 0.9, cardH_ * 0.9);
    nextBack->y = L.SHOE_BACK_Y;
    if (dealerSettings[DEALER_SWIRL] == 1) nextBack->rotation = 180;
    shoeFill_ = display::newImageRect(shoeGroup_, "images/rest/shoe_pod.png", cardW_ + 7, 1);
    shoeFill_->setFillColor(0, 0, 0, 0.6);
    // Anchored at its top edge, so a change of height makes the fill grow downwards from
    // SHOE_FILL_Y instead of both ways. It starts 1 unit high.
    shoeFill_->anchorY = 0;
    shoeFill_->y = L.SHOE_FILL_Y;
    cutMark_ = display::newImageRect(shoeGroup_, "images/rest/cutCard.png", cardW_ + 7, 6);
    display::newImageRect(shoeGroup_, "images/rest/shoe.png", L.SHOE_W, L.SHOE_H);
    // A sibling of the shoe, not its child, so it can leave the shoe on its own. It starts hidden
    // at the shoe's place, and being created later it is drawn in front.
    cutCard_ = display::newImageRect(tableObjects_, CARDS + "cut.png", cardW_, cardH_);
    cutCard_->name = "game.cutCard";
    cutCard_->x = shoeGroup_->x, cutCard_->y = shoeGroup_->y;
    cutCard_->isVisible = false;
    {
        const int c = round_->visitSetup().look.cutCardColor;
        auto it = settingsList.find(LIST_CUT_COLOR);
        // Both lookups are checked first, so an unknown colour leaves the pictures untinted and
        // adds no empty option to the list. The options hold 0 to 255, the fill takes 0 to 1.
        if (it != settingsList.end() && it->second.contains(c)) {
            const SettingsOption& o = it->second[c];
            cutCard_->setFillColor(o.r / 255.0, o.g / 255.0, o.b / 255.0);
            cutMark_->setFillColor(o.r / 255.0, o.g / 255.0, o.b / 255.0);
        }
    }
    // Without a penetration there is no cut position to mark in the shoe.
    cutMark_->isVisible = round_->state().penetrationPct > 0;
    if (tutorSettings[TUTOR_CARDS_LEFT] == 1 && !challenge) {
        cardsLeftText_ = display::newText(
            shoeGroup_, {.text = "", .x = 0, .y = L.CARDS_LEFT_Y, .font = FONT5, .fontSize = 22});
        cardsLeftText_->name = "game.cardsLeft";
    }
    if (round_->visitSetup().shoe.trueRandom && !challenge) {
        lamp_ = display::newImageRect(shoeGroup_, "images/icons/bullet_grey.png", L.LAMP_SIZE,
                                      L.LAMP_SIZE);
        lamp_->name = "game.shuffleLamp";
        lamp_->x = L.LAMP_X, lamp_->y = L.LAMP_Y;
        lamp_->setFillColor(1, 0, 0);
    }
    // The decision buttons beside the shoe: SPLIT, Double Down, HIT over SURRENDER and STAND.
    for (auto [part, caption, second, column, row, green] :
         {std::tuple{"split", SPLIT, std::string(), 2, 0, false},
          {"double", std::string("Double"), std::string("Down"), 1, 0, false},
          {"hit", HIT, std::string(), 0, 0, false},
          {"surrender", SURRENDER, std::string(), 1, 1, false},
          {"stand", STAND, std::string(), 0, 1, false},
          {"deal", DEAL, std::string(), 0, 0, true},
          {"bet", BET, std::string(), 0, 1, true}}) {
        const Point p = L.decisionPlace(column, row);
        roundButton(part, caption, second, p.x, p.y, green);
    }
    // The dealer has one hand and the player up to four, and each gets its badge now, so play only
    // has to fill and place them.
    for (int side = SIDE_DEALER; side <= SIDE_PLAYER; ++side)
        for (int h = 1; h <= (side == SIDE_DEALER ? 1 : 4); ++h)
            badges_[side][h] = makeBadge(side, h);

    // ---- bet screen (strip y 0.5H .. 1.5H) ----
    for (int b = 1; b <= 2; ++b) {
        // With no side bet boxes_[2] is left unset, and the main box keeps its place in the
        // middle.
        if (b == 2 && !round_->hasSideBetBox()) break;
        GroupPtr g = display::newGroup(tableObjects_);
        g->name = b == 1 ? "game.box.main" : "game.box.side";
        const Point p = boxPlace(b);
        g->x = p.x, g->y = p.y;
        auto r = display::newRoundedRect(g, 0, 0, b == 1 ? L.MAIN_BOX_W : L.SIDE_BOX_W,
                                         b == 1 ? L.MAIN_BOX_H : L.SIDE_BOX_H, 16);
        r->setFillColor(1, 1, 1, 0.12);
        r->strokeWidth = 3;
        r->setStrokeColor(1, 1, 1, 0.8);
        g->alpha = b == 1 ? 1 : 0.6;
        boxes_[b] = g;
    }
    // Created before the chips so that they lie on the wood.
    auto wood = display::newImageRect(tableObjects_, WOODEN_EDGE, L.woodWidth(), L.WOOD_H);
    wood->x = L.woodPlace().x, wood->y = L.woodPlace().y;
    tint(*wood, woodColor[engine::random(1, 3)]);
    for (int slot = 1; slot <= CHIP_SLOTS; ++slot) {
        auto chip = display::newImageRect(tableObjects_, chipFile(chipValue(slot)),
                                          CHIP_SIZE * 1.15, CHIP_SIZE * 1.25);
        chip->name = "game.chip." + std::to_string(chipValue(slot));
        const Point p = trayPlace(slot);
        chip->x = p.x, chip->y = p.y;
        tray_[slot] = chip;
    }
    // Comes after cardLayer_ in the strip, so chips are drawn over cards where they meet, as with
    // an insurance chip on the table screen.
    chipLayer_ = display::newGroup(strip_);

    // ---- fixed panels ----
    statusPanel_ = display::newGroup(view);
    statusPanel_->x = L.statusPanelPlace().x;
    statusPanel_->y = L.statusPanelPlace().y;
    auto icon =
        display::newImageRect(statusPanel_, "images/icons/bankroll.png", L.ICON_SIZE, L.ICON_SIZE);
    icon->x = L.ICON_X, icon->y = L.BANKROLL_Y;
    // The star shares the bankroll icon's place and is drawn over it, and betIconSplit_ does the
    // same with the bet icon. Both start hidden.
    star_ =
        display::newImageRect(statusPanel_, "images/icons/record.png", L.ICON_SIZE, L.ICON_SIZE);
    star_->name = "game.star";
    star_->x = L.ICON_X, star_->y = L.BANKROLL_Y;
    star_->isVisible = false;
    bankrollText_ = panelText(statusPanel_, L.PANEL_TEXT_X, L.BANKROLL_Y, L.PANEL_TEXT_SIZE);
    bankrollText_->name = "game.bankroll";
    auto betIcon =
        display::newImageRect(statusPanel_, "images/icons/bet.png", L.ICON_SIZE, L.ICON_SIZE);
    betIcon->x = L.ICON_X, betIcon->y = L.BET_Y;
    betIconSplit_ =
        display::newImageRect(statusPanel_, "images/icons/bet_da.png", L.ICON_SIZE, L.ICON_SIZE);
    betIconSplit_->x = L.ICON_X, betIconSplit_->y = L.BET_Y;
    betIconSplit_->isVisible = false;
    insuranceMarker_ = display::newImageRect(statusPanel_, LOCK_ICON, L.MARK_SIZE, L.MARK_SIZE);
    insuranceMarker_->name = "game.insuranceMarker";
    insuranceMarker_->x = INSURANCE_MARKER_X, insuranceMarker_->y = L.BET_Y;
    insuranceMarker_->isVisible = false;
    lightning_ =
        display::newImageRect(statusPanel_, "images/icons/lightning.png", L.MARK_SIZE, L.MARK_SIZE);
    lightning_->x = L.LIGHTNING_X, lightning_->y = L.BANKROLL_Y;
    lightning_->isVisible = false;
    betText_ = panelText(statusPanel_, L.PANEL_TEXT_X, L.BET_Y, L.PANEL_TEXT_SIZE);
    betText_->name = "game.betText";
    // Transparent because the table opens on the dealer's screen; the first slide to another
    // screen fades it in.
    statusPanel_->alpha = 0;
    printBankroll(info[INFO_BANKROLL]);

    // A challenge gets the panel even with both counts off, but the count icons and texts below
    // are left out, so countTrueText_ and countRunText_ need their own tests.
    if (challenge || tutorSettings[TUTOR_TRUE_COUNT] == 1 ||
        tutorSettings[TUTOR_RUNNING_COUNT] == 1) {
        counterPanel_ = display::newGroup(view);
        // Left of the shoe, which takes the top right corner.
        counterPanel_->x = L.counterPanelPlace().x;
        counterPanel_->y = L.counterPanelPlace().y;
        counterPanel_->name = "game.counterPanel";
    }
    if (counterPanel_ && !challenge) {
        auto c1 = display::newImageRect(counterPanel_, "images/icons/count.png", L.COUNT_ICON_SIZE,
                                        L.COUNT_ICON_SIZE);
        c1->x = L.TRUE_COUNT_ICON_X;
        countTrueText_ = panelText(counterPanel_, L.TRUE_COUNT_X, 0, L.COUNT_TEXT_SIZE);
        countTrueText_->name = "game.countTrue";
        auto c2 = display::newImageRect(counterPanel_, "images/icons/count_run.png",
                                        L.COUNT_ICON_SIZE, L.COUNT_ICON_SIZE);
        c2->x = L.RUN_COUNT_ICON_X;
        countRunText_ = panelText(counterPanel_, L.RUN_COUNT_X, 0, L.COUNT_TEXT_SIZE);
        countRunText_->name = "game.countRun";
        countTrueText_->setText("0");
        countRunText_->setText("0");
        // Only the counts asked for show; a running count alone takes the true count's place.
        const bool showTrue = tutorSettings[TUTOR_TRUE_COUNT] == 1;
        const bool showRun = tutorSettings[TUTOR_RUNNING_COUNT] == 1;
        c1->isVisible = countTrueText_->isVisible = showTrue;
        c2->isVisible = countRunText_->isVisible = showRun;
        // Takes the x from the hidden true count, which is why both pairs are created even when
        // only one shows.
        if (showRun && !showTrue) c2->x = c1->x, countRunText_->x = countTrueText_->x;
    }
    // Hidden for the opening screen; slideToScreen decides from then on, and in a challenge it
    // keeps the panel shown on the dealer's screen too.
    if (counterPanel_) counterPanel_->isVisible = false;
    if (tutorSettings[TUTOR_BS] == 1) {
        // The strip's right end stays clear of the counter panel when there is one.
        lightsMargin_ = L.lightsMargin(counterPanel_ != nullptr);
        strategyLights_ = display::newGroup(strip_);
        strategyLights_->name = "game.lights";
        strategyLights_->x = L.lightsPlace().x, strategyLights_->y = L.lightsPlace().y;
    }
    // From here on each object goes over the ones before it in the view: texts over the menu, then
    // the eye, and the achievement popup over all.
    menuLayer_ = display::newGroup(view);
    textLayer_ = display::newGroup(view);
    textLayer_->name = "game.textLayer";

    eye_ = display::newImageRect(view, "images/icons/eye.png", L.EYE_W, L.EYE_H);
    eye_->name = "game.eye";
    eye_->x = L.eyePlace().x, eye_->y = L.eyePlace().y;
    eye_->alpha = 0;
    popup_ = display::newGroup(view);
    popup_->name = "game.achievementPopup";
    popup_->x = L.popupPlace().x, popup_->y = L.popupPlace().y;
    popupPaper_ =
        display::newImageRect(popup_, "images/rest/paper3.png", L.POPUP_PAPER_W, POPUP_PAPER_H);
    popupTitle_ = display::newText(
        popup_, {.text = "Achievement unlocked!", .x = 0, .y = 0, .font = FONT5, .fontSize = 24});
    popupTitle_->setFillColor(0.2, 0.1, 0);
    // The three lines start empty and, like the title, at the paper's middle; they need text and a
    // y before the popup slides in.
    for (int i = 0; i < 3; ++i) {
        auto t =
            display::newText(popup_, {.text = "", .x = 0, .y = 0, .font = FONT5, .fontSize = 20});
        t->setFillColor(0.1, 0.1, 0.1);
        popupLines_.push_back(t);
    }
}

// A null object is skipped, so optional parts can be passed unchecked. Visibility is switched on
// before fading in, or the change of alpha would not be seen; fading to 0 leaves isVisible as it
// was.
void TableView::fade(const ObjectPtr& o, double alpha, int ms) {
    if (!o) return;
    if (alpha > 0) o->isVisible = true;
    work_.to(WorkList::tableTransitions, o, {.alpha = alpha, .time = ms});
}

// shown_ names the target as soon as the slide starts, while sliding_ stays true until the strip
// arrives, so the two together tell a screen in view from one on its way. onArrived is called
// without a test and must be callable.
void TableView::slideToScreen(TableScreen target, const Continuation& onArrived) {
    sliding_ = true;
    const TableScreen from = shown_;
    shown_ = target;
    if (counterPanel_) counterPanel_->isVisible = target != TableScreen::dealer || challenge_;
    // Read anew at each slide, since the banner's height may have changed since build.
    const double baseY = layout_.statusPanelPlace().y;
    auto play = buttons_["play"];
    if (target == TableScreen::dealer) {
        work_.to(WorkList::tableTransitions, statusPanel_, {.alpha = 0, .time = 800});
        fade(play, 1, 1000);
    } else if (target == TableScreen::table) {
        // The height jumps at once and only the alpha is animated. Each branch that shows the
        // panel sets its own height, so the 150 rise of the bet screen never carries over to the
        // table.
        statusPanel_->y = baseY;
        work_.to(WorkList::tableTransitions, statusPanel_, {.alpha = 1, .time = 600});
        fade(play, 0, 300);
    } else {
        statusPanel_->y = baseY - TableLayout::STATUS_PANEL_BET_RISE;
        work_.to(WorkList::tableTransitions, statusPanel_, {.alpha = 1, .time = 800});
        fade(play, 0, 300);
        // DEAL was built beside the shoe on the table screen, so it has to be brought down to the
        // bet screen's own place, 190 right of the main box.
        GroupPtr deal = buttons_["deal"];
        deal->x = layout_.dealOnBetPlace().x, deal->y = layout_.dealOnBetPlace().y;
    }
    (void)from;
    // onArrived is const, so this copies it and the caller's own stays usable. The shared pointer
    // lets copies of the callback below refer to one continuation.
    auto done = std::make_shared<Continuation>(std::move(onArrived));
    work_.to(WorkList::tableTransitions, strip_,
             {.y = stripY(target),
              .time = 800,
              .easing = easing::inOutExpo,
              .onComplete = [this, done](DisplayObject&) {
                  // Cleared before the continuation runs, so that it may start the next slide and
                  // sees the table at rest. Moving it into a local keeps it alive while it runs,
                  // even if the callback that held it goes away.
                  sliding_ = false;
                  Continuation run = std::move(*done);
                  run();
              }});
}

// Ends the five motions the view holds itself. Slides and fades started through work_ belong to
// its lists and are not touched here.
void TableView::stopOwnMotions() {
    popupSlide_.end();
    markerMotion_.end();
    hintPulse_.end();
    starMotion_.end();
    floatMotion_.end();
}

}  // namespace bj
