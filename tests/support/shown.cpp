/*
 * Reads displayed texts back as title and message pairs. A depth-first walk gathers the texts
 * under a window, and the first two become the pair. Both take functions copy that pair out before
 * they close the window, then let the harness run on before they look again or return.
 */
#include "support/shown.h"

#include "app/names.h"
#include "common/msg_box.h"
#include "engine/native.h"
#include "engine/text.h"

namespace bj::test {
namespace {

// An object's own text goes in before its children's, and a null object adds nothing.
void collect(const engine::ObjectPtr& object, std::vector<std::string>& into) {
    if (auto text = std::dynamic_pointer_cast<engine::Text>(object)) into.push_back(text->text());
    if (auto group = std::dynamic_pointer_cast<engine::Group>(object))
        for (const auto& child : group->children()) collect(child, into);
}

// A window's caption comes first, then its message.
Shown captionAndText(const engine::ObjectPtr& window) {
    std::vector<std::string> texts = textsIn(window);
    return {texts.size() > 0 ? texts[0] : "", texts.size() > 1 ? texts[1] : ""};
}

}  // namespace

std::vector<std::string> textsIn(const engine::ObjectPtr& object) {
    std::vector<std::string> texts;
    collect(object, texts);
    return texts;
}

std::vector<Shown> takeAlerts(harness::Harness& h) {
    std::vector<Shown> out;
    // The loop ends only when no alert is found, so each pass must close the one it read.
    while (engine::ObjectPtr window = h.find(engine::native::ALERT_NAME)) {
        out.push_back(captionAndText(window));
        engine::native::cancelAlert();
        h.settle();
    }
    return out;
}

std::vector<Shown> takeMessage(harness::Harness& h) {
    engine::ObjectPtr box = h.find(MSGBOX);
    if (!box) return {};
    Shown shown = captionAndText(box);
    closeConfirm();
    h.advance(600);
    return {shown};
}

}  // namespace bj::test
