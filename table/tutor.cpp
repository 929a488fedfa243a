/*
 * Turns counts of right and wrong decisions into a percentage.
 */
#include "table/tutor.h"

namespace bj {

std::optional<double> accuracyOf(double right, double wrong) {
    // Nothing judged would divide by zero; 3 right and 1 wrong give 75.
    if (right + wrong <= 0) return std::nullopt;
    return 100 * right / (right + wrong);
}

}  // namespace bj
