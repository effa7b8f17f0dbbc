// The stages' pictures: each stage's sprite sheet data/stageN/graphics.png and its tile sheets
// map.png / map2.png. A stage's art registers itself: a file tools/art_stageN_<group>.cpp draws its
// kinds' cells and says so once, at namespace scope, with
//
//     const bool kRegistered = registerStageCells(3, "throwers", drawThrowerCells);
//
// and the stage's tile sheets are drawn by one function registered the same way with
// registerStageTiles. Nothing else lists them: the build takes every tools/art_stage*.cpp, and the
// demo builder draws every registered stage.
#pragma once

#include <string>
#include <vector>

#include "art.h"

// Draws a group's cells into its stage's sprite sheet `stage`, and any cells of its kinds that the
// game reads from common.png into `common`.
using StageCellsFn = void (*)(Picture& stage, Picture& common);
// Draws one of a stage's tile sheets: sheet 1 is map.png, sheet 2 map2.png (the second tile set a
// room may use). Tile t lies at ((t mod 16) * 16, (t / 16) * 16) of the 256x256 sheet.
using StageTilesFn = Image (*)(int sheet);

// Registers a group of a stage's cells. Groups are drawn in `order`, then by name; the sprite sheet
// is at least sheetW x sheetH (the largest any group of the stage asks for). Returns true, to be
// kept in a namespace-scope constant.
bool registerStageCells(int stage, const char* group, StageCellsFn fn, int order = 0, int sheetW = 256,
                        int sheetH = 256);
// Registers the stage's own tile sheets; a stage registers one function at most.
bool registerStageTiles(int stage, StageTilesFn fn);
// Draws a further tile sheet a stage's set pieces load in place of the room's own at run time.
using StageSheetFn = Image (*)();
// Registers such a sheet, drawn into data/stageN/`file` after the stage's map.png and map2.png;
// a file registered twice for one stage throws.
bool registerStageTileSheet(int stage, const char* file, StageSheetFn fn);

// Drops everything a stage registered (tests register stages of their own and leave no trace).
void forgetStageArt(int stage);

// The pictures of one stage: its sprite sheet, then map.png and map2.png and any further sheets, drawn by
// what the stage registered. A stage without its own tile function gets stage 1's tiles recoloured (a
// stand-in until it draws its own). Cells of its kinds read from common.png go into `common`.
std::vector<Picture> drawStagePictures(int stage, Picture& common);
// The stages that registered cells or tiles, in order.
std::vector<int> registeredStages();

// The recoloured stand-in tile sheet: stage 1's tiles drawn toward `tint`.
Image drawStageTiles(Rgb tint);
// True when the stand-in sheet has a drawing for tile t (tile 0 is always empty).
bool stageTileDrawn(int t);
