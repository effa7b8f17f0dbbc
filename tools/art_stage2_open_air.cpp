// Stage 2's cells for the cloud bands, breakable scenery, the brute, the bar-thrusting walker, the floor chasers, the fire spitter and the flyers.
#include "art.h"
#include "art_stage.h"

void drawOpenAirCells(Picture& stage, Picture& common) {}
