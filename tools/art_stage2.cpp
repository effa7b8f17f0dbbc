// Stage 2's sprite sheet, graphics.png: the open-air enemies, the water section, the rope
// mid-boss, the water hall, the flooded room and the mimic boss, each group drawn by its own file.
#include "art.h"
#include "art_stage.h"

Picture drawStage2Graphics(Picture& common) {
    Picture pic{"data/stage2/graphics.png", Image(320, 384), {}, {}};
    drawOpenAirCells(pic, common);
    drawWaterCells(pic, common);
    drawFloodedRoomCells(pic, common);
    return pic;
}
