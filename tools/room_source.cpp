/*
 * Compiles a stage's text sources into the structs that the file writers take. The legend has to
 * be parsed first, because the room parser turns tile characters into tile numbers through it.
 * Rooms and tile animations are read as statements whose first word picks the branch, and numbers
 * go through one range-checking helper before they are narrowed. The first fault throws, so a
 * caller gets either a complete description or none.
 */
#include "room_source.h"

#include <cctype>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "audio.h"
#include "core/kinds.h"

namespace {

struct Line {
    std::string where;
    std::vector<std::string> words;
};

// Cuts the line at the first '#', then splits on whitespace. Without a '#', find gives npos and
// substr keeps the whole line. A blank or comment-only line gives no words.
std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line.substr(0, line.find('#')));
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

// Reads a number in decimal, 0x hex or leading-0 octal, with an optional 't' for tiles. The limits
// apply after scaling, so they are in final units: "12t" drops the t, reads 12 and is tested as
// 192.
long integer(const std::string& s, const std::string& where, long lo, long hi) {
    std::string digits = s;
    long scale = 1;
    if (!digits.empty() && digits.back() == 't') digits.pop_back(), scale = 16;
    char* end = nullptr;
    long v = std::strtol(digits.c_str(), &end, 0);
    // A lone "t" leaves an empty string, which strtol reads as 0 with end at the terminator, so
    // emptiness needs its own test.
    if (digits.empty() || *end != '\0') throw ParseError{where, "not a number: '" + s + "'"};
    // Bounding before scaling keeps the product within 16,000,000, which fits even a 32-bit long.
    // Overflowing text, which strtol clamps to the limits of long, is caught here too.
    if (v > 1000000 || v < -1000000) throw ParseError{where, s + " is far out of range"};
    v *= scale;
    if (v < lo || v > hi)
        throw ParseError{where, s + " is out of " + std::to_string(lo) + ".." + std::to_string(hi)};
    return v;
}

// The range is exactly that of int16_t, so the cast loses nothing: 2047t gives 32752, while 2048t
// would be 32768 and throws.
int16_t coord(const std::string& s, const std::string& where) {
    return int16_t(integer(s, where, -32768, 32767));
}

// The bounds count the statement's own word, so "song N" needs 2.
void expectWords(const Line& l, size_t lo, size_t hi, const char* form) {
    if (l.words.size() < lo || l.words.size() > hi)
        throw ParseError{l.where, std::string("expected: ") + form};
}

uint8_t segmentValue(const std::string& s, const std::string& where) {
    static const std::map<std::string, uint8_t> names = {{"flat", SegmentFlat},
                                                         {"wall", SegmentWall},
                                                         {"up", SegmentSlopeUp},
                                                         {"down", SegmentSlopeDown},
                                                         {"damage", SegmentDamage}};
    auto it = names.find(s);
    if (it == names.end())
        throw ParseError{where, "segment value is flat, wall, up, down or damage, not '" + s + "'"};
    return it->second;
}

} // namespace

// A kind by its name in the kind registry.
int kindNamed(const std::string& name) {
    return kindNumber(name.c_str());
}

TileLegend parseLegend(const std::string& text, const std::string& fileName) {
    // Seeding '.' here also makes a legend line that redefines it fail as a duplicate.
    TileLegend legend{{'.', 0}};
    std::istringstream in(text);
    std::string line;
    for (int lineNo = 1; std::getline(in, line); ++lineNo) {
        const std::string where = fileName + ":" + std::to_string(lineNo);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue; // so '#' cannot stand for a tile
        const char c = line[0];
        // The character is taken straight from the first column and only the rest is split, so "A
        // 0x12" maps A to 18 and a trailing comment is allowed.
        auto w = splitWords(line.substr(1));
        if (std::isspace(static_cast<unsigned char>(c)) || w.size() != 1)
            throw ParseError{where, "expected: CHAR TILE"};
        if (legend.count(c)) throw ParseError{where, std::string("character '") + c + "' defined twice"};
        legend[c] = uint8_t(integer(w[0], where, 0, 255));
    }
    return legend;
}

RoomDescription parseRoomSource(const std::string& text, const std::string& fileName,
                                const TileLegend& legend) {
    RoomDescription room;
    bool seen[kTileLayerCount] = {};
    bool restartSeen = false, songSeen = false;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    // Captures lineNo by reference, so it names the current line in both the statement loop and
    // the nested row loop.
    auto where = [&] { return fileName + ":" + std::to_string(lineNo); };
    while (std::getline(in, raw)) {
        ++lineNo;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        Line l{where(), splitWords(raw)};
        if (l.words.empty()) continue;
        const std::string& cmd = l.words[0];
        if (cmd == "restart") {
            expectWords(l, 9, 9, "restart room R camera X Y player X Y");
            if (l.words[1] != "room" || l.words[3] != "camera" || l.words[6] != "player")
                throw ParseError{l.where, "expected: restart room R camera X Y player X Y"};
            room.restartRoom = int8_t(integer(l.words[2], l.where, 1, 127));
            room.restartCameraX = coord(l.words[4], l.where);
            room.restartCameraY = coord(l.words[5], l.where);
            room.restartPlayerX = coord(l.words[7], l.where);
            room.restartPlayerY = coord(l.words[8], l.where);
            restartSeen = true;
        } else if (cmd == "song") {
            expectWords(l, 2, 2, "song N");
            room.bgmNumber = uint8_t(integer(l.words[1], l.where, 0, 127));
            songSeen = true;
        } else if (cmd == "layer") {
            // Five words would be a repeat without its count, so the two lengths are tested
            // separately instead of as a range.
            if (l.words.size() != 4 && l.words.size() != 6)
                throw ParseError{l.where, "expected: layer L scroll S [repeat N]"};
            if (l.words[2] != "scroll" || (l.words.size() == 6 && l.words[4] != "repeat"))
                throw ParseError{l.where, "expected: layer L scroll S [repeat N]"};
            const int index = int(integer(l.words[1], l.where, 0, kTileLayerCount - 1));
            if (seen[index]) throw ParseError{l.where, "layer " + std::to_string(index) + " given twice"};
            seen[index] = true;
            RoomLayer& layer = room.layers[index];
            layer.scroll = int8_t(integer(l.words[3], l.where, -128, 127));
            const int repeat = l.words.size() == 6 ? int(integer(l.words[5], l.where, 1, 1000)) : 1;
            // Faults that show only after the rows are read are reported at the layer statement,
            // not at the line reached by then.
            const std::string header = l.where;
            std::vector<std::string> rows;
            bool ended = false;
            // Rows bypass splitWords: until a line that is exactly "end", everything is tile data,
            // even text that looks like a statement. A space or '#' in a row fails the lookup,
            // since parseLegend admits neither.
            while (std::getline(in, raw)) {
                ++lineNo;
                if (!raw.empty() && raw.back() == '\r') raw.pop_back();
                if (raw == "end") {
                    ended = true;
                    break;
                }
                if (!rows.empty() && raw.size() != rows[0].size())
                    throw ParseError{where(), "row is " + std::to_string(raw.size()) +
                                                  " wide, the first row " + std::to_string(rows[0].size())};
                for (size_t i = 0; i < raw.size(); ++i)
                    if (!legend.count(raw[i]))
                        throw ParseError{where(),
                                         std::string("character '") + raw[i] + "' is not in the legend"};
                rows.push_back(raw);
            }
            if (!ended) throw ParseError{header, "layer without its 'end'"};
            // The size is taken after repeating: 15 rows of 20 characters with repeat 3 make
            // 60x15, or 900 tiles. A layer without rows is 0x0, which passes for any layer but 1.
            const long width = rows.empty() ? 0 : long(rows[0].size()) * repeat, height = long(rows.size());
            if (width * height > kMaxLayerTiles)
                throw ParseError{header, "layer " + std::to_string(index) + " holds " +
                                             std::to_string(width * height) + " tiles, more than 15000"};
            if (index == 1 && (width < 20 || height < 15))
                throw ParseError{header, "layer 1 must be at least 20x15 tiles (one screen)"};
            // In a layer that holds tiles neither side can exceed the tile count, so the limit
            // above also keeps these casts in range.
            layer.width = int16_t(width);
            layer.height = int16_t(height);
            // Tiles are stored row by row, with the copies of a row side by side before the next
            // row starts: "ab" with repeat 2 becomes abab. The lookup cannot fail, as each
            // character was checked on reading.
            for (const std::string& row : rows)
                for (int r = 0; r < repeat; ++r)
                    for (char c : row)
                        layer.tiles.push_back(legend.at(c));
        } else if (cmd == "platform" || cmd == "floor" || cmd == "solid") {
            expectWords(l, 5, 6, "platform|floor|solid X1 Y1 X2 Y2 [flat|wall|up|down|damage]");
            const int set = cmd == "platform" ? 0 : cmd == "floor" ? 1 : 2;
            if (room.segments[set].size() == size_t(kMaxSegments))
                throw ParseError{l.where, "more than 71 segments in the " + cmd + " set"};
            // The value stays flat unless a sixth word replaces it.
            CollisionSegment s{coord(l.words[1], l.where), coord(l.words[2], l.where),
                               coord(l.words[3], l.where), coord(l.words[4], l.where), SegmentFlat};
            if (l.words.size() == 6) s.value = segmentValue(l.words[5], l.where);
            room.segments[set].push_back(s);
        } else if (cmd == "climb") {
            expectWords(l, 4, 4, "climb X Y1 Y2");
            if (room.climbLines.size() == size_t(kMaxSegments))
                throw ParseError{l.where, "more than 71 climb lines"};
            room.climbLines.push_back(
                {coord(l.words[1], l.where), coord(l.words[2], l.where), coord(l.words[3], l.where)});
        } else if (cmd == "object") {
            expectWords(l, 7, 7, "object KIND PARAM X Y W H");
            if (room.objects.size() == size_t(kMaxObjects)) throw ParseError{l.where, "more than 41 objects"};
            // Names are tried first. Only an unknown word starting with a digit is read as a
            // number, so a misspelt name is reported as an unknown kind, not as a bad number.
            int kind = kindNamed(l.words[1]);
            if (kind < 0 && std::isdigit(static_cast<unsigned char>(l.words[1][0])))
                kind = int(integer(l.words[1], l.where, 1, 255));
            if (kind < 0) throw ParseError{l.where, "unknown actor kind '" + l.words[1] + "'"};
            // Kept as long so that the far corner is tested before it is narrowed. The source
            // gives a size but the object stores corners: X 100 with W 32 becomes 100 and 132.
            const long x = coord(l.words[3], l.where), y = coord(l.words[4], l.where);
            const long w = integer(l.words[5], l.where, 1, 32767), h = integer(l.words[6], l.where, 1, 32767);
            if (x + w > 32767 || y + h > 32767) throw ParseError{l.where, "object reaches beyond 32767"};
            room.objects.push_back(StageObject{uint8_t(kind), uint8_t(integer(l.words[2], l.where, 0, 255)),
                                               int16_t(x), int16_t(y), int16_t(x + w), int16_t(y + h)});
        } else {
            throw ParseError{l.where, "unknown statement '" + cmd + "'"};
        }
    }
    // Statements may come in any order, so the required ones can be checked only at the end, and
    // these errors name the file without a line.
    if (!seen[1]) throw ParseError{fileName, "a room needs tile layer 1"};
    if (!restartSeen) throw ParseError{fileName, "a room needs its restart point"};
    if (!songSeen) throw ParseError{fileName, "a room needs its song number"};
    return room;
}

TileAnimationDescription parseTileAnimationSource(const std::string& text, const std::string& fileName) {
    TileAnimationDescription map;
    std::istringstream in(text);
    std::string raw;
    for (int lineNo = 1; std::getline(in, raw); ++lineNo) {
        // No '\r' needs stripping here, because word splitting treats it as whitespace.
        Line l{fileName + ":" + std::to_string(lineNo), splitWords(raw)};
        if (l.words.empty()) continue;
        if (l.words[0] == "continue") {
            expectWords(l, 2, 2, "continue R");
            // Each statement is optional, and a repeated continue or split overwrites the earlier
            // value.
            map.continueRoom = int8_t(integer(l.words[1], l.where, 1, 127));
        } else if (l.words[0] == "split") {
            expectWords(l, 2, 2, "split R");
            map.mapSplitRoom = int8_t(integer(l.words[1], l.where, -128, 127));
        } else if (l.words[0] == "animate") {
            expectWords(l, 4, 4, "animate BASE COUNT PERIOD");
            if (map.animations.size() == size_t(kMaxAnimatedTiles))
                throw ParseError{l.where, "more than 31 animations"};
            // A count or period of 0 would stop the tile drawing dead: both start at 1.
            map.animations.push_back({uint8_t(integer(l.words[1], l.where, 1, 255)),
                                      uint8_t(integer(l.words[2], l.where, 1, 255)),
                                      uint8_t(integer(l.words[3], l.where, 1, 255))});
        } else {
            throw ParseError{l.where, "unknown statement '" + l.words[0] + "'"};
        }
    }
    return map;
}
