/*
 * Draws the player's own online profile and runs the actions offered on it. build() only sets up
 * the header, puts up the loading overlay and posts the rating request; the rest is drawn in
 * replied(), for a failed answer too, which then has empty rating lines. The buttons made there
 * lead to brag(), which shares a capture of the screen, and to collectPromo(), which credits the
 * amount that replied() left in promo_. That amount is shared by pointer, because its request may
 * be answered after the screen has gone.
 */
#include <ctime>

#include "app/colors.h"
#include "app/device.h"
#include "app/image_paths.h"
#include "app/records.h"
#include "app/scene_ids.h"
#include "app/setting_ids.h"
#include "app/texts.h"
#include "common/blocks.h"
#include "common/msg_box.h"
#include "common/overlays.h"
#include "common/sharing.h"
#include "common/sound.h"
#include "common/utils.h"
#include "engine/display.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/native.h"
#include "engine/network.h"
#include "engine/text.h"
#include "online/challenge_screens.h"
#include "online/online_rows.h"
#include "store/stored_tables.h"

namespace bj {

namespace {

// brag() writes the capture under this name in the temporary folder and hands the same bare name
// to the sharing calls, so both have to use this constant.
const std::string PROFILE_CAPTURE = "me.jpg";
const Rgb GOLD{255, 204, 51};
// The promo button's caption runs along its 300 units with a margin at each end.
constexpr double PROMO_CAPTION_WIDTH = 270;

// The date in the device's own time zone as year, month and day with leading zeros; its ten
// characters and the terminator fit the 16 bytes.
std::string today() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

}  // namespace

OnlineMe::OnlineMe()
    : Screen({.title = VKTR,
              .help = HelpLink{.page = "me" + htmlt, .title = LBL_ME, .webPage = "me_mac"},
              .backdrop = Backdrop::Tiles}) {}

// The overlay goes up before the request is made, because replied() starts by taking it down.
void OnlineMe::build() {
    onlineHeader(headerBar, titleText);
    showLoading(CONNECTING, nullptr, true);
    life().request(
        postToServer(wire::Elo{.id = me.id}, [this](const ServerReply& reply) { replied(reply); }));
}

// Takes the overlay down when the player goes before the answer has come. On the usual path
// replied() has done so already, and this is a second call.
void OnlineMe::leaving() { removeLoading(); }

// Back leads to the place named by Global.actionAfterLogin, not to whichever scene was shown
// before. The value is only read here, and one without a case of its own ends in the main menu.
void OnlineMe::onBack() {
    switch (Global.actionAfterLogin) {
        case AFTER_LOGIN_CHALLENGE:
            moveTo({SCENE_CHALLENGE_MODE, ANIM_FADE, 300});
            break;
        case AFTER_LOGIN_BANKROLL_BOARD:
            openLeaderboard(BOARD_BANKROLL, statistics[STATISTICS_HIGHEST_BANKROLL].value);
            break;
        case AFTER_LOGIN_ACHIEVEMENT_BOARD:
            openLeaderboard(BOARD_ACHIEVEMENTS);
            break;
        case AFTER_LOGIN_CHALLENGE_BOARD:
            openLeaderboard(BOARD_CHALLENGE);
            break;
        default:
            moveTo({SCENE_MAIN_MENU, ANIM_FADE, 300});
    }
}

// An answer that is neither a transport error nor an error code, yet cannot be read as a rating,
// raises no alert; it leaves row empty just as a failure does.
void OnlineMe::replied(const ServerReply& reply) {
    removeLoading();
    const double cx = engine::display::contentCenterX();
    const double cy = engine::display::contentCenterY();
    const double width = engine::display::contentWidth();
    // Things near an edge are placed by the screen and not by the content area: the left edge lies
    // at -visakX, the right one at width + visakX, and the bottom visakY below the content.
    const double bottom = engine::display::contentHeight() + Global.visakY;

    std::optional<EloRow> row;
    if (!alertFailure(reply)) row = readEloReply(reply);

    engine::TextPtr name = createText(
        view(), {.text = serverName(me.username), .size = 80, .font = FONT5, .x = cx, .y = cy});
    name->name = nameOf("name");
    // charsetLine() falls back to plain text when it gets no bitmap line; the cast lets such a
    // line stand still.
    auto pulse = [](const engine::ObjectPtr& o) {
        if (auto bitmap = std::dynamic_pointer_cast<engine::BitmapText>(o))
            bitmap->wobble({.period = 700, .scale = 0.03, .rotation = 0.5, .shift = 0.5});
    };
    std::string classText, eloText, recordText;
    if (row) {
        classText = eloClass(row->ELO);
        eloText = CAPTION_ELO + row->eloText;
        recordText = LBL_WIN + numberString(row->wins) + LBL_LOSS + numberString(row->losses) +
                     LBL_TIE + numberString(row->ties) + LBL_DISC + numberString(row->disconnects);
        // Written only for a positive amount, so a failed reply leaves the shared amount as it
        // was.
        if (row->promoCoins > 0) *promo_ = row->promoCoins;
    }
    engine::ObjectPtr title = charsetLine(view(), classText, cx, 170, 0.9, GOLD);
    title->name = nameOf("class");
    pulse(title);
    engine::ObjectPtr elo = charsetLine(view(), eloText, cx, cy + 90, 0.8, {255, 255, 255});
    elo->name = nameOf("elo");
    pulse(elo);
    engine::ObjectPtr record = charsetLine(view(), recordText, cx, cy + 160, 0.55, {255, 255, 255});
    record->name = nameOf("record");
    pulse(record);

    const int countryId = knownCountry(me.country);
    engine::ImagePtr flag = engine::display::newImageRect(
        view(), FLAGS + std::to_string(countryId) + FLAG_SUFFIX, 160, 100);
    flag->x = width + Global.visakX - 170, flag->y = 190;
    flag->name = nameOf("flag");
    // The flag and the hint below it share this action. The network is tested at the press, as it
    // may have gone since the screen was drawn.
    auto chooseCountry = [this] {
        if (!engine::isNetworkOn()) {
            msgBox(ERROR, NO_NET + "?", OK);
            return;
        }
        moveTo({SCENE_CHOOSE_COUNTRY, ANIM_FADE, 250});
    };
    makePressable(flag, chooseCountry);
    if (countryId == COUNTRY_UNKNOWN) {
        engine::TextPtr hint = createText(
            view(), {.text = TAP_TO_CHOOSE_COUNTRY, .size = 36, .x = flag->x, .y = flag->y + 75});
        // Kept clear of the screen's right edge.
        const double room = 2 * (width + Global.visakX - flag->x) - 20;
        // The flag stands 170 units from the edge, so room is 2 * 170 - 20 = 320. A hint 400 wide
        // is squeezed to 320 / 400 = 0.8 of its width, and its height stays.
        if (hint->width * hint->xScale > room) hint->xScale = room / hint->width;
        hint->name = nameOf("chooseCountry");
        makePressable(hint, chooseCountry);
    }

    // After a custom login, or with an id that plainSocialId() turns down, not even the frame is
    // drawn.
    if (me.loginMethod != LOGIN_METHOD_CUSTOM) {
        if (std::optional<std::string> id = plainSocialId(me.fbID)) {
            const double px = -Global.visakX + 110, py = 190;
            engine::ImagePtr frame = engine::display::newImageRect(view(), PICTURE_FRAME, 135, 135);
            frame->x = px, frame->y = py;
            // The frame shows at once and the picture is added when the download ends. By then
            // replied() has returned, so the position is captured by value. After a failure the
            // path is empty and the frame stays bare.
            life().request(
                fetchProfilePicture(*id, "picFB", [this, px, py](const std::string& path) {
                    if (path.empty()) return;
                    engine::ImagePtr picture = profilePicture(view(), path, 110);
                    picture->x = px, picture->y = py;
                    picture->name = nameOf("picture");
                }));
        }
    }

    // x is the button's left edge: at 320 from the right edge or 20 from the left one, a button
    // 300 wide leaves 20 units free. The lambda itself is used only within replied() and may
    // capture by reference; the press handler outlives it and copies what it needs.
    auto postButton = [&](const std::string& part, const std::string& text, double x,
                          bool twitter) {
        engine::GroupPtr button = createButton(
            {.text = text, .width = 300, .height = 80, .fontSize = 50, .image = HALF_ROUND_BUTTON});
        button->name = nameOf(part);
        button->x = x, button->y = bottom - 100;
        view()->insert(button);
        makePressable(button, [this, twitter] {
            if (!engine::isNetworkOn()) {
                msgBox(ERROR, NO_NET + "?", OK);
                return;
            }
            brag(twitter);
        });
        // Remembered so that brag() can keep the posting buttons out of the capture.
        bragHidden_.push_back(button);
    };
    if (!NoFacebook) postButton("facebook", POST_TO_FACEBOOK, width + Global.visakX - 320, false);
    if (!device.isAndroid && !NoTwitter)
        postButton("twitter", POST_TO_TWITTER, -Global.visakX + 20, true);

    engine::TextPtr date =
        createText(view(), {.text = today(), .size = 55, .font = FONT5, .x = cx, .y = bottom - 40});
    date->setFillColor(1, 215 / 255.0, 0);
    date->alpha = 0.8;
    date->name = nameOf("date");

    if (*promo_ > 0) {
        // Upright along the left edge, turned a quarter about its middle.
        promoButton_ = createButtonG({.text = GET_PROMO_COINS,
                                      .width = 300,
                                      .height = 80,
                                      .fontSize = 45,
                                      .image = HALF_ROUND_BUTTON},
                                     90);
        // The children are moved onto the group's origin, so that the position set below is the
        // button's middle. A caption 300 wide is scaled by 270 / 300 = 0.9 in both directions.
        for (const engine::ObjectPtr& c : promoButton_->children()) {
            c->x = c->y = 0;
            // The caption keeps within the button where the font runs wider than it.
            if (std::dynamic_pointer_cast<engine::Text>(c) && c->width > PROMO_CAPTION_WIDTH)
                c->xScale = c->yScale = PROMO_CAPTION_WIDTH / c->width;
        }
        promoButton_->name = nameOf("promo");
        promoButton_->x = -Global.visakX + 50, promoButton_->y = cy;
        view()->insert(promoButton_);
        makePressable(promoButton_, [this] {
            if (!engine::isNetworkOn()) {
                msgBox(ERROR, NO_NET + "?", OK);
                return;
            }
            collectPromo();
        });
    }
    // The back button was there before all this was drawn, so it is raised above it again.
    if (backButton) backButton->toFront();
}

void OnlineMe::brag(bool twitter) {
    // A copy of the list goes into the delayed step, which can then show the buttons again without
    // using the screen object.
    std::vector<engine::ObjectPtr> hidden = bragHidden_;
    hidden.push_back(backButton);
    hidden.push_back(infoButton);
    for (const engine::ObjectPtr& o : hidden)
        if (o) o->isVisible = false;
    playSound(Sound.sndCamera);
    showLoading(CAPTURING);
    // The overlay is hidden before the capture so that it is not in the picture, and removed after
    // it. The buttons come back last, once the sharing call has been made.
    after(500, [hidden, twitter] {
        hideLoading();
        if (auto path = engine::pathFor(engine::Folder::Temporary, PROFILE_CAPTURE))
            engine::display::captureScreen(*path);
        removeLoading();
        if (twitter) {
            twitterShow(PROFILE_CAPTURE, VKTR + ELO_TWEET);
        } else {
            postPicture(PROFILE_CAPTURE, SCREENSHOT_POST_COINS);
        }
        for (const engine::ObjectPtr& o : hidden)
            if (o) o->isVisible = true;
    });
}

void OnlineMe::collectPromo() {
    // Not the screen's request: the server's "OK" means the coins are the player's, so they are
    // credited whatever screen is shown by then. Only the button's hiding ends with the screen.
    std::shared_ptr<double> promo = promo_;
    // The weak pointer keeps a pending request from holding on to the button, and hiding a button
    // that is gone does nothing.
    auto hideButton = life().guard([button = std::weak_ptr<engine::Group>(promoButton_)] {
        if (auto b = button.lock()) b->isVisible = false;
    });
    postToServer(
        wire::UpdateCoins{.playerID = me.id}, [promo, hideButton](const ServerReply& reply) {
            // After a transport error, or an answer other than "OK", the amount stays in promo and
            // the button stays visible, so the player can press again.
            if (reply.form == ReplyForm::TransportError) {
                alert(ERROR, NETWORK_ERROR);
            } else if (reply.form != ReplyForm::Ok) {
                alert(ERROR, serverText(reply.text));
            } else if (*promo > 0) {
                // A second press's "OK" finds the amount collected already and adds
                // nothing.
                const double amount = *promo;
                *promo = 0;
                info[INFO_COINS] += amount;
                updateInfo();
                hideButton();
                alert(PROMO_CONGRATULATIONS, "You got " + numberString(amount) + " coins.");
            }
        });
}

}  // namespace bj
