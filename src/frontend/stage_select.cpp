// Stand-in until the stage select is built.
#include "frontend/frontend.h"

int32_t runStageSelect() { return 0; }
