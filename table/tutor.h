#pragma once
// The tutor's judgement: the right play of a chart code at the moment of a decision.
// The tutor's steps (tutorBefore, tutorAfter, the hints and lights) are methods of the
// round engine; this header holds the pure part they share with the tests, inline where it
// runs at every decision.

#include <optional>

#include "app/setting_ids.h"

namespace bj {

// S, H and P: basicPlayLabel of the chart code reads none of the options, the Charlie rule or
// the card count.
inline bool chartCodeIsPlain(int code) { return code >= action::S && code <= action::P; }
// Whether basicPlayLabel of the chart code reads surrenderOK (doubleOK); the other codes never
// do, so what they would tell need not be worked out.
inline bool chartCodeAsksSurrender(int code) { return code == action::RH || code == action::RS; }
inline bool chartCodeAsksDouble(int code) {
    return code == action::D || code == action::DS || code == action::D3 || code == action::D4;
}
// Whether basicPlayLabel of the chart code reads the Charlie rule and the card count.
inline bool chartCodeCountsCards(int code) {
    return code == action::S3 || code == action::S4 || code == action::D3 || code == action::D4;
}

// The play a chart code asks for now: S, H, P, D or SR. D and DS fall back to H and S
// when doubling is closed, RH and RS to H and S when surrender is closed; S3 and S4
// (and D3, D4 without a double) stand until the hand is within two cards (S3) or one
// card (S4) of a Charlie of charlie + 4 cards. -1 when that play is actionCode, or the
// code names no play.
inline int basicPlayLabel(int actionCode, int code, bool surrenderOK, bool doubleOK, int charlie,
                          int cardCount) {
    using namespace action;
    // The plain codes first: most cells hold one.
    if (chartCodeIsPlain(code)) return code == actionCode ? -1 : code;
    int right = -1;
    switch (code) {
        case D:
            right = doubleOK ? D : H;
            break;
        case DS:
            right = doubleOK ? D : S;
            break;
        case RH:
            right = surrenderOK ? SR : H;
            break;
        case RS:
            right = surrenderOK ? SR : S;
            break;
        case D3:
        case D4:
        case S3:
        case S4: {
            if ((code == D3 || code == D4) && doubleOK) {
                right = D;
                break;
            }
            // Without a Charlie rule there is nothing to hit towards.
            if (charlie < 2) {
                right = S;
                break;
            }
            const int needed = charlie + 4 - cardCount;
            const int within = code == S3 || code == D3 ? 2 : 1;
            right = needed <= within ? H : S;
            break;
        }
        default:
            return -1;
    }
    return right == actionCode ? -1 : right;
}

// 100 x right / (right + wrong); none while nothing was judged.
std::optional<double> accuracyOf(double right, double wrong);

}  // namespace bj
