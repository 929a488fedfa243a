#pragma once
// The colour tables: the hint cards, the felt and the edge of the table.
#include "app/ids.h"

namespace bj {

struct Rgb {
    int r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// Hint-card colours, indexed by action code + 1 for the first five codes.
inline const IdTable<Rgb, 5> RGBAction{Rgb{192, 0, 0}, Rgb{0, 90, 0}, Rgb{31, 72, 221},
                                       Rgb{0, 192, 255}, Rgb{32, 36, 2}};

// Table felt colours by CASINO_TABLE_COLOR; entry 1 also tints every header.
inline const IdTable<Rgb, 8> deskColor{Rgb{50, 200, 50}, Rgb{30, 100, 30},  Rgb{126, 192, 238},
                                       Rgb{18, 29, 61},  Rgb{240, 240, 10}, Rgb{40, 40, 40},
                                       Rgb{176, 23, 31}, Rgb{154, 50, 100}};
// Table edge colours.
inline const IdTable<Rgb, 3> woodColor{Rgb{148, 38, 1}, Rgb{131, 58, 24}, Rgb{79, 56, 38}};

}  // namespace bj
