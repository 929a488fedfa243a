#include "app/strings.h"

#include "app/records.h"

namespace bj {

void loadStrings() {
    for (const CountryEntry& c : country) countryName[c.id] = CountryNameEntry{c.name};
}

}  // namespace bj
