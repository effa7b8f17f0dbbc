// Rooms written as text, compiled to the game's room files and tile-animation files.
//
// A room source (assets/stage<N>/room<M>.txt) holds, one statement a line ('#' starts a comment):
//   restart room R camera X Y player X Y    where the player comes back after a lost life
//   song N                                  the room's song number (bgm/N)
//   layer L scroll S [repeat N]             then rows of tile characters (see the stage's
//   ...rows...                              legend), then "end"; repeat N copies the rows
//   end                                     side by side N times
//   platform|floor|solid X1 Y1 X2 Y2 [flat|wall|up|down|damage]   a collision segment
//   climb X Y1 Y2                           a chain or rope to climb
//   object KIND PARAM X Y W H               an actor placed in the world (kind by name or number)
// Coordinates are world pixels; a number ending in 't' counts tiles of 16 pixels (12t = 192).
//
// The stage's tile-animation source (map.txt): "continue R", "split R", "animate BASE COUNT PERIOD".
// The stage's legend (legend.txt): lines "CHAR TILE"; '.' is always tile 0 (empty).
#pragma once

#include <map>
#include <string>

#include "core/room_file.h"

using TileLegend = std::map<char, uint8_t>;

// Each throws ParseError (file:line) for anything the game could not load or the format cannot
// hold: unknown words, bad numbers, a character missing from the legend, ragged rows, more than
// 15000 tiles in a layer, 71 segments in a set, 41 objects or 31 animations, or a layer 1 smaller
// than the 20x15 tiles of one screen.
TileLegend parseLegend(const std::string& text, const std::string& fileName);
RoomDescription parseRoomSource(const std::string& text, const std::string& fileName,
                                const TileLegend& legend);
TileAnimationDescription parseTileAnimationSource(const std::string& text, const std::string& fileName);

// The actor kind of a name used in room sources (-1 when unknown).
int kindNamed(const std::string& name);
