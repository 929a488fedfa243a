/*
 * Registers the online scenes under their ids and provides the building blocks that their screens
 * share. These are text lines in the bitmap font with a plain fallback, a pulse, the alert for
 * failed requests, the fitting of the header title, and parts for the login screens. The helpers
 * hold no state of their own: what lasts longer than a call, such as a pulse or the step that
 * brings fields back, is kept in closures that refer weakly to the objects.
 */
#include "app/colors.h"
#include "app/names.h"
#include "app/records.h"
#include "app/scene_ids.h"
#include "app/texts.h"
#include "common/blocks.h"
#include "engine/display.h"
#include "engine/input.h"
#include "engine/native.h"
#include "engine/scene.h"
#include "engine/text.h"
#include "online/challenge_screens.h"
#include "online/login_screens.h"

namespace bj {

void registerOnlineScreens() {
    engine::scene::registerScene<LoginMenu>(SCENE_LOGIN_MENU);
    engine::scene::registerScene<LoginCustom>(SCENE_LOGIN_CUSTOM);
    engine::scene::registerScene<Login>(SCENE_LOGIN);
    engine::scene::registerScene<CreateAccount>(SCENE_CREATE_ACCOUNT);
    engine::scene::registerScene<ChooseCountry>(SCENE_CHOOSE_COUNTRY);
    engine::scene::registerScene<ChallengeMode>(SCENE_CHALLENGE_MODE);
    engine::scene::registerScene<DeclareWinner>(SCENE_DECLARE_WINNER);
    engine::scene::registerScene<OnlineMe>(SCENE_ONLINE_ME);
    engine::scene::registerScene<Leaderboard>(SCENE_LEADERBOARD);
    engine::scene::registerScene<LeaderboardCountry>(SCENE_LEADERBOARD_COUNTRY);
    engine::scene::registerScene<Top5Country>(SCENE_TOP5_COUNTRY);
}

// Callers get either a bitmap line or, when that cannot be made, a plain text, and so have to cast
// before using what only one of them offers. The plain text takes the scale through its font size:
// 0.9 gives 60 * 0.9 = 54.
engine::ObjectPtr charsetLine(const engine::GroupPtr& parent, const std::string& text, double x,
                              double y, double scale, const Rgb& colour, Align align) {
    engine::BitmapTextPtr line = engine::newBitmapText(parent, FONT2, text, x, y);
    if (!line) {
        engine::TextPtr plain =
            createText(parent, {.text = text, .size = 60 * scale, .x = x, .y = y, .align = align});
        plain->setFillColor(colour.r / 255.0, colour.g / 255.0, colour.b / 255.0);
        return plain;
    }
    line->xScale = line->yScale = scale;
    line->anchorX = align == Align::Left ? 0 : align == Align::Right ? 1 : 0.5;
    // The line was built before its scale and anchor were set, so it is laid out anew.
    line->relayout();
    line->setTint(colour.r / 255.0, colour.g / 255.0, colour.b / 255.0);
    return line;
}

void pulseScale(engine::Lifetime& life, const engine::ObjectPtr& object, double factor,
                engine::TimeMs period) {
    std::weak_ptr<engine::DisplayObject> held = object;
    // Taken once, when the pulse starts, so the size cannot drift; the object must have its final
    // scale by then. With a base of 0.5 and a factor of 1.2 the scale goes to 0.6, back to 0.5,
    // and so on.
    const double base = object->xScale;
    auto grown = std::make_shared<bool>(false);
    life.timer(
        period,
        [&life, held, base, factor, period, grown](const engine::TimerEvent& e) {
            auto o = held.lock();
            if (!o || o->isRemoved()) {
                // A row scrolled out of a list takes its pulse with it.
                engine::timer::cancel(engine::Timer{e.id});
                return;
            }
            *grown = !*grown;
            const double scale = base * (*grown ? factor : 1.0);
            // Each change ends 10 ms before the next tick, so two of them do not run into each
            // other; the period has to be longer than that.
            life.to(o, {.xScale = scale, .yScale = scale, .time = period - 10});
        },
        0);
}

// True means that the player has been told. False does not promise usable data: an "OK" and a text
// of no known form also end here, so the caller still has to check what its reader returns.
bool alertFailure(const ServerReply& reply) {
    if (reply.form == ReplyForm::TransportError) {
        engine::native::showAlert(ERROR, NETWORK_ERROR, {OK});
        return true;
    }
    if (reply.form == ReplyForm::ErrorCode) {
        engine::native::showAlert(ERROR + " (" + reply.code + ")", TRY_AGAIN, {OK});
        return true;
    }
    return false;
}

// Either argument may be null. The title is only ever narrowed, never widened: with a content
// width of 960 the room is 720, and a title 900 wide gets the scale 0.8.
void onlineHeader(const engine::ImagePtr& bar, const engine::TextPtr& title) {
    if (bar) bar->setFillColor(0, 60 / 255.0, 0);
    if (!title) return;
    const double room = engine::display::contentWidth() - 240;
    if (title->width * title->xScale > room) title->xScale = room / title->width;
}

// Reads back what charsetLine() made, whichever of the two kinds it was. Other objects and null
// give an empty text.
std::string charsetLineText(const engine::ObjectPtr& line) {
    if (auto bitmap = std::dynamic_pointer_cast<engine::BitmapText>(line)) return bitmap->text();
    if (auto plain = std::dynamic_pointer_cast<engine::Text>(line)) return plain->text();
    return "";
}

namespace login_screen {

namespace {
constexpr double MARGIN = 20;
}

void bottomLine(const engine::GroupPtr& view, const std::string& text) {
    engine::TextPtr line =
        createText(view, {.text = text,
                          .size = 30,
                          .x = engine::display::contentCenterX(),
                          .y = engine::display::contentHeight() + Global.visakY - 25});
    // A narrow screen squeezes the line rather than cutting its ends.
    const double room = engine::display::contentWidth() - 2 * MARGIN;
    // The line is centred, so the 20 units of margin are kept at both ends.
    if (line->width * line->xScale > room) line->xScale = room / line->width;
}

engine::GroupPtr roundButton(const engine::GroupPtr& view, const std::string& name,
                             const std::string& text, const std::string& image,
                             std::function<void()> onRelease, double rotation) {
    // The angle goes to the image and the caption separately, while the group itself stays
    // unturned.
    engine::GroupPtr button = createButton({.text = text,
                                            .width = 400,
                                            .height = 100,
                                            .fontSize = 60,
                                            .image = image,
                                            .alpha = 0.7,
                                            .imageRotation = rotation,
                                            .textRotation = rotation});
    button->name = name;
    view->insert(button);
    makePressable(button, std::move(onRelease), {.raise = true});
    return button;
}

void hideFields(const std::vector<engine::TextFieldPtr>& fields) {
    for (const engine::TextFieldPtr& field : fields) field->isVisible = false;
}

// Undoes hideFields() when called later. The fields are held weakly, so the returned function
// neither keeps those of a closed screen alive nor touches removed ones.
std::function<void()> fieldsBack(const std::vector<engine::TextFieldPtr>& fields) {
    std::vector<std::weak_ptr<engine::TextField>> held(fields.begin(), fields.end());
    return [held] {
        for (const auto& weak : held)
            if (auto field = weak.lock(); field && !field->isRemoved()) field->isVisible = true;
    };
}

void closeKeyboard() {
    // Without a focused field there is nothing to close.
    if (engine::TextField* field = engine::TextField::focused()) field->blur();
}

}  // namespace login_screen
}  // namespace bj
