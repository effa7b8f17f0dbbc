// Stand-in until the option menu is built: the menu closes at once.
#include "frontend/frontend.h"

int32_t runOptionsMenu(uint8_t) { return -1; }
int32_t runKeyConfig(uint8_t) { return 0; }
