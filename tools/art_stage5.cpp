// Stage 5's sprite sheet, graphics.png: the climbing rooms' kinds and the chain boss with its clock
// tower, each group drawn by its own file. The sheet is tall because one strip of rope runs down
// it: the pieces the boss cuts from the shaft's ropes are read from it at their full length.
#include "art.h"
#include "art_stage.h"

Picture drawStage5Graphics(Picture& common) {
    Picture pic{"data/stage5/graphics.png", Image(480, 2288), {}, {}};
    drawClimbingCells(pic);
    drawChainBossCells(pic, common);
    return pic;
}
