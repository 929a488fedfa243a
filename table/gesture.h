#pragma once
// The stroke recogniser: one touch stroke (finger down, moved, up) becomes one of five signs.
// The stroke's points, thinned to at least `tolerance` apart, become a string of compass
// direction codes, which is matched against a fixed table of patterns by an edit-like distance;
// the nearest pattern (the earlier one on a tie) gives the sign. It knows nothing of blackjack:
// it sees every stroke that reaches the runtime-wide touch listeners and keeps the last result
// for the table's own stroke listener, added later, to read at the same touch's end.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/events.h"
#include "engine/geometry.h"

namespace bj {

enum class GestureSign { Right, Left, Down, Up, Swing };
// "Right", "Left", "Down", "Up", "Swing".
const char* gestureSignName(GestureSign sign);

// The direction of a segment with y growing downward: 0 right, 1 down-right, 2 down,
// 3 down-left, 4 left, 5 up-left, 6 up, 7 up-right; none in the thin slivers between sectors.
std::optional<int> directionCode(double dx, double dy);

// The distance of a code string from a pattern (one or more codes). Rows of the table share
// their end cells, which makes a zigzag that returns to a pattern's direction close to it
// ("040" is at 0 from "0").
int codeDistance(std::string_view codes, std::string_view pattern);

struct GesturePattern {
    const char* codes;
    GestureSign sign;
};
inline constexpr int GESTURE_PATTERNS = 26;
extern const std::array<GesturePattern, GESTURE_PATTERNS> gestures;

// The sign of a code string: the nearest pattern, ties to the earlier one.
GestureSign signOfCodes(std::string_view codes);

class LibGesture {
public:
    double tolerance = 20;
    int minimumLinePoints = 3;
    std::optional<GestureSign> defaultGesture;

    // The touch listener: began and moved record their position; ended and cancelled finish
    // the stroke (their own position is not recorded).
    void Start(engine::TouchPhase phase, engine::Point at);
    // Keeps the points far enough apart and appends their direction codes to anglesMap.
    void LowPointsToMatch(const std::vector<engine::Point>& points, double tolerance);
    // The last finished stroke's sign; none before the first stroke ends and when it got none.
    std::optional<GestureSign> GestureResult() const { return finalResult_; }

    // The codes of anglesMap as digits.
    std::string codeString() const;
    const std::vector<engine::Point>& linePoints() const { return linePoints_; }

    // Registers Start as a runtime-wide touch listener; called once, when the table module is
    // first loaded, so it comes before the table's own. It never takes the touch.
    void attach();

private:
    void finish();
    std::vector<engine::Point> linePoints_;
    std::vector<int> anglesMap_;
    std::optional<GestureSign> finalResult_;
};

// The one recogniser of the run.
extern LibGesture lib_gesture;

}  // namespace bj
