// The stroke recogniser: points in, sign out.

#include "table/gesture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/input.h"
#include "support/harness.h"

using namespace bj;
using engine::Point;
using engine::TouchPhase;

namespace {

std::string nameOf(std::optional<GestureSign> sign) {
    return sign ? gestureSignName(*sign) : "none";
}

// A stroke through the points, as the touch listener receives it.
std::optional<GestureSign> stroke(LibGesture& g, const std::vector<Point>& points) {
    for (std::size_t i = 0; i < points.size(); ++i)
        g.Start(i == 0 ? TouchPhase::Began : TouchPhase::Moved, points[i]);
    g.Start(TouchPhase::Ended, points.empty() ? Point{} : points.back());
    return g.GestureResult();
}

// A straight stroke of `length` units at `degrees` (clockwise from right, y down), a point
// every `step` units.
std::vector<Point> line(double degrees, double length = 200, double step = 5) {
    const double r = degrees * std::numbers::pi / 180;
    std::vector<Point> points;
    for (double d = 0; d <= length; d += step)
        points.push_back({300 + d * std::cos(r), 300 + d * std::sin(r)});
    return points;
}

// The codes a stroke leaves before it is classified.
std::string codesOf(const std::vector<Point>& points) {
    LibGesture g;
    g.LowPointsToMatch(points, 20);
    return g.codeString();
}

TEST(Gesture, CodeStringsGiveTheirSigns) {
    struct Case {
        const char* codes;
        const char* sign;
    };
    const Case cases[] = {
        {"0", "Right"},   {"4", "Left"},    {"2", "Down"},    {"6", "Up"},      {"04", "Swing"},
        {"40", "Swing"},  {"034", "Swing"}, {"430", "Swing"}, {"24", "Left"},   {"42", "Left"},
        {"404", "Left"},  {"424", "Left"},  {"434", "Left"},  {"464", "Left"},  {"040", "Right"},
        {"010", "Right"}, {"070", "Right"}, {"046", "Right"}, {"640", "Right"}, {"212", "Down"},
        {"242", "Down"},  {"262", "Down"},  {"21", "Down"},   {"23", "Down"},   {"1", "Right"},
        {"3", "Right"},   {"07", "Right"},  {"60", "Right"},  {"626", "Up"},    {"76", "Up"},
        {"67", "Up"},     {"56", "Up"},     {"65", "Up"},     {"", "Right"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(gestureSignName(signOfCodes(c.codes)), c.sign) << "codes '" << c.codes << "'";
    // Every pattern is its own nearest unless an earlier one ties with it.
    for (const GesturePattern& p : gestures) EXPECT_EQ(codeDistance(p.codes, p.codes), 0);
}

TEST(Gesture, DistanceSharesRowEnds) {
    EXPECT_EQ(codeDistance("040", "0"), 0);  // the usual edit distance would be 2
    EXPECT_EQ(codeDistance("", "0"), 1);
    EXPECT_EQ(codeDistance("", "03454"), 5);
    EXPECT_EQ(codeDistance("4", "0"), 1);
    EXPECT_EQ(codeDistance("04", "04"), 0);
}

TEST(Gesture, StraightStrokesInTheFourDirections) {
    struct Case {
        double degrees;
        const char* codes;
        const char* sign;
    };
    const Case cases[] = {
        {0, "0", "Right"}, {180, "4", "Left"}, {90, "2", "Down"}, {-90, "6", "Up"}};
    for (const Case& c : cases) {
        EXPECT_EQ(codesOf(line(c.degrees)), c.codes) << c.degrees;
        LibGesture g;
        EXPECT_EQ(nameOf(stroke(g, line(c.degrees))), c.sign) << c.degrees;
    }
}

TEST(Gesture, EveryDirectionSector) {
    struct Case {
        double degrees;
        int code;  // -1: a sliver between sectors
    };
    const Case cases[] = {
        {0, 0},     {-21.5, 0},  {22.5, 0},  {23.5, -1},  {24.5, 1},   {45, 1},      {58.5, 1},
        {59.5, -1}, {60.5, 2},   {90, 2},    {104.5, 2},  {105.5, -1}, {106.5, 3},   {135, 3},
        {149.5, 3}, {150.5, -1}, {151.5, 4}, {180, 4},    {-164.5, 4}, {-163.5, -1}, {-162.5, 5},
        {-135, 5},  {-119.5, 5}, {-119, 6},  {-105, 6},   {-91, 6},    {-90, 6},     {-61, 6},
        {-60, 7},   {-45, 7},    {-23.5, 7}, {-22.5, -1},
    };
    for (const Case& c : cases) {
        const double r = c.degrees * std::numbers::pi / 180;
        std::optional<int> code = directionCode(100 * std::cos(r), 100 * std::sin(r));
        EXPECT_EQ(code.value_or(-1), c.code) << c.degrees << " degrees";
    }
    // The exact axes and diagonals, from whole-number steps.
    EXPECT_EQ(directionCode(1, 0), 0);
    EXPECT_EQ(directionCode(1, 1), 1);
    EXPECT_EQ(directionCode(0, 1), 2);
    EXPECT_EQ(directionCode(-1, 1), 3);
    EXPECT_EQ(directionCode(-1, 0), 4);
    EXPECT_EQ(directionCode(-1, -1), 5);
    EXPECT_EQ(directionCode(0, -1), 6);
    EXPECT_EQ(directionCode(1, -1), 7);
}

// Up and up to 29 degrees to the left of it is still "Up", not an empty code string that
// reads as "Right".
TEST(Gesture, UpLeftOfStraightUpIsUp) {
    for (double degrees : {-91.0, -100.0, -110.0, -118.0}) {
        EXPECT_EQ(codesOf(line(degrees)), "6") << degrees;
        LibGesture g;
        EXPECT_EQ(nameOf(stroke(g, line(degrees))), "Up") << degrees;
    }
}

TEST(Gesture, StrokesTooShortToCount) {
    LibGesture g;
    EXPECT_EQ(nameOf(g.GestureResult()), "none");  // before any stroke
    // Began and one move: two recorded points, no sign.
    EXPECT_EQ(nameOf(stroke(g, {{0, 0}, {200, 0}})), "none");
    // Three points, but only two far enough apart: no codes, and the empty string is nearest
    // to "Right" first.
    EXPECT_EQ(nameOf(stroke(g, {{0, 0}, {5, 0}, {10, 0}})), "Right");
    EXPECT_EQ(nameOf(stroke(g, {{0, 0}, {0, 5}, {0, 200}})), "Right");
    // A single began point.
    EXPECT_EQ(nameOf(stroke(g, {{0, 0}})), "none");
    // Each stroke starts afresh.
    EXPECT_EQ(nameOf(stroke(g, line(90))), "Down");
    EXPECT_TRUE(g.linePoints().empty());
}

TEST(Gesture, PointsKeptAtTheTolerance) {
    // Right 20, then down 20, then a last step of 1: the second point is kept at exactly 20.
    EXPECT_EQ(codesOf({{0, 0}, {20, 0}, {20, 20}, {20, 21}}), "02");
    // At 19.9 it is skipped and only two points are kept: no codes at all.
    EXPECT_EQ(codesOf({{0, 0}, {19.9, 0}, {20, 20}, {20, 21}}), "");
    // The point before the finger lifted is kept when the last kept one lies before it.
    EXPECT_EQ(codesOf({{0, 0}, {0, 40}, {10, 40}, {15, 40}, {16, 40}}), "20");
    // Equal codes in a row are written once.
    EXPECT_EQ(codesOf(line(0, 400, 25)), "0");
}

TEST(Gesture, ZigzagAndSwingStrokes) {
    LibGesture g;
    // Right, then back left: a swing.
    std::vector<Point> swing = line(0, 200, 10);
    for (Point p : line(180, 200, 10)) swing.push_back({p.x + 200, p.y});
    EXPECT_EQ(nameOf(stroke(g, swing)), "Swing");
    // Right, left, right: the shared row ends make it "Right".
    std::vector<Point> zigzag = swing;
    for (Point p : line(0, 200, 10)) zigzag.push_back(p);
    EXPECT_EQ(nameOf(stroke(g, zigzag)), "Right");
}

// Through the runtime: the listener records real touches and takes none of them.
TEST(Gesture, ListensToEveryStrokeOnTheRuntime) {
    harness::Harness h;
    LibGesture g;
    g.attach();
    bool laterListenerSaw = false;
    engine::input::addTouchListener([&](const engine::TouchEvent& e) {
        if (e.phase == TouchPhase::Ended) laterListenerSaw = nameOf(g.GestureResult()) == "Left";
        return false;
    });
    h.drag(600, 300, 300, 300, 12, 200);
    h.settle();
    EXPECT_EQ(nameOf(g.GestureResult()), "Left");
    EXPECT_TRUE(laterListenerSaw);  // classified before the table's own listener reads it
}

}  // namespace
