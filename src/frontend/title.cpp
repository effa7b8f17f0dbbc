// Stand-in scenes until the title, route map and credits are built: the title starts play at
// once, the route map and the credits return straight away.
#include "frontend/frontend.h"

void newGameReset() {}
int32_t runTitle() { return 1; }
int32_t runRouteMap() { return 0; }
int32_t runEndingCredits() { return 0; }
