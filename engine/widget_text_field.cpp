// One-line text fields: SDL's text input reaches the focused field; Return or a touch anywhere
// outside the field ends the input.
#include <SDL.h>

#include "engine/input.h"
#include "engine/runtime.h"
#include "engine/utf8.h"
#include "engine/widget.h"
#include "engine/widget_kit.h"

namespace engine {

using namespace widget_kit;

namespace {

// Edits one line of text in whichever field has the focus, held in a single pointer that all
// fields share. One raw SDL listener passes typed text, Backspace and Return to that field, and a
// touch watcher blurs it when a touch begins outside. text_ holds the real text, and refresh()
// derives the label from it, with mask and cursor. Added text passes filtered() first. The first
// field installs the two listeners and the last one removed takes them away.
TextField* focusedField = nullptr;
ListenerId rawListener = 0, blurListener = 0;
int liveFields = 0;  // the text input listeners last while a field exists

void installTextInput() {
    // Counted before the early return, because markRemoved() counts down once for each field.
    ++liveFields;
    if (rawListener) return;
    rawListener = input::addRawEventListener([](const SDL_Event& e) {
        TextField* f = focusedField;
        if (!f) return false;
        // The field's callbacks may remove it while the event is being handled.
        auto keep = hold(f);
        if (e.type == SDL_TEXTINPUT) {
            f->typeText(e.text.text);
            return true;
        }
        if (e.type == SDL_KEYDOWN) {
            SDL_Keycode k = e.key.keysym.sym;
            if (k == SDLK_BACKSPACE) {
                f->backspace();
                return true;
            }
            if (k == SDLK_RETURN || k == SDLK_KP_ENTER) {
                f->submit();
                return true;
            }
        }
        return false;
    });
    // Every touch is watched, also one that a button, a scroll view or the backdrop takes.
    blurListener = input::addTouchWatcher([](const TouchEvent& e) {
        if (e.phase != TouchPhase::Began || !focusedField) return;
        Bounds b = focusedField->contentBounds();
        bool inside = e.x >= b.xMin && e.x <= b.xMax && e.y >= b.yMin && e.y <= b.yMax;
        if (!inside) hold(focusedField)->blur();
    });
}

}  // namespace

namespace widget_kit {

void forgetTextInput() {
    focusedField = nullptr;
    if (rawListener) runtime::removeListener(rawListener);
    if (blurListener) runtime::removeListener(blurListener);
    // Cleared ids let the next field install the listeners again.
    rawListener = blurListener = 0;
    liveFields = 0;
}

}  // namespace widget_kit

void TextField::build(const TextFieldOptions& o) {
    opts_ = o;
    x = o.x, y = o.y;
    double u = unit();
    width = o.width;
    height = o.height.value_or(partHeight(*theme_, "input", u));
    GroupPtr self = asGroup(ptr());
    nineSlice(self, *theme_, "input", width, height, u);
    double fontSize = o.fontSize > 0 ? o.fontSize : theme_->def.widgetFontSize * u;
    label_ = makeText(self, *theme_, "", fontSize, o.textColor.value_or(theme_->darkText));
    label_->anchorX = 0, label_->x = theme_->metrics.fieldPadding * u, label_->y = height / 2;
    // A maximum length of 0 means no limit.
    text_ = filtered(o.text, o.maxLength ? o.maxLength : std::string::npos);
    lastNonEmpty_ = text_;
    refresh();
    installTextInput();
    onTouch = [this](const TouchEvent& e) {
        if (!enabled_ || !isVisible) return false;
        if (e.phase == TouchPhase::Began) {
            auto keep = hold(this);
            playSound(opts_.tapSound);
            focus();
        }
        return true;
    };
}

// Keeps allowed characters until room is used up, counting characters and not bytes. Refused ones
// take no room: with room for 3 and the default rule, a, tab, b, c, d gives "abc".
std::string TextField::filtered(const std::string& text, std::size_t room) const {
    std::string out;
    std::size_t n = 0;
    for (char32_t c : utf8::decode(text)) {
        if (n >= room) break;
        bool ok = opts_.allowChar ? opts_.allowChar(c) : (c >= 0x20 && c != 0x7F);
        if (!ok) continue;
        utf8::append(out, c);
        ++n;
    }
    return out;
}

// Applies the same filter as typing but does not call onChange. An empty text is accepted and
// leaves lastNonEmpty_ alone.
void TextField::setText(const std::string& t) {
    text_ = filtered(t, opts_.maxLength ? opts_.maxLength : std::string::npos);
    if (!text_.empty()) lastNonEmpty_ = text_;
    refresh();
}

void TextField::refresh() {
    std::string shown = text_;
    // One star for each character: an accented letter of two bytes still shows one.
    if (opts_.masked) shown = std::string(utf8::length(text_), '*');
    if (isFocused()) shown += theme_->def.textCursor;
    label_->setText(shown);
    double pad = theme_->metrics.fieldPadding * unit();
    double room = width - 2 * pad;
    // The end of a long text stays in sight.
    label_->xScale = 1;
    label_->anchorX = 0;
    label_->x = pad;
    // Anchored at its right edge, a text that is too wide runs out at the left. In a field 200
    // wide with padding 10, the text ends at 190.
    if (label_->width > room) {
        label_->anchorX = 1;
        label_->x = width - pad;
    }
}

void TextField::typeText(const std::string& utf8) {
    std::size_t have = utf8::length(text_);
    // With a maximum of 10 and 8 characters present, 2 more fit. The comparison keeps the unsigned
    // subtraction from wrapping round to a huge number.
    std::size_t room =
        opts_.maxLength ? (opts_.maxLength > have ? opts_.maxLength - have : 0) : std::string::npos;
    std::string add = filtered(utf8, room);
    if (add.empty()) return;
    text_ += add;
    lastNonEmpty_ = text_;
    playSound(widget_sound::TYPE);
    refresh();
    if (opts_.onChange) opts_.onChange(*this);
}

void TextField::backspace() {
    // Decoded first so that a whole character goes, not one byte of it.
    std::u32string u = utf8::decode(text_);
    if (u.empty()) return;
    u.pop_back();
    text_ = utf8::encode(u);
    // Deleting "abc" key by key leaves "a" here, the text that blur() can bring back.
    if (!text_.empty()) lastNonEmpty_ = text_;
    playSound(widget_sound::TYPE);
    refresh();
    if (opts_.onChange) opts_.onChange(*this);
}

void TextField::submit() {
    // A handler replaces the blur, so the field keeps the focus unless the handler takes it away.
    if (opts_.onSubmit) {
        opts_.onSubmit(*this);
    } else {
        blur();
    }
}

void TextField::focus() {
    if (focusedField == this) return;
    // The old field must go first: its blur() stops SDL's text input, which is then started for
    // this one.
    if (focusedField) hold(focusedField)->blur();
    focusedField = this;
    SDL_StartTextInput();
    refresh();
    if (opts_.onFocus) opts_.onFocus(*this);
}

void TextField::blur() {
    if (focusedField != this) return;
    // Cleared before the callbacks, so a blur() called from one of them returns at once, and
    // refresh() leaves out the cursor.
    focusedField = nullptr;
    SDL_StopTextInput();
    // A field that may not be empty gets its last text back, and onChange hears of it before
    // onBlur.
    if (!opts_.allowEmpty && text_.empty() && !lastNonEmpty_.empty()) {
        text_ = lastNonEmpty_;
        if (opts_.onChange) opts_.onChange(*this);
    }
    refresh();
    if (opts_.onBlur) opts_.onBlur(*this);
}

bool TextField::isFocused() const { return focusedField == this; }

TextField* TextField::focused() { return focusedField; }

void TextField::markRemoved() {
    if (focusedField == this) {
        focusedField = nullptr;
        SDL_StopTextInput();
    }
    // Checked before the base class marks the removal, so a second call does not count the field
    // twice.
    if (!isRemoved() && --liveFields == 0) forgetTextInput();
    Widget::markRemoved();
}

namespace widget {

TextFieldPtr newTextField(const GroupPtr& parent, const TextFieldOptions& o) {
    return makeBuilt<TextField>(parent, o);
}

}  // namespace widget
}  // namespace engine
