#include "screens/screens.h"

#include "app/strings.h"
#include "engine/scene.h"

namespace bj {

void registerScreens() {}

}  // namespace bj
