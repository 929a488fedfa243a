#include "table/tutor.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "app/setting_ids.h"
#include "table/strategy.h"

namespace bj {

using namespace action;

int basicPlayLabel(int actionCode, int code, bool surrenderOK, bool doubleOK, int charlie,
                   int cardCount) {
    int right = -1;
    switch (code) {
        case S:
        case H:
        case P:
            right = code;
            break;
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

std::optional<double> accuracyOf(double right, double wrong) {
    if (right + wrong <= 0) return std::nullopt;
    return 100 * right / (right + wrong);
}

}  // namespace bj
