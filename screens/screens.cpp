#include "screens/screens.h"

#include "screens/main_menu.h"

namespace bj {

void registerScreens() { registerMainMenu(); }

}  // namespace bj
