// Stage 2's cells for the flooded room, its drawbridge and the mimic boss.
#include "art.h"
#include "art_stage.h"

void drawFloodedRoomCells(Picture& stage, Picture& common) {}
