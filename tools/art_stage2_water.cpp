// Stage 2's cells for the water section, the rope mid-boss, the water hall with its wheel, and the window arm.
#include "art.h"
#include "art_stage.h"

void drawWaterCells(Picture& stage, Picture& common) {}
