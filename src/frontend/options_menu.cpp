// Stand-in until the option menu is built.
#include "frontend/frontend.h"

int32_t runOptionsMenu() { return 0; }
