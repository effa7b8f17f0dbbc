// The stages' pictures: the sprite sheet graphics.png and the tile sheets map.png / map2.png.
#pragma once

#include "art.h"

Picture drawStage1Graphics();
// The tile sheet (256x256, tile t at ((t mod 16) * 16, (t / 16) * 16)), recoloured toward tint.
Image drawStageTiles(Rgb tint);
// True when the sheet has a drawing for tile t (tile 0 is always empty).
bool stageTileDrawn(int t);
