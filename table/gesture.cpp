/*
 * Turns a touch stroke into a sign. Positions gather in linePoints_ until the touch ends; finish
 * then thins them, codes the direction of the legs into anglesMap_ and takes the sign of the
 * nearest pattern in gestures. Both lists are emptied afterwards, so the next stroke starts fresh,
 * while finalResult_ stays until another stroke ends.
 */
#include "table/gesture.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/input.h"

namespace bj {

LibGesture lib_gesture;

// The single directions stand first and so win ties: a lone "1" is at distance 1 from "0", "4",
// "2" and "6", and reads as Right.
const std::array<GesturePattern, GESTURE_PATTERNS> gestures{{
    {"0", GestureSign::Right},     {"4", GestureSign::Left},      {"2", GestureSign::Down},
    {"6", GestureSign::Up},        {"04", GestureSign::Swing},    {"40", GestureSign::Swing},
    {"034", GestureSign::Swing},   {"430", GestureSign::Swing},   {"4070", GestureSign::Swing},
    {"0704", GestureSign::Swing},  {"03454", GestureSign::Swing}, {"45430", GestureSign::Swing},
    {"04545", GestureSign::Swing}, {"54540", GestureSign::Swing}, {"470", GestureSign::Swing},
    {"074", GestureSign::Swing},   {"0104", GestureSign::Swing},  {"4010", GestureSign::Swing},
    {"410", GestureSign::Swing},   {"014", GestureSign::Swing},   {"0134", GestureSign::Swing},
    {"4310", GestureSign::Swing},  {"4130", GestureSign::Swing},  {"0314", GestureSign::Swing},
    {"043", GestureSign::Swing},   {"304", GestureSign::Swing},
}};

const char* gestureSignName(GestureSign sign) {
    switch (sign) {
        case GestureSign::Right:
            return "Right";
        case GestureSign::Left:
            return "Left";
        case GestureSign::Down:
            return "Down";
        case GestureSign::Up:
            return "Up";
        case GestureSign::Swing:
            return "Swing";
    }
    return "";
}

// With y growing downward a positive angle points down: (10, 10) gives 45 degrees and code 1. The
// bounds here are strict, so 23.5 degrees, between two sectors, gives none.
std::optional<int> directionCode(double dx, double dy) {
    double a = std::atan2(dy, dx) * 180 / std::numbers::pi;
    if (a <= -180) a += 360;  // (-180, 180]
    if (a > -22 && a < 23) return 0;
    if (a > 24 && a < 59) return 1;
    if (a > 60 && a < 105) return 2;
    if (a > 106 && a < 150) return 3;
    if (a > 151 || a < -164) return 4;
    if (a > -163 && a < -119) return 5;
    // Up reaches as far left of straight up as the up-left sector leaves it; a stroke in that
    // band would otherwise code nothing and read as "Right".
    if (a >= -119 && a < -60) return 6;
    if (a >= -60 && a < -23) return 7;
    return std::nullopt;
}

int codeDistance(std::string_view s, std::string_view t) {
    const std::size_t n = s.size(), m = t.size();
    if (m == 0) return static_cast<int>(n);
    // Row i starts at cell i * m, so each row's last cell is the next row's first.
    thread_local std::vector<int> cells;
    cells.assign((n + 1) * m + 1, 0);
    for (std::size_t i = 0; i <= n; ++i) cells[i * m] = static_cast<int>(i);
    // This fill comes second, so cells[m], both the end of row 0 and the start of row 1, holds m
    // and not 1.
    for (std::size_t j = 0; j <= m; ++j) cells[j] = static_cast<int>(j);
    for (std::size_t i = 1; i <= n; ++i) {
        for (std::size_t j = 1; j <= m; ++j) {
            const int cost = s[i - 1] == t[j - 1] ? 0 : 1;
            cells[i * m + j] = std::min({cells[(i - 1) * m + j] + 1, cells[i * m + j - 1] + 1,
                                         cells[(i - 1) * m + j - 1] + cost});
        }
    }
    // (n + 1) * m is n * m + m, the end of row n. For "040" against "0" the ends of rows 1 to 3
    // are 0, 1, 0, so the distance is 0.
    return cells[(n + 1) * m];
}

GestureSign signOfCodes(std::string_view codes) {
    const GesturePattern* best = &gestures[0];
    int bestDistance = codeDistance(codes, best->codes);
    for (const GesturePattern& p : gestures) {
        const int d = codeDistance(codes, p.codes);
        if (d < bestDistance) best = &p, bestDistance = d;
    }
    return best->sign;
}

void LibGesture::Start(engine::TouchPhase phase, engine::Point at) {
    using engine::TouchPhase;
    if (phase == TouchPhase::Began || phase == TouchPhase::Moved) {
        linePoints_.push_back(at);
        return;
    }
    finish();
}

void LibGesture::LowPointsToMatch(const std::vector<engine::Point>& points, double tol) {
    if (&points != &linePoints_) linePoints_ = points;
    tolerance = tol;
    if (linePoints_.empty()) return;
    std::vector<engine::Point> kept{linePoints_.front()};
    std::size_t lastKept = 0;
    for (std::size_t i = 1; i < linePoints_.size(); ++i) {
        const engine::Point& p = linePoints_[i];
        // Distance is measured from the last kept point, not the previous one, so a slow stroke of
        // small moves still adds up to legs.
        if (std::hypot(p.x - kept.back().x, p.y - kept.back().y) >= tolerance) {
            kept.push_back(p);
            lastKept = i;
        }
    }
    // A short last leg still counts from the point before the finger lifted.
    if (linePoints_.size() >= 2 && lastKept < linePoints_.size() - 2)
        kept.push_back(linePoints_[linePoints_.size() - 2]);
    // Codes need at least two legs, thus three kept points.
    if (kept.size() <= 2) return;
    for (std::size_t i = 1; i < kept.size(); ++i) {
        std::optional<int> code =
            directionCode(kept[i].x - kept[i - 1].x, kept[i].y - kept[i - 1].y);
        // A repeated direction is coded once and a leg without a code is skipped, so legs 0, none,
        // 0, 4 give "04".
        if (code && (anglesMap_.empty() || anglesMap_.back() != *code)) anglesMap_.push_back(*code);
    }
}

std::string LibGesture::codeString() const {
    std::string s;
    for (int c : anglesMap_) s += static_cast<char>('0' + c);
    return s;
}

void LibGesture::finish() {
    LowPointsToMatch(linePoints_, tolerance);
    // The count is of the recorded points, since thinning leaves linePoints_ as it was.
    if (static_cast<int>(linePoints_.size()) >= minimumLinePoints)
        finalResult_ = signOfCodes(codeString());
    else
        finalResult_ = defaultGesture;
    linePoints_.clear();
    anglesMap_.clear();
}

void LibGesture::attach() {
    // The listener holds this object's address, so the recogniser must live as long as touches
    // arrive.
    engine::input::addTouchListener([this](const engine::TouchEvent& e) {
        Start(e.phase, {e.x, e.y});
        return false;
    });
}

}  // namespace bj
