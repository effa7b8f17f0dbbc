// The stages' pictures: the sprite sheet graphics.png and the tile sheets map.png / map2.png.
#pragma once

#include "art.h"

Picture drawStage1Graphics();
// The tile sheet (256x256, tile t at ((t mod 16) * 16, (t / 16) * 16)), recoloured toward tint.
Image drawStageTiles(Rgb tint);
// True when the sheet has a drawing for tile t (tile 0 is always empty).
bool stageTileDrawn(int t);

// Stage 2's sprite sheet, graphics.png. Each group of the stage's kinds draws its own cells into
// it (and any cells of its kinds that are read from common.png into `common`), in its own file.
Picture drawStage2Graphics(Picture& common);
void drawOpenAirCells(Picture& stage, Picture& common);     // art_stage2_open_air.cpp
void drawWaterCells(Picture& stage, Picture& common);       // art_stage2_water.cpp
void drawFloodedRoomCells(Picture& stage, Picture& common); // art_stage2_flooded_room.cpp

// Stage 5's sprite sheet, graphics.png (a tall sheet: one strip of rope runs down it), drawn by
// its groups' files, and its own tile sheet, the inside of a clock tower.
Picture drawStage5Graphics(Picture& common);
void drawChainBossCells(Picture& stage, Picture& common); // art_stage5_chain_boss.cpp
void drawClimbingCells(Picture& stage);                   // art_stage5_climbing.cpp
Image drawStage5Tiles();                                  // art_stage5_tiles.cpp
