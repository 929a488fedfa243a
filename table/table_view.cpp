#include "table/table_view.h"

#include <algorithm>
#include <cctype>
#include <cmath>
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

namespace bj {

using namespace engine;

namespace {

constexpr double CARD_SCALE = 0.6;
constexpr double BUTTON_SIZE = 92;
constexpr double CHIP_SIZE = 70;
// The refill paper beside the middle of the rack, clear of PLAY when it is out.
constexpr double PAPER_W = 160, PAPER_H = 104, PAPER_X = 170;
constexpr double PAPER_SLIDE = 100;
constexpr int PAPER_SLIDE_MS = 1000;
// A dealt card leaves the shoe in this time, growing from this share of its height.
constexpr int SHOE_EXIT_MS = 200;
constexpr double SHOE_EXIT_SCALE = 0.2;
// The peek: how far the hole card is tipped up, and for how long.
constexpr double PEEK_DX = 10, PEEK_DY = 14, PEEK_TURN = 3, PEEK_XSCALE = 1.04, PEEK_YSCALE = 0.88;
constexpr int PEEK_MS = 300, PEEK_HOLD_MS = 500;
// The shoe's shake: steps of 3 units, right and left in turn.
constexpr int SHAKE_STEPS = 31, SHAKE_STEP_MS = 50;
constexpr double SHAKE_SHIFT = 3;
// The achievement popup: a paper whose lower edge shows 66 units per line below the top edge.
constexpr double POPUP_PAPER_H = 400, POPUP_LINE_ROOM = 66, POPUP_HIDDEN_Y = -260;
constexpr double POPUP_MARGIN = 120;
constexpr int POPUP_SLIDE_MS = 600;
// The floating amount of a settled hand.
constexpr int FLOAT_LOSS_MS = 3000, FLOAT_WIN_MS = 4000, FLOAT_WOBBLE_MS = 3000;
// The insurance marker: slides in, and turns once every 800 ms while won insurance lies there.
constexpr int MARKER_SLIDE_MS = 500, MARKER_TURN_MS = 800;
constexpr double INSURANCE_MARKER_X = -105;  // in the status panel, beside the bet icon
// The tutor's hinted button grows to this and back, 500 ms each way.
constexpr double HINT_PULSE_SCALE = 1.05;
constexpr int HINT_PULSE_MS = 500;
// A passing message at the top of the screen stands this far down.
constexpr double FALL_TOP_Y = 40;

int precision() { return std::max(0, static_cast<int>(dealerSettings[DEALER_PRECISION])); }
int flipTime() { return std::max(0, static_cast<int>(dealerSettings[DEALER_FLIP_TIME])); }
bool swirl() { return dealerSettings[DEALER_SWIRL] == 1; }
// A whole number in -p..p (0 without scatter).
int scatter(int p) { return p > 0 ? engine::random(-p, p) : 0; }
const Rgb DEAL_GREEN{60, 179, 113};
const Rgb BUTTON_BEIGE{205, 192, 176};

void tint(DisplayObject& o, const Rgb& c) { o.setFillColor(c.r / 255.0, c.g / 255.0, c.b / 255.0); }

int rule(int id) { return static_cast<int>(casinoSettings[id].value); }

std::string chipFile(int value) { return "images/tokens/token" + std::to_string(value) + PNG; }

Rgb feltColour() {
    const int c = rule(CASINO_TABLE_COLOR);
    return deskColor[c >= 1 && c <= 8 ? c : 1];
}

}  // namespace

double TableView::stripY(TableScreen screen) const {
    switch (screen) {
        case TableScreen::bet:
            return -0.5 * H_;
        case TableScreen::table:
            return 0.5 * H_;
        default:
            return 1.5 * H_;
    }
}

// ---- building ----

// A career casino's logo (casino 1's in a challenge); a custom casino's name in FONT3 under the
// custom logo, wrapped and stretched sideways as far as twice while every line fits the logo.
void TableView::addCasinoLogo(double x, double y) {
    const int casino = round_->isChallange ? 1 : Global.chosenCasino;
    if (casino < FIRST_CUSTOM_CASINO) {
        auto logo = display::newImageRect(
            tableObjects_, CASINO_LOGOS + std::to_string(std::clamp(casino, 1, 6)) + PNG, 360, 180);
        logo->name = "game.logo";
        logo->x = x, logo->y = y;
        return;
    }
    auto logo =
        display::newImageRect(tableObjects_, "images/logos/logoCustomCasino" + PNG, 360, 180);
    logo->x = x, logo->y = y;
    logo->name = "game.customLogo";
    constexpr double WIDTH = 185;
    std::vector<BitmapTextPtr> lines;
    std::string line;
    auto lineOf = [&](const std::string& text) {
        auto t = newBitmapText(tableObjects_, FONT3, text, x, y);
        return t;
    };
    std::istringstream words(checkTextFont3(casinoSettings[CASINO_NAME].text));
    for (std::string word; words >> word;) {
        std::string longer = line.empty() ? word : line + " " + word;
        auto probe = lineOf(longer);
        if (!probe) return;
        if (!line.empty() && probe->textWidth() * probe->xScale > WIDTH) {
            deleteBitmapText(probe);
            lines.push_back(lineOf(line));
            line = word;
        } else {
            deleteBitmapText(probe);
            line = longer;
        }
    }
    if (!line.empty()) lines.push_back(lineOf(line));
    double widest = 1;
    for (auto& t : lines) widest = std::max(widest, t->textWidth() * t->xScale);
    const double stretch = std::clamp(WIDTH / widest, 1.0, 2.0);
    const double pitch = lines.empty() ? 0 : lines.front()->lineHeight() * lines.front()->yScale;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        lines[i]->xScale *= stretch;
        lines[i]->y = y + (double(i) - (double(lines.size()) - 1) / 2) * pitch;
        lines[i]->name = "game.customLogo.line" + std::to_string(i + 1);
    }
}

TextPtr TableView::panelText(const GroupPtr& parent, double x, double y, double size) {
    auto t =
        display::newText(parent, {.text = "", .x = x, .y = y, .font = FONT5, .fontSize = size});
    return t;
}

GroupPtr TableView::roundButton(const std::string& part, const std::string& caption,
                                const std::string& second, double x, double y, bool green) {
    GroupPtr g = display::newGroup(tableObjects_);
    g->name = "game." + part;
    g->x = x, g->y = y;
    auto face = display::newImageRect(g, ROUNDED_BUTTON, BUTTON_SIZE, BUTTON_SIZE);
    const int felt = rule(CASINO_TABLE_COLOR);
    tint(*face, green ? DEAL_GREEN : felt > 3 ? feltColour() : BUTTON_BEIGE);
    const double size = caption.size() > 6 ? 15 : 20;
    if (second.empty()) {
        display::newText(g, {.text = caption, .x = 0, .y = 0, .font = FONT5, .fontSize = size});
    } else {
        display::newText(g, {.text = caption, .x = 0, .y = -11, .font = FONT5, .fontSize = size});
        display::newText(g, {.text = second, .x = 0, .y = 11, .font = FONT5, .fontSize = size});
    }
    g->alpha = 0;
    g->isVisible = false;
    buttons_[part] = g;
    return g;
}

TableView::Badge TableView::makeBadge(int side, int hand) {
    Badge b;
    const Point p = badgePlace(side, hand);
    for (int i = 0; i < 2; ++i) {
        GroupPtr g = display::newGroup(strip_);
        g->name =
            "game.value." + std::to_string(side) + "." + std::to_string(hand) + (i ? ".up" : "");
        g->x = p.x, g->y = p.y - i * 34;
        display::newImageRect(g, VAL_PIC, 58, 34);
        auto t = display::newText(g, {.text = "", .x = 0, .y = 0, .font = FONT5, .fontSize = 22});
        t->setFillColor(0, 0, 0);
        g->isVisible = false;
        (i ? b.up : b.down) = g;
        (i ? b.upText : b.downText) = t;
    }
    return b;
}

void TableView::build(const GroupPtr& view, bool challenge) {
    challenge_ = challenge;
    W_ = display::contentWidth();
    H_ = display::contentHeight();
    cardW_ = cardSettings.width * CARD_SCALE;
    cardH_ = cardSettings.height * CARD_SCALE;
    const int backface = rule(CASINO_CARD_BACKFACE);
    const int back = backface >= 1 && backface <= 11 ? backface : engine::random(1, 11);
    back_ = (back < 10 ? ALLBACKCARD0 : ALLBACKCARD) + std::to_string(back) + PNG;
    const double sw = Global.screenWidth > 0 ? Global.screenWidth : W_;
    const double halfW = sw / 2;
    const double banner = Global.bannerHeight;

    createDesk(view, IMAGE_DESK, feltColour());
    strip_ = display::newGroup(view);
    strip_->name = "game.strip";
    strip_->x = display::contentCenterX();
    strip_->y = stripY(TableScreen::dealer);
    tableObjects_ = display::newGroup(strip_);

    // ---- dealer screen (strip y -1.5H .. -0.5H) ----
    const double dTop = -1.5 * H_;
    // The refill paper lies tucked under the rack (drawn before it) until it slides out.
    paper_ = display::newImageRect(tableObjects_, REFILL_PAPER, PAPER_W, PAPER_H);
    paper_->name = "game.paper";
    paper_->x = PAPER_X, paper_->y = dTop + 55;
    paper_->isVisible = !device.isDesktop;
    auto rack = display::newImageRect(tableObjects_, DEALERS_RACK, 520, 110);
    rack->name = "game.rack";
    rack->x = 0, rack->y = dTop + 55;
    addCasinoLogo(0, -H_ + 40);
    GroupPtr placard = display::newGroup(tableObjects_);
    placard->name = "game.rulesPlacard";
    placard->x = -halfW + 170, placard->y = -H_ + 150;
    display::newImageRect(placard, "images/rest/minmax.png", 260, 150);
    for (auto [text, y] :
         {std::pair{"MIN " + std::to_string(round_->minBet), -30.0},
          {"MAX " + std::to_string(round_->maxBet), 5.0},
          {std::string(INPUT_TEXT == INPUT_TEXT_DESKTOP ? "Click" : "Tap") + " for all rules...",
           42.0}}) {
        auto t = display::newText(
            placard,
            {.text = text, .x = 0, .y = y, .font = FONT5, .fontSize = y > 40 ? 18.0 : 28.0});
        // Light on the placard's dark red, as printed gold would be.
        t->setFillColor(1, 0.9, 0.6);
    }
    placard->rotation = engine::random(1, 15);
    roundButton("play", PLAY, "", 0, dTop + 190, true)->isVisible = true;
    buttons_["play"]->alpha = 1;

    // ---- table screen (strip y -0.5H .. 0.5H) ----
    if (interfaceSettings[INTERFACE_TABLE_TEXT] == 1) {
        const int pays = rule(CASINO_BLACKJACK_PAYS) <= 1 ? 2 : rule(CASINO_BLACKJACK_PAYS);
        const bool da = rule(CASINO_SIDE_BET) == SIDE_BET_DOUBLE_ATTACK;
        const std::string h17 = rule(CASINO_DEALER_HITS_ON_SOFT17) ? "on" : "";
        double y = -70;
        for (auto [file, w, h] :
             {std::tuple{std::string("images/tables/logo.png"), 400.0, 110.0},
              {"images/tables/bj" + std::to_string(pays) + PNG, 356.0, 62.0},
              {"images/tables/h17" + h17 + PNG, 390.0, 56.0},
              {std::string("images/tables/insurance") + (da ? "5_2" : "") + PNG, 288.0, 52.0}}) {
            auto img = display::newImageRect(tableObjects_, file, w * 0.8, h * 0.8);
            img->x = -60, img->y = y;
            img->alpha = 0.25;
            y += h * 0.8 / 2 + 28;
        }
    } else {
        const bool da = rule(CASINO_SIDE_BET) == SIDE_BET_DOUBLE_ATTACK;
        insuranceText_ =
            display::newText(tableObjects_, {.text = INSURANCE_PAYS + (da ? " 5:2" : " 2:1"),
                                             .x = -60,
                                             .y = 20,
                                             .font = FONT5,
                                             .fontSize = 28});
        insuranceText_->name = "game.insuranceText";
        insuranceText_->isVisible = false;
    }
    cardLayer_ = display::newGroup(strip_);
    shoeGroup_ = display::newGroup(tableObjects_);
    shoeGroup_->x = halfW - 85, shoeGroup_->y = -0.5 * H_ + 105;
    shoeX_ = shoeGroup_->x;
    display::newImageRect(shoeGroup_, "images/rest/shoe_pod.png", 130, 195);
    auto nextBack = display::newImageRect(shoeGroup_, back_, cardW_ * 0.9, cardH_ * 0.9);
    nextBack->y = 8;
    if (dealerSettings[DEALER_SWIRL] == 1) nextBack->rotation = 180;
    shoeFill_ = display::newImageRect(shoeGroup_, "images/rest/shoe_pod.png", cardW_ + 7, 1);
    shoeFill_->setFillColor(0, 0, 0, 0.6);
    shoeFill_->anchorY = 0;
    shoeFill_->y = -90;
    cutMark_ = display::newImageRect(shoeGroup_, "images/rest/cutCard.png", cardW_ + 7, 6);
    display::newImageRect(shoeGroup_, "images/rest/shoe.png", 130, 195);
    cutCard_ = display::newImageRect(tableObjects_, CARDS + "cut.png", cardW_, cardH_);
    cutCard_->name = "game.cutCard";
    cutCard_->x = shoeGroup_->x, cutCard_->y = shoeGroup_->y;
    cutCard_->isVisible = false;
    {
        const int c = rule(CASINO_CUTCARD_COLOR);
        auto it = settingsList.find(LIST_CUT_COLOR);
        if (it != settingsList.end() && it->second.contains(c)) {
            const SettingsOption& o = it->second[c];
            cutCard_->setFillColor(o.r / 255.0, o.g / 255.0, o.b / 255.0);
            cutMark_->setFillColor(o.r / 255.0, o.g / 255.0, o.b / 255.0);
        }
    }
    cutMark_->isVisible = round_->penetrationPct > 0;
    if (tutorSettings[TUTOR_CARDS_LEFT] == 1 && !challenge) {
        cardsLeftText_ = display::newText(
            shoeGroup_, {.text = "", .x = 0, .y = 110, .font = FONT5, .fontSize = 22});
        cardsLeftText_->name = "game.cardsLeft";
    }
    if (dealerSettings[DEALER_TRG] == 1 && !challenge) {
        lamp_ = display::newImageRect(shoeGroup_, "images/icons/bullet_grey.png", 18, 18);
        lamp_->name = "game.shuffleLamp";
        lamp_->x = -52, lamp_->y = -85;
        lamp_->setFillColor(1, 0, 0);
    }
    // The decision buttons beside the shoe: SPLIT, Double Down, HIT over SURRENDER and STAND.
    const double hx = shoeGroup_->x, step = BUTTON_SIZE + 6;
    const double row1 = -0.5 * H_ + 270, row2 = row1 + step;
    roundButton("split", SPLIT, "", hx - 2 * step, row1, false);
    roundButton("double", "Double", "Down", hx - step, row1, false);
    roundButton("hit", HIT, "", hx, row1, false);
    roundButton("surrender", SURRENDER, "", hx - step, row2, false);
    roundButton("stand", STAND, "", hx, row2, false);
    roundButton("deal", DEAL, "", hx, row1, true);
    roundButton("bet", BET, "", hx, row2, true);
    for (int side = SIDE_DEALER; side <= SIDE_PLAYER; ++side)
        for (int h = 1; h <= (side == SIDE_DEALER ? 1 : 4); ++h)
            badges_[side][h] = makeBadge(side, h);

    // ---- bet screen (strip y 0.5H .. 1.5H) ----
    for (int b = 1; b <= 2; ++b) {
        if (b == 2 && rule(CASINO_SIDE_BET) <= 1) break;
        GroupPtr g = display::newGroup(tableObjects_);
        g->name = b == 1 ? "game.box.main" : "game.box.side";
        const Point p = boxPlace(b);
        g->x = p.x, g->y = p.y;
        auto r = display::newRoundedRect(g, 0, 0, b == 1 ? 200 : 140, b == 1 ? 150 : 110, 16);
        r->setFillColor(1, 1, 1, 0.12);
        r->strokeWidth = 3;
        r->setStrokeColor(1, 1, 1, 0.8);
        g->alpha = b == 1 ? 1 : 0.6;
        boxes_[b] = g;
    }
    auto wood = display::newImageRect(tableObjects_, WOODEN_EDGE, sw + 2 * Global.visakX, 120);
    wood->x = 0, wood->y = 1.5 * H_ - banner - 60;
    tint(*wood, woodColor[engine::random(1, 3)]);
    for (int slot = 1; slot <= CHIP_SLOTS; ++slot) {
        auto chip = display::newImageRect(tableObjects_, chipFile(chipValue(slot)),
                                          CHIP_SIZE * 1.15, CHIP_SIZE * 1.25);
        chip->name = "game.chip." + std::to_string(chipValue(slot));
        const Point p = trayPlace(slot);
        chip->x = p.x, chip->y = p.y;
        tray_[slot] = chip;
    }
    chipLayer_ = display::newGroup(strip_);

    // ---- fixed panels ----
    statusPanel_ = display::newGroup(view);
    statusPanel_->x = display::contentCenterX() + halfW - 130;
    statusPanel_->y = H_ - banner;
    auto icon = display::newImageRect(statusPanel_, "images/icons/bankroll.png", 34, 34);
    icon->x = -70, icon->y = -28;
    star_ = display::newImageRect(statusPanel_, "images/icons/record.png", 34, 34);
    star_->name = "game.star";
    star_->x = -70, star_->y = -28;
    star_->isVisible = false;
    bankrollText_ = panelText(statusPanel_, 20, -28, 28);
    bankrollText_->name = "game.bankroll";
    auto betIcon = display::newImageRect(statusPanel_, "images/icons/bet.png", 34, 34);
    betIcon->x = -70, betIcon->y = -68;
    betIconSplit_ = display::newImageRect(statusPanel_, "images/icons/bet_da.png", 34, 34);
    betIconSplit_->x = -70, betIconSplit_->y = -68;
    betIconSplit_->isVisible = false;
    insuranceMarker_ = display::newImageRect(statusPanel_, LOCK_ICON, 26, 26);
    insuranceMarker_->name = "game.insuranceMarker";
    insuranceMarker_->x = INSURANCE_MARKER_X, insuranceMarker_->y = -68;
    insuranceMarker_->isVisible = false;
    lightning_ = display::newImageRect(statusPanel_, "images/icons/lightning.png", 26, 26);
    lightning_->x = -105, lightning_->y = -28;
    lightning_->isVisible = false;
    betText_ = panelText(statusPanel_, 20, -68, 28);
    betText_->name = "game.betText";
    statusPanel_->alpha = 0;
    printBankroll(info[INFO_BANKROLL]);

    if (challenge || tutorSettings[TUTOR_TRUE_COUNT] == 1 ||
        tutorSettings[TUTOR_RUNNING_COUNT] == 1) {
        counterPanel_ = display::newGroup(view);
        // Left of the shoe, which takes the top right corner.
        counterPanel_->x = display::contentCenterX() + halfW - 260;
        counterPanel_->y = 30 - Global.visakY;
        counterPanel_->name = "game.counterPanel";
    }
    if (counterPanel_ && !challenge) {
        auto c1 = display::newImageRect(counterPanel_, "images/icons/count.png", 30, 30);
        c1->x = -60;
        countTrueText_ = panelText(counterPanel_, -20, 0, 24);
        countTrueText_->name = "game.countTrue";
        auto c2 = display::newImageRect(counterPanel_, "images/icons/count_run.png", 30, 30);
        c2->x = 30;
        countRunText_ = panelText(counterPanel_, 70, 0, 24);
        countRunText_->name = "game.countRun";
        countTrueText_->setText("0");
        countRunText_->setText("0");
        // Only the counts asked for show; a running count alone takes the true count's place.
        const bool showTrue = tutorSettings[TUTOR_TRUE_COUNT] == 1;
        const bool showRun = tutorSettings[TUTOR_RUNNING_COUNT] == 1;
        c1->isVisible = countTrueText_->isVisible = showTrue;
        c2->isVisible = countRunText_->isVisible = showRun;
        if (showRun && !showTrue) c2->x = c1->x, countRunText_->x = countTrueText_->x;
    }
    if (counterPanel_) counterPanel_->isVisible = false;
    if (tutorSettings[TUTOR_BS] == 1) {
        // The strip's right end stays clear of the counter panel when there is one.
        lightsMargin_ = counterPanel_ ? 400 : 230;
        const double sh = Global.screenHeight > 0 ? Global.screenHeight : H_;
        strategyLights_ = display::newGroup(strip_);
        strategyLights_->name = "game.lights";
        strategyLights_->x = -halfW + 90, strategyLights_->y = -sh / 2 + 10;
    }
    menuLayer_ = display::newGroup(view);
    textLayer_ = display::newGroup(view);
    textLayer_->name = "game.textLayer";

    eye_ = display::newImageRect(view, "images/icons/eye.png", 90, 60);
    eye_->name = "game.eye";
    eye_->x = display::contentCenterX(), eye_->y = 60;
    eye_->alpha = 0;
    popup_ = display::newGroup(view);
    popup_->name = "game.achievementPopup";
    popup_->x = display::contentCenterX(), popup_->y = POPUP_HIDDEN_Y - Global.visakY;
    popupPaper_ = display::newImageRect(popup_, "images/rest/paper3.png", 420, POPUP_PAPER_H);
    popupTitle_ = display::newText(
        popup_, {.text = "Achievement unlocked!", .x = 0, .y = 0, .font = FONT5, .fontSize = 24});
    popupTitle_->setFillColor(0.2, 0.1, 0);
    for (int i = 0; i < 3; ++i) {
        auto t =
            display::newText(popup_, {.text = "", .x = 0, .y = 0, .font = FONT5, .fontSize = 20});
        t->setFillColor(0.1, 0.1, 0.1);
        popupLines_.push_back(t);
    }
}

// ---- places ----

Point TableView::cardPlace(int side, int hand, int index) const {
    const double space = cardSettings.spaceNextCard * 0.8;
    double x0 = cardSettings.firstCardLeftX * 0.85;
    double y = side == SIDE_DEALER ? cardSettings.Y[1] * 0.95 : cardSettings.Y[2] * 0.9;
    if (side == SIDE_PLAYER) {
        if (hand == 2 || hand == 4) x0 += 480 * Global.sc * 0.85;
        if (hand >= 3) x0 += 210 * Global.sc * 0.85, y += 40;
    }
    return {x0 + cardW_ / 2 + index * space, y};
}

Point TableView::badgePlace(int side, int hand) const {
    const Point first = cardPlace(side, hand, 0);
    return {first.x - cardW_ / 2 - 34, first.y + cardH_ / 2 - 20};
}

Point TableView::waitingPlace(int hand) const {
    // Between the dealer's row and the player's, 410 units down the table screen.
    return {cardPlace(SIDE_PLAYER, hand, 0).x, 410 - Global.bannerHeight - H_ / 2};
}

Point TableView::trayPlace(int slot) const {
    const double sw = Global.screenWidth > 0 ? Global.screenWidth : W_;
    const double gap = std::min(140.0, (sw - 100) / CHIP_SLOTS);
    return {(slot - 3.5) * gap, 1.5 * H_ - Global.bannerHeight - 62};
}

Point TableView::boxPlace(int box) const {
    const double y = H_ - Global.bannerHeight / 2 - 20;
    return {box == 1 ? 0.0 : -230.0, y};
}

std::string TableView::cardFile(int cardId) const {
    if (!card.contains(cardId)) return back_;
    const CardRecord& c = card[cardId];
    return CARDS + "c" + std::to_string(c.suit) + "_" + std::to_string(c.value) + PNG;
}

// ---- helpers ----

void TableView::fade(const ObjectPtr& o, double alpha, int ms) {
    if (!o) return;
    if (alpha > 0) o->isVisible = true;
    work_.to(WorkList::tableTransitions, o, {.alpha = alpha, .time = ms});
}

GroupPtr TableView::button(const std::string& part) const {
    auto it = buttons_.find(part);
    return it == buttons_.end() ? nullptr : it->second;
}

bool TableView::buttonShown(const std::string& part) const {
    GroupPtr b = button(part);
    return b && b->isVisible && b->alpha > 0.05;
}

ObjectPtr TableView::trayChip(int slot) const {
    return slot >= 1 && slot <= CHIP_SLOTS ? tray_[slot] : nullptr;
}
ObjectPtr TableView::box(int id) const { return id == 1 || id == 2 ? boxes_[id] : nullptr; }
ObjectPtr TableView::placedChip(int tokenId) const {
    auto it = placed_.find(tokenId);
    return it == placed_.end() ? nullptr : it->second;
}
int TableView::cardsOn(int side, int hand) const {
    return side >= 1 && side <= 2 && hand >= 1 && hand <= 4
               ? static_cast<int>(cards_[side][hand].size())
               : 0;
}

BitmapTextPtr TableView::fallText(const GroupPtr& parent, const std::string& text, double x,
                                  double y, double scale) {
    // The gold charset has capitals only: "Dealer wins" would show as its "D".
    std::string capitals = text;
    std::transform(capitals.begin(), capitals.end(), capitals.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    BitmapTextPtr t = newBitmapText(parent, FONT2, capitals, x, y, -8);
    if (!t) return nullptr;
    t->xScale = t->yScale = scale;
    return t;
}

// ---- shoe and cards ----

void TableView::dealCardFlight(int side, int hand, int cardId, bool sideways, bool faceUp,
                               const Continuation& onLanded) {
    if (side < 1 || side > 2 || hand < 1 || hand > 4) return;
    auto& list = cards_[side][hand];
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
    if (swirl()) c.face->rotation = c.back->rotation = 180;
    const double topY = shoeGroup_->y + 8;
    c.group->x = shoeX_, c.group->y = topY;
    c.group->yScale = SHOE_EXIT_SCALE;
    list.push_back(c);
    auto landed = std::make_shared<Continuation>(std::move(onLanded));
    work_.to(WorkList::cardFlights, c.group,
             {.y = topY + cardH_,
              .yScale = 1,
              .time = SHOE_EXIT_MS,
              .onComplete = [this, c, to, sideways, faceUp, landed](DisplayObject&) {
                  flyCard(c, to, sideways, faceUp, landed);
              }});
}

void TableView::flyCard(const Card& c, Point to, bool sideways, bool faceUp,
                        const std::shared_ptr<Continuation>& landed) {
    const int P = precision(), F = flipTime();
    const int speed = std::max(150, static_cast<int>(dealerSettings[DEALER_DEAL_SPEED]));
    c.group->toFront();
    const double x = to.x - (sideways ? 0.4 * cardW_ : 0);
    const double y = to.y + (sideways ? 0.25 * cardH_ : 0) + scatter(P);
    const double turn = scatter(P) + (sideways ? 90.0 : 0.0) + (swirl() ? 180.0 : 0.0);
    work_.to(WorkList::cardFlights, c.group,
             {.x = x,
              .y = y,
              .rotation = turn,
              .time = speed,
              .easing = easing::inOutExpo,
              .onComplete = [landed](DisplayObject&) {
                  Continuation run = std::move(*landed);
                  if (run) run();
              }});
    work_.to(WorkList::cardFlights, c.group, {.xScale = 1.2, .yScale = 1.2, .time = 2 * F});
    work_.to(WorkList::cardFlights, c.group,
             {.xScale = 1, .yScale = 1, .time = 2 * F, .delay = 2 * F});
    if (!faceUp) return;
    // It turns face up in flight: the back narrows away, then the face widens.
    work_.to(WorkList::cardFlights, c.back,
             {.xScale = 1 / cardW_, .time = F, .delay = F, .onComplete = [](DisplayObject& o) {
                  o.isVisible = false;
              }});
    work_.to(WorkList::cardFlights, c.face, {.xScale = 1, .time = F, .delay = 2 * F});
}

void TableView::placeCards(int side, int hand, int ms) {
    auto& list = cards_[side][hand];
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Point p = cardPlace(side, hand, static_cast<int>(i));
        list[i].group->toFront();
        work_.to(WorkList::tableTransitions, list[i].group, {.x = p.x, .y = p.y, .time = ms});
    }
}

void TableView::showHandValue(int side, int hand) {
    if (tutorSettings[TUTOR_SHOW_HAND_VALUE] == 0) return;
    if (side < 1 || side > 2 || hand < 1 || hand > 4) return;
    const HandTotals& v = round_->tableHands[side][hand].value;
    Badge& b = badges_[side][hand];
    if (!b.down) return;
    // A soft total over 21 is no total the hand can have: only the hard one shows.
    const int hard = v[1], soft = v[2] > 21 ? v[1] : v[2];
    if (b.down->isVisible) {
        fadeHandValue(b, hard, soft);
        return;
    }
    b.changing = false;
    b.hard = hard, b.soft = soft;
    b.downText->setText(std::to_string(hard));
    b.down->isVisible = true;
    b.down->alpha = 1;
    if (hard != soft) {
        b.upText->setText(std::to_string(soft));
        b.up->isVisible = true;
        b.up->alpha = 1;
        const bool hardBetter = hard > soft || soft > 21;
        b.downText->alpha = hardBetter ? 1 : 0.6;
        b.upText->alpha = hardBetter ? 0.6 : 1;
    } else {
        b.up->isVisible = false;
        b.downText->alpha = 1;
    }
}

void TableView::fadeHandValue(Badge& b, int hard, int soft) {
    const int half = (static_cast<int>(dealerSettings[DEALER_DEAL_SPEED]) + 200) / 2;
    const bool differ = hard != soft;
    finishBadge(b);
    b.changing = true;
    b.hard = hard, b.soft = soft;
    if (differ) {
        work_.to(WorkList::tableTransitions, b.upText, {.alpha = 0, .time = half});
    } else {
        b.up->isVisible = false;
    }
    work_.to(WorkList::tableTransitions, b.downText, {.alpha = 0, .time = half});
    work_.later(WorkList::tableTransitions, half, [this, &b, half, differ] {
        if (!b.changing || !b.down->isVisible) return;
        b.changing = false;
        b.downText->setText(std::to_string(b.hard));
        if (!differ) {
            work_.to(WorkList::tableTransitions, b.downText, {.alpha = 1, .time = half});
            return;
        }
        b.upText->setText(std::to_string(b.soft));
        if (!b.up->isVisible) {
            b.up->isVisible = true;
            b.up->alpha = 0;
            work_.to(WorkList::tableTransitions, b.up, {.alpha = 1, .time = half});
        }
        const bool hardBetter = b.hard > b.soft || b.soft > 21;
        work_.to(WorkList::tableTransitions, b.downText,
                 {.alpha = hardBetter ? 1.0 : 0.6, .time = half});
        work_.to(WorkList::tableTransitions, b.upText,
                 {.alpha = hardBetter ? 0.6 : 1.0, .time = half});
    });
}

void TableView::finishBadge(Badge& b) {
    if (!b.down) return;
    transition::cancel(*b.downText);
    transition::cancel(*b.upText);
    transition::cancel(*b.up);
    if (b.changing) {
        b.changing = false;
        b.downText->setText(std::to_string(b.hard));
        b.upText->setText(std::to_string(b.soft));
        b.up->isVisible = b.down->isVisible && b.hard != b.soft;
    }
    const bool differ = b.up->isVisible;
    const bool hardBetter = b.hard > b.soft || b.soft > 21;
    b.up->alpha = 1;
    b.downText->alpha = !differ || hardBetter ? 1 : 0.6;
    b.upText->alpha = differ && hardBetter ? 0.6 : 1;
}

void TableView::finishBadges() {
    for (auto& side : badges_)
        for (Badge& b : side)
            if (b.changing) finishBadge(b);
}

void TableView::hideHandValue(int side, int hand) {
    if (side < 1 || side > 2 || hand < 1 || hand > 4) return;
    Badge& b = badges_[side][hand];
    b.changing = false;
    if (b.down) b.down->isVisible = false;
    if (b.up) b.up->isVisible = false;
}

void TableView::slideHandValue(int hand) {
    if (hand < 1 || hand > 4) return;
    const Point p = badgePlace(SIDE_PLAYER, hand);
    Badge& b = badges_[SIDE_PLAYER][hand];
    if (b.down) work_.to(WorkList::tableTransitions, b.down, {.x = p.x, .y = p.y, .time = 300});
    if (b.up) work_.to(WorkList::tableTransitions, b.up, {.x = p.x, .y = p.y - 34, .time = 300});
}

void TableView::showCardsLeft(int cardsLeft) {
    if (cardsLeftText_) cardsLeftText_->setText(std::to_string(cardsLeft));
}

void TableView::showShoeLevel(int cardsLeft, bool animated) {
    const double h = std::max(1.0, (428 - cardsLeft) * 0.62 * 0.4);
    const double cut = (1 - round_->penetrationPct / 100.0) * (cardsLeft * 0.62 * 0.4);
    if (animated) {
        work_.to(WorkList::tableTransitions, shoeFill_, {.height = h, .time = 1000});
    } else {
        shoeFill_->height = h;
    }
    cutMark_->y = shoeFill_->y + h + cut;
    cutMark_->isVisible = round_->penetrationPct > 0 && cutMark_->y < 90;
}

void TableView::shakeShoe() {
    // Right and left in turn, a step every 50 ms, and back where it stood at the end.
    Lifetime& life = work_.of(WorkList::tableTransitions);
    for (int step = 1; step <= SHAKE_STEPS; ++step) {
        const double x = shoeX_ + (step % 2 == 1 ? SHAKE_SHIFT : 0);
        const bool last = step == SHAKE_STEPS;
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
    const double topY = shoeGroup_->y + 8;
    cutCard_->isVisible = true;
    cutCard_->toFront();
    cutCard_->x = shoeX_, cutCard_->y = topY;
    cutCard_->xScale = cutCard_->yScale = 1;
    const Point beside{shoeX_ - 65 - cardW_ / 2 - 12, cardPlace(SIDE_DEALER, 1, 0).y};
    work_.to(
        WorkList::tableTransitions, cutCard_,
        {.y = topY + cardH_, .time = SHOE_EXIT_MS, .onComplete = [this, F, beside](DisplayObject&) {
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
    work_.to(WorkList::tableTransitions, cutCard_,
             {.y = -H_, .time = 500, .onComplete = [this](DisplayObject& o) {
                  o.isVisible = false;
                  o.xScale = o.yScale = 1;
                  o.x = shoeX_, o.y = shoeGroup_->y;
              }});
}

void TableView::showShuffleLamp(int shuffleResult) {
    if (!lamp_) return;
    if (shuffleResult == SHUFFLE_RESULT_FALLBACK) lamp_->setFillColor(1, 0, 0);
    if (shuffleResult == SHUFFLE_RESULT_RNG) lamp_->setFillColor(0, 1, 0);
}

void TableView::collect(std::vector<Card>& cards, const Continuation& then) {
    auto done = std::make_shared<Continuation>(std::move(then));
    if (cards.empty()) {
        work_.later(WorkList::tableTransitions, 0, [done] { (*done)(); });
        return;
    }
    const std::size_t n = cards.size();
    for (std::size_t i = 0; i < n; ++i) {
        GroupPtr img = cards[i].group;
        img->name.clear();
        const bool last = i + 1 == n;
        work_.to(WorkList::tableTransitions, img,
                 {.x = -W_ / 2 - cardW_,
                  .y = -0.5 * H_ + 60,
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
    bust_[SIDE_DEALER][1] = nullptr;
    collect(cards_[SIDE_DEALER][1], std::move(then));
}

void TableView::collectHandCards(int hand, const Continuation& onDone) {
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

void TableView::showDoubleAttackMark(bool shown) { lightning_->isVisible = shown; }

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
    const int after = static_cast<int>(dealerSettings[DEALER_DEAL_SPEED]) / 3;
    for (Card& c : cards_[SIDE_DEALER][1]) {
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
        work_.later(WorkList::tableTransitions, 4 * F + after, [done] {
            Continuation run = std::move(*done);
            if (run) run();
        });
        return;
    }
    Continuation run = std::move(*done);
    if (run) run();
}

void TableView::lightHand(int hand, bool lit) {
    if (hand < 1 || hand > 4) return;
    for (Card& c : cards_[SIDE_PLAYER][hand])
        for (const ImagePtr& part : {c.face, c.back})
            part->setFillColor(lit ? 1 : 0.6, lit ? 1 : 0.6, lit ? 1 : 0.6);
    Badge& b = badges_[SIDE_PLAYER][hand];
    const double v = lit ? 1 : 100 / 255.0;
    if (b.down) b.down->child(0)->setFillColor(v, v, v);
    if (b.up) b.up->child(0)->setFillColor(v, v, v);
}

void TableView::valBoxLightenAll() {
    for (int h = 1; h <= 4; ++h) {
        Badge& b = badges_[SIDE_PLAYER][h];
        for (const GroupPtr& g : {b.down, b.up})
            if (g) g->child(0)->setFillColor(1, 1, 1);
    }
}

void TableView::moveSplitCard(int fromHand, int newHand, const Continuation& onDone) {
    if (fromHand < 1 || fromHand > 4 || newHand < 1 || newHand > 4 ||
        cards_[SIDE_PLAYER][fromHand].empty()) {
        if (onDone) onDone();
        return;
    }
    auto& from = cards_[SIDE_PLAYER][fromHand];
    Card moved = from.back();
    from.pop_back();
    moved.group->name = "game.card." + std::to_string(SIDE_PLAYER) + "." + std::to_string(newHand);
    cards_[SIDE_PLAYER][newHand].push_back(moved);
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
    work_.later(WorkList::tableTransitions, 300, [done] { (*done)(); });
}

void TableView::showSplitBet(bool split) { betIconSplit_->isVisible = split; }

void TableView::printBust(int side, int hand) {
    if (side < 1 || side > 2 || hand < 1 || hand > 4) return;
    finishBadge(badges_[side][hand]);
    const Point b = badgePlace(side, hand);
    const double dx = side == SIDE_PLAYER && hand >= 3 ? -100 : 100;
    deleteBitmapText(bust_[side][hand]);
    BitmapTextPtr t = newBitmapText(strip_, FONT2, "BUST", b.x + dx, b.y - 12, -4);
    if (!t) return;
    t->name = "game.bust." + std::to_string(side == SIDE_DEALER ? 0 : hand);
    t->xScale = t->yScale = 0.8;
    t->setTint(1, 0, 0);
    t->animateIn(
        {.dy = -H_ / 2, .alpha = 0, .time = 400, .charDelay = 40, .easing = easing::outQuad});
    t->wobble({});
    bust_[side][hand] = t;
}

// ---- texts ----

void TableView::printFall2(const std::string& text, double yOffset, int showMs) {
    const double cx = display::contentCenterX();
    const double y = yOffset == FALL_AT_TOP ? FALL_TOP_Y : H_ / 2 - yOffset;
    BitmapTextPtr t = fallText(textLayer_, text, cx, y, 1.2);
    if (!t) return;
    t->name = "game.message";
    const double room =
        (Global.screenWidth > 0 ? Global.screenWidth : W_) + 2 * Global.visakX - 300;
    if (t->textWidth() > room && t->textWidth() > 0) t->xScale *= room / t->textWidth();
    t->wobble({});
    BitmapText* raw = t.get();
    const double dy = -H_ / 2;
    t->animateIn(
        {.dy = dy, .alpha = 0, .time = 500, .charDelay = 50, .onComplete = [raw, dy, showMs] {
             raw->animateOut({.dy = dy,
                              .alpha = 0,
                              .time = 500,
                              .charDelay = 50,
                              .delay = showMs,
                              .onComplete = [raw] {
                                  deleteBitmapText(
                                      std::static_pointer_cast<BitmapText>(raw->ptr()));
                              }});
         }});
}

void TableView::printFall5(const std::string& action) {
    BitmapTextPtr t = fallText(textLayer_, "You can not " + action + " at this point",
                               display::contentCenterX(), 50 - Global.visakY, 0.7);
    if (!t) return;
    BitmapText* raw = t.get();
    t->wobble({.period = 300, .scale = 0.01});
    t->animateIn(
        {.dy = -100, .time = 500, .charDelay = 10, .onComplete = [raw] {
             raw->animateOut(
                 {.dy = -150, .time = 300, .charDelay = 5, .delay = 1000, .onComplete = [raw] {
                      deleteBitmapText(std::static_pointer_cast<BitmapText>(raw->ptr()));
                  }});
         }});
}

void TableView::printFall(TextLine line, const std::string& text, LineColour colour) {
    if (line == TextLine::all) {
        removeInfo(TextLine::all);
        return;
    }
    // The outcome comes as a settlement has cancelled the table's transitions: a badge caught
    // fading shows its totals as they end.
    if (line == TextLine::outcome) finishBadges();
    const int slot = static_cast<int>(line);
    deleteBitmapText(info_[slot]);
    const double y = (slot == 2 ? -100 : slot == 3 ? 100 : 0) - Global.bannerHeight / 2;
    BitmapTextPtr t = fallText(strip_, text, 0, y, 1.2);
    info_[slot] = t;
    if (!t) return;
    t->name = "game.info." + std::to_string(slot);
    if (colour == LineColour::red) t->setTint(1, 0, 0);
    if (colour == LineColour::yellow) t->setTint(1, 1, 0);
    if (colour == LineColour::darkYellow) t->setTint(220 / 255.0, 220 / 255.0, 0);
    t->animateIn({.dy = -H_ / 2, .alpha = 0, .time = 400, .charDelay = 25});
    t->wobble({});
}

void TableView::removeInfo(TextLine line) {
    for (int s = 1; s <= 3; ++s) {
        if (line != TextLine::all && s != static_cast<int>(line)) continue;
        deleteBitmapText(info_[s]);
        info_[s] = nullptr;
    }
}

void TableView::clearTextLayer() {
    if (textLayer_) textLayer_->removeChildren();
    for (auto& side : bust_)
        for (auto& t : side) {
            deleteBitmapText(t);
            t = nullptr;
        }
}

void TableView::visibilityInfo(double alpha) {
    if (alpha >= 1 && shown_ != TableScreen::table) return;
    work_.to(WorkList::tableTransitions, textLayer_, {.alpha = alpha, .time = 500});
}

void TableView::floatAmount(double amount) {
    if (amount == 0) return;
    // The amount without its sign, in the table's font: a loss rises towards the dealer, a win
    // sinks towards the player's chips.
    const double x = display::contentCenterX() - Global.bannerHeight / 2;
    const bool win = amount > 0;
    BitmapTextPtr t = fallText(textLayer_, amountText(std::abs(amount)), win ? x - 110 : x,
                               win ? H_ / 2 + 170 : H_ / 2 - 150, 1);
    if (!t) return;
    t->name = "game.float";
    t->wobble({});
    // Its own motion: the settlement of the next split hand must not stop it half way.
    std::weak_ptr<BitmapText> held = t;
    floatMotion_.timer(FLOAT_WOBBLE_MS, [held] {
        if (auto text = held.lock()) text->stopWobble();
    });
    floatMotion_.to(t, {.y = win ? H_ + 100 : -100.0,
                        .time = win ? FLOAT_WIN_MS : FLOAT_LOSS_MS,
                        .onComplete = [held](DisplayObject&) { deleteBitmapText(held.lock()); }});
}

// ---- betting and chips ----

void TableView::printBet(double bet, double sideBet) {
    betText_->setText(amountText(bet) + (sideBet > 0 ? " + " + amountText(sideBet) : ""));
}

void TableView::printBankroll(double bankroll) { bankrollText_->setText(amountText(bankroll)); }

void TableView::selectBox(int box) {
    for (int b = 1; b <= 2; ++b)
        if (boxes_[b]) boxes_[b]->alpha = b == box ? 1 : 0.6;
}

void TableView::chipToBox(const BetToken& token, const Continuation& onLanded) {
    const int value = token.value;
    auto chip = display::newImageRect(chipLayer_, chipFile(value), CHIP_SIZE, CHIP_SIZE * 1.09);
    chip->name = "game.placed";
    const Point from = trayPlace(token.slot);
    chip->x = from.x, chip->y = from.y;
    int n = 0;
    for (auto& [id, img] : placed_)
        if (img->name == (token.isSidebet ? "game.placed.side" : "game.placed.main")) ++n;
    chip->name = token.isSidebet ? "game.placed.side" : "game.placed.main";
    placed_[token.id] = chip;
    chip->onTouch = [this, id = token.id](const TouchEvent& e) {
        return onPlacedChipTouch ? onPlacedChipTouch(id, e) : true;
    };
    const Point to = boxPlace(token.isSidebet ? 2 : 1);
    auto done = std::make_shared<Continuation>(std::move(onLanded));
    work_.to(WorkList::tableTransitions, chip,
             {.x = to.x,
              .y = to.y - 4 * std::min(n, 20),
              .time = 400,
              .easing = easing::outQuad,
              .onComplete = [done](DisplayObject&) {
                  Continuation run = std::move(*done);
                  run();
              }});
}

void TableView::chipToTray(const BetToken& token) {
    auto it = placed_.find(token.id);
    if (it == placed_.end()) return;
    ImagePtr chip = it->second;
    placed_.erase(it);
    chip->name.clear();
    // On its way back it takes no more touches (nor lets them through to the box).
    chip->onTouch = [](const TouchEvent&) { return true; };
    const Point to = trayPlace(token.slot);
    work_.to(WorkList::tableTransitions, chip,
             {.x = to.x, .y = to.y, .time = 400, .onComplete = [](DisplayObject& o) {
                  o.removeSelf();
              }});
}

void TableView::payoutChip(int stackIndex, int offset, int value) {
    auto chip = display::newImageRect(chipLayer_, chipFile(value), CHIP_SIZE, CHIP_SIZE * 1.09);
    chip->name = "game.payout";
    const Point start = boxPlace(1);
    chip->x = start.x, chip->y = -1.5 * H_;
    payout_.push_back(chip);
    const double x = 120 + stackIndex * 80, y = 0.5 * H_ - Global.bannerHeight - 60 - 4 * offset;
    work_.to(WorkList::tableTransitions, chip, {.x = x, .y = y, .time = 200});
}

void TableView::insuranceChip(int offset, int value, const Continuation& onLanded) {
    auto chip =
        display::newImageRect(chipLayer_, chipFile(value), CHIP_SIZE * 0.8, CHIP_SIZE * 0.87);
    chip->name = "game.insuranceChip";
    chip->x = -120, chip->y = 0.5 * H_;
    insurance_.push_back(chip);
    auto done = std::make_shared<Continuation>(std::move(onLanded));
    work_.to(WorkList::tableTransitions, chip,
             {.y = 40 - 4.0 * offset, .time = 200, .onComplete = [done](DisplayObject&) {
                  Continuation run = std::move(*done);
                  run();
              }});
}

void TableView::collectPayoutChips() {
    for (ImagePtr& c : payout_) c->removeSelf();
    payout_.clear();
}

void TableView::collectInsuranceChips(int side) {
    // The marker goes with the chips, and with it the spin of a won insurance.
    spinInsuranceMarker(false);
    insuranceMarker_->isVisible = false;
    const double y = side == SIDE_DEALER ? -H_ : H_;
    for (ImagePtr& c : insurance_) {
        c->name.clear();
        work_.to(WorkList::tableTransitions, c,
                 {.y = y, .time = 400, .onComplete = [](DisplayObject& o) { o.removeSelf(); }});
    }
    insurance_.clear();
}

void TableView::showDealButton(const std::string& caption, bool shown) {
    GroupPtr b = buttons_["deal"];
    if (auto t = std::dynamic_pointer_cast<Text>(b->child(1))) t->setText(caption);
    // On the bet screen DEAL lies above the tray; on the table in HIT's place.
    const bool onBet = shown_ == TableScreen::bet;
    b->y = onBet ? boxPlace(1).y : buttons_["hit"]->y;
    b->x = onBet ? boxPlace(1).x + 190 : buttons_["hit"]->x;
    if (shown) {
        b->isVisible = true;
        fade(b, 1, 500);
    } else {
        b->isVisible = false;
        b->alpha = 0;
    }
}

void TableView::showBetButton(bool shown) {
    GroupPtr b = buttons_["bet"];
    if (shown) {
        b->isVisible = true;
        fade(b, 1, 500);
    } else {
        b->isVisible = false;
        b->alpha = 0;
    }
}

void TableView::showActions(bool surrender, bool split, bool hit, bool stand, bool doubleDown) {
    const std::pair<const char*, bool> all[] = {{"surrender", surrender},
                                                {"split", split},
                                                {"hit", hit},
                                                {"stand", stand},
                                                {"double", doubleDown}};
    for (auto [part, on] : all) {
        GroupPtr b = buttons_[part];
        if (on) {
            b->isVisible = true;
            work_.to(WorkList::tableTransitions, b, {.alpha = 0.8, .time = 120});
        } else {
            b->isVisible = false;
            b->alpha = 0;
        }
    }
    // A hidden button's pulse would move nothing the player sees: it ends, the mark stays.
    if (pulsing_ && !pulsing_->isVisible) {
        hintPulse_.end();
        pulsing_->xScale = pulsing_->yScale = 1;
        pulsing_ = nullptr;
    }
}

void TableView::slideToScreen(TableScreen target, const Continuation& onArrived) {
    sliding_ = true;
    const TableScreen from = shown_;
    shown_ = target;
    if (counterPanel_) counterPanel_->isVisible = target != TableScreen::dealer || challenge_;
    const double baseY = H_ - Global.bannerHeight;
    auto play = buttons_["play"];
    if (target == TableScreen::dealer) {
        work_.to(WorkList::tableTransitions, statusPanel_, {.alpha = 0, .time = 800});
        fade(play, 1, 1000);
    } else if (target == TableScreen::table) {
        statusPanel_->y = baseY;
        work_.to(WorkList::tableTransitions, statusPanel_, {.alpha = 1, .time = 600});
        fade(play, 0, 300);
    } else {
        statusPanel_->y = baseY - 150;
        work_.to(WorkList::tableTransitions, statusPanel_, {.alpha = 1, .time = 800});
        fade(play, 0, 300);
        GroupPtr deal = buttons_["deal"];
        deal->x = boxPlace(1).x + 190, deal->y = boxPlace(1).y;
    }
    (void)from;
    auto done = std::make_shared<Continuation>(std::move(onArrived));
    work_.to(WorkList::tableTransitions, strip_,
             {.y = stripY(target),
              .time = 800,
              .easing = easing::inOutExpo,
              .onComplete = [this, done](DisplayObject&) {
                  sliding_ = false;
                  Continuation run = std::move(*done);
                  run();
              }});
}

void TableView::showInsurance(const std::string& text) {
    // The marker comes in from beyond the right edge of the screen.
    const double place = INSURANCE_MARKER_X;
    markerMotion_.end();
    insuranceMarker_->isVisible = true;
    insuranceMarker_->rotation = 0;
    insuranceMarker_->x = display::screenBounds().xMax - statusPanel_->x + 40;
    markerMotion_.to(insuranceMarker_, {.x = place, .time = MARKER_SLIDE_MS});
    if (insuranceText_) {
        if (!text.empty()) insuranceText_->setText(text);
        insuranceText_->isVisible = true;
        insuranceText_->alpha = 0;
        work_.to(WorkList::tableTransitions, insuranceText_, {.alpha = 0.9, .time = 400});
    }
}

void TableView::hideInsuranceText() {
    if (insuranceText_) insuranceText_->isVisible = false;
    markerMotion_.end();
    insuranceMarker_->isVisible = false;
    insuranceMarker_->x = INSURANCE_MARKER_X;
}

void TableView::spinMarker() {
    insuranceMarker_->rotation = 0;
    markerMotion_.to(insuranceMarker_, {.rotation = 360,
                                        .time = MARKER_TURN_MS,
                                        .onComplete = [this](DisplayObject&) { spinMarker(); }});
}

void TableView::spinInsuranceMarker(bool on) {
    markerMotion_.end();
    insuranceMarker_->x = INSURANCE_MARKER_X;
    insuranceMarker_->rotation = 0;
    // A turn every 800 ms for as long as the won insurance lies on the table.
    if (on) spinMarker();
}

void TableView::animateBestBankroll() {
    starMotion_.end();
    star_->isVisible = true;
    star_->xScale = star_->yScale = 0.1;
    star_->alpha = 0;
    starMotion_.to(star_, {.xScale = 2, .yScale = 2, .alpha = 1, .time = 1000});
    starMotion_.to(star_, {.xScale = 0.0001,
                           .yScale = 0.0001,
                           .alpha = 0,
                           .time = 1500,
                           .delay = 1000,
                           .onComplete = [](DisplayObject& o) { o.isVisible = false; }});
}

void TableView::showAchievementPopup(const std::string& title,
                                     const std::vector<std::string>& lines) {
    const std::size_t n = std::min(lines.size(), popupLines_.size());
    popupTitle_->setText(title);
    double widest = popupTitle_->width;
    for (std::size_t i = 0; i < popupLines_.size(); ++i) {
        popupLines_[i]->setText(i < n ? lines[i] : "");
        if (i < n) widest = std::max(widest, popupLines_[i]->width);
    }
    popupPaper_->width = widest + POPUP_MARGIN;
    // The paper's lower edge shows below the top of the screen, 66 units for every line: the
    // title and the lines stand in that strip.
    const double shown = POPUP_LINE_ROOM * static_cast<double>(n);
    const double bottom = POPUP_PAPER_H / 2;
    // The paper's own lower border keeps the last line a little higher.
    const double pitch = (shown - 24) / (static_cast<double>(n) + 1);
    popupTitle_->y = bottom - shown + 2 + pitch / 2;
    for (std::size_t i = 0; i < n; ++i)
        popupLines_[i]->y = popupTitle_->y + pitch * static_cast<double>(i + 1);
    popup_->toFront();
    popupSlide_.end();
    popupSlide_.to(popup_, {.y = -Global.visakY - POPUP_PAPER_H / 2 + shown,
                            .time = POPUP_SLIDE_MS,
                            .easing = easing::inExpo});
}

void TableView::hideAchievementPopup(const Continuation& onGone) {
    auto done = std::make_shared<Continuation>(std::move(onGone));
    popupSlide_.end();
    popupSlide_.to(popup_, {.y = POPUP_HIDDEN_Y - Global.visakY,
                            .time = POPUP_SLIDE_MS,
                            .easing = easing::inExpo,
                            .onComplete = [done](DisplayObject&) {
                                Continuation run = std::move(*done);
                                if (run) run();
                            }});
}

void TableView::pulse(const GroupPtr& button) {
    hintPulse_.to(button, {.xScale = HINT_PULSE_SCALE,
                           .yScale = HINT_PULSE_SCALE,
                           .time = HINT_PULSE_MS,
                           .onComplete = [this, button](DisplayObject&) {
                               hintPulse_.to(button, {.xScale = 1,
                                                      .yScale = 1,
                                                      .time = HINT_PULSE_MS,
                                                      .onComplete = [this, button](DisplayObject&) {
                                                          pulse(button);
                                                      }});
                           }});
}

void TableView::tutorHintButton(int code) {
    const char* part = code == action::H   ? "hit"
                       : code == action::S ? "stand"
                       : code == action::P ? "split"
                       : code == action::D ? "double"
                                           : "surrender";
    // The latest hint pulses; an earlier one keeps its green face.
    hintPulse_.end();
    for (auto& [other, on] : hinted_) buttons_[other]->xScale = buttons_[other]->yScale = 1;
    GroupPtr b = buttons_[part];
    b->child(0)->setFillColor(0, 1, 0);
    hinted_[part] = 1;
    pulsing_ = b;
    pulse(b);
}

void TableView::resetButtonColor() {
    hintPulse_.end();
    pulsing_ = nullptr;
    const int felt = rule(CASINO_TABLE_COLOR);
    for (auto& [part, on] : hinted_) {
        GroupPtr b = buttons_[part];
        tint(*b->child(0), felt > 3 ? feltColour() : BUTTON_BEIGE);
        b->xScale = b->yScale = 1;
    }
    hinted_.clear();
}

namespace {
// The sign card lies turned: 140 wide; it keeps this far from the counts.
constexpr double SIGN_HALF_WIDTH = 70, SIGN_GAP = 12;
}  // namespace

void TableView::stopOwnMotions() {
    popupSlide_.end();
    markerMotion_.end();
    hintPulse_.end();
    starMotion_.end();
    floatMotion_.end();
}

void TableView::slideOutRefillPaper() {
    if (!paper_->isVisible) return;
    work_.to(WorkList::tableTransitions, paper_,
             {.y = paper_->y + PAPER_SLIDE, .time = PAPER_SLIDE_MS, .easing = easing::inOutExpo});
}

void TableView::printFall4(int signIndex) {
    if (signIndex < 1 || signIndex > 5) return;
    const double sh = Global.screenHeight > 0 ? Global.screenHeight : H_;
    GroupPtr sign = display::newGroup(strip_);
    sign->name = "game.signCard";
    auto cardImage = display::newImageRect(sign, ACH_CARD, 110, 140);
    cardImage->rotation = 90;
    GroupPtr letter = createBox({.text = strActionSign[signIndex],
                                 .width = 120,
                                 .height = 90,
                                 .fontSize = 70,
                                 .colour = RGBAction[signIndex]},
                                2);
    sign->insert(letter);
    letter->x = -60, letter->y = -45;
    sign->x = W_ / 2 - 296, sign->y = -sh / 2;
    // The card drops from the top edge and rises back to it: it keeps left of the counts' panel
    // beside the shoe, so it never passes over the counts.
    if (counterPanel_ && counterPanel_->isVisible) {
        const double panelLeft = counterPanel_->contentBounds().xMin;
        const double signRight = strip_->contentToLocal(panelLeft, 0).x - SIGN_GAP;
        sign->x = std::min(sign->x, signRight - SIGN_HALF_WIDTH);
    }
    sign->alpha = 0;
    work_.to(WorkList::hintTransitions, sign, {.y = -sh / 2 + 160, .alpha = 0.9, .time = 300});
    work_.to(WorkList::hintTransitions, sign,
             {.y = -Global.visakY - sh / 2 - 110,
              .alpha = 0,
              .time = 300,
              .delay = 2300,
              .onComplete = [](DisplayObject& o) { o.removeSelf(); }});
}

void TableView::addStrategyLight(bool right) {
    if (!strategyLights_) return;
    const double sw = Global.screenWidth > 0 ? Global.screenWidth : W_;
    // The newest light is leftmost; the oldest drop off the strip's right end.
    const std::vector<ObjectPtr> older = strategyLights_->children();
    for (const ObjectPtr& old : older) {
        old->x += 18;
        if (old->x > sw - 90 - lightsMargin_) old->removeSelf();
    }
    auto light = display::newImageRect(nullptr, "images/icons/light.png", 18, 18);
    strategyLights_->insert(0, light);
    light->name = "game.light";
    light->setFillColor(right ? 0 : 1, right ? 1 : 0, 0);
    light->alpha = 0.9;
    light->x = 0;
}

void TableView::printCountTrue(const std::string& text) {
    if (countTrueText_) countTrueText_->setText(text);
}

void TableView::printCountRun(int value) {
    if (countRunText_) countRunText_->setText(std::to_string(value));
}

}  // namespace bj
