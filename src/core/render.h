// Drawing the scene: tile layers and actor layers in their fixed order, the water reflection, and
// the blocking fade to black.
#pragma once

#include <cstdint>

struct ActorRecord;

void drawScene();
void drawTileLayer(int layer);
void drawActor(const ActorRecord* actor);
void drawReflection(int16_t waterY);
void drawActorReflection(const ActorRecord* actor, int16_t waterY);
void drawTileLayerReflection(int layer, int offset);
// Blocks for n + 1 flips, darkening a copy of the current draw screen to black.
void fadeToBlack(int16_t n);
