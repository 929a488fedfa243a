#pragma once
// What the player was shown, read off the display: the texts of an object, the native alerts in
// the order they came (each closed as it is read), the message box.
#include <ostream>
#include <string>
#include <vector>

#include "engine/display_object.h"
#include "support/harness.h"

namespace bj::test {

struct Shown {
    std::string title, text;
    friend bool operator==(const Shown&, const Shown&) = default;
    friend void PrintTo(const Shown& s, std::ostream* os) { *os << s.title << " / " << s.text; }
};

// Every text under object, in drawing order.
std::vector<std::string> textsIn(const engine::ObjectPtr& object);
// The alerts up so far, in order; each is closed as it is read, without its handler.
std::vector<Shown> takeAlerts(harness::Harness& h);
// The message box if one is up, closed as it is read.
std::vector<Shown> takeMessage(harness::Harness& h);

}  // namespace bj::test
