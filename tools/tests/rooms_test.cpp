/*
 * Checks how room, tile animation and legend sources are parsed, then whether the demo's built
 * rooms read back with what the game relies on. The source tests build their text in memory from
 * two small helpers and a three-character legend, so that an expected error line can be counted by
 * hand. The demo tests read bytes from under SIXFOLD_DEMO_DIR and go through the binary parsers
 * instead, so they need the demo data to be built first. No state passes from one test to another.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "audio.h"
#include "room_source.h"

namespace {

// Rows drawn with these characters come out as these tile numbers, and the expected tile values
// below depend on them. 'x' must stay out, since a refused case draws with it.
const TileLegend kLegend = {{'.', 0}, {'=', 1}, {'B', 2}};

// The last two rows are a line of '=' over a line of 'B', and c fills the rows above. With the
// default 15 rows these are rows 13 and 14, so the '=' row's top is at y 208.
std::string screenOf(char c, int rows = 15, int cols = 20) {
    std::string s;
    for (int r = 0; r < rows; ++r)
        s += std::string(size_t(cols), r == rows - 2 ? '=' : r == rows - 1 ? 'B' : c) + "\n";
    return s;
}

std::string minimalRoom() {
    return "restart room 2 camera 16 0 player 32 160\nsong 7\nlayer 1 scroll 12\n" + screenOf('.') + "end\n";
}

// A file that can't be opened gives an empty vector and no error here, so a missing room first
// shows when the caller checks what the parser returned.
std::vector<uint8_t> demoFile(const std::string& rel) {
    std::ifstream in(std::string(SIXFOLD_DEMO_DIR) + "/" + rel, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), {});
}

} // namespace

TEST(RoomSource, CompilesEveryStatement) {
    std::string src =
        minimalRoom() +
        "layer 5 scroll 3 repeat 3\n==B\n..=\nend\n"
        "platform 2t 100 5t 100\nfloor 0 208 20t 208\nsolid 10t 0 10t 208 wall\nsolid 0 0 16 16 damage\n"
        "climb 50t 96 208\nobject EntranceGate 0 400 128 49 80\nobject 99 7 -16 0 32 240\n";
    RoomDescription r = parseRoomSource(src, "r.txt", kLegend);
    EXPECT_EQ(r.restartRoom, 2);
    EXPECT_EQ(r.restartCameraX, 16);
    EXPECT_EQ(r.restartPlayerY, 160);
    EXPECT_EQ(r.bgmNumber, 7);
    EXPECT_EQ(r.layers[1].width, 20);
    EXPECT_EQ(r.layers[1].height, 15);
    // Row 13 of a 20-wide layer is the '=' row, as tiles are stored row by row.
    EXPECT_EQ(r.layers[1].tiles[13 * 20], 1);
    EXPECT_EQ(r.layers[5].width, 9); // three copies side by side
    EXPECT_EQ(r.layers[5].scroll, 3);
    EXPECT_EQ((std::vector<uint8_t>(r.layers[5].tiles.begin(), r.layers[5].tiles.begin() + 9)),
              (std::vector<uint8_t>{1, 1, 2, 1, 1, 2, 1, 1, 2}));
    ASSERT_EQ(r.segments[0].size(), 1u);
    // Segments are grouped by statement: platforms at index 0, floors at 1 and solids at 2.
    EXPECT_EQ(r.segments[0][0].x1, 32); // 2t is two tiles
    EXPECT_EQ(r.segments[2][0].value, SegmentWall);
    EXPECT_EQ(r.segments[2][1].value, SegmentDamage);
    ASSERT_EQ(r.climbLines.size(), 1u);
    EXPECT_EQ(r.climbLines[0].x, 800);
    ASSERT_EQ(r.objects.size(), 2u);
    EXPECT_EQ(r.objects[0].kind, 38);
    // The source gives a corner and a size, so x2 is 400 + 49 and y2 is 128 + 80.
    EXPECT_EQ(r.objects[0].x2, 449); // the world rectangle's far corner
    EXPECT_EQ(r.objects[0].y2, 208);
    EXPECT_EQ(r.objects[1].kind, 99);
    EXPECT_EQ(r.objects[1].param, 7);
    EXPECT_EQ(r.objects[1].x1, -16);
}

TEST(RoomSource, ErrorsPointAtTheLine) {
    std::string tooMany;
    for (int i = 0; i < 72; ++i)
        tooMany += "floor 0 0 10 0\n";
    std::string objects;
    for (int i = 0; i < 42; ++i)
        objects += "object RoomExit 1 0 0 16 16\n";
    const std::pair<std::string, std::string> cases[] = {
        {minimalRoom() + "wobble 3\n", "r.txt:20"},
        {minimalRoom() + tooMany, "r.txt:91"}, // the 72nd floor
        {minimalRoom() + objects, "r.txt:61"}, // the 42nd object
        {minimalRoom() + "object Dragon 0 0 0 16 16\n", "r.txt:20"},
        {minimalRoom() + "object RoomExit 300 0 0 16 16\n", "r.txt:20"},
        {minimalRoom() + "floor 0 0 40000 0\n", "r.txt:20"},
        {minimalRoom() + "floor 0 0 99999999999999999999t 0\n", "r.txt:20"},
        {minimalRoom() + "solid 0 0 0 9 sideways\n", "r.txt:20"},
        {minimalRoom() + "layer 1 scroll 12\n" + screenOf('.') + "end\n", "r.txt:20"}, // layer 1 twice
        {"restart room 1 camera 0 0 player 0 0\nsong 1\nlayer 1 scroll 12\n" + screenOf('.', 14) + "end\n",
         "r.txt:3"},
        {"restart room 1 camera 0 0 player 0 0\nsong 1\nlayer 1 scroll 12\n" + screenOf('x') + "end\n",
         "r.txt:4"},
        {"restart room 1 camera 0 0 player 0 0\nsong 1\nlayer 1 scroll 12\n....\n...\nend\n", "r.txt:5"},
        {"restart room 1 camera 0 0 player 0 0\nsong 1\nlayer 1 scroll 12\n" + screenOf('.'),
         "r.txt:3"}, // no end
        {"restart room 1 camera 0 0 player 0 0\nsong 1\nlayer 4 scroll 12 repeat 200\n" +
             screenOf('.', 15, 20) + "end\n",
         "r.txt:3"},                                                        // 60000 tiles
        {"song 1\nlayer 1 scroll 12\n" + screenOf('.') + "end\n", "r.txt"}, // no restart point
    };
    for (const auto& [src, where] : cases) {
        try {
            parseRoomSource(src, "r.txt", kLegend);
            // Without this a source that parses would pass unnoticed, as the check on the place
            // runs only in the handler.
            ADD_FAILURE() << "accepted:\n" << src;
        } catch (const ParseError& e) {
            EXPECT_EQ(e.where, where) << e.message;
        }
    }
}

TEST(TileAnimationSource, ReadsAndRefusesWhatTheGameCannotDraw) {
    auto m = parseTileAnimationSource("continue 5\nsplit 3\nanimate 12 2 8\n", "m.txt");
    EXPECT_EQ(m.continueRoom, 5);
    EXPECT_EQ(m.mapSplitRoom, 3);
    ASSERT_EQ(m.animations.size(), 1u);
    EXPECT_EQ(m.animations[0].period, 8);
    std::string many;
    for (int i = 0; i < 32; ++i)
        many += "animate 1 1 1\n";
    // The first element names std::string because the braced ones after it take their type from
    // it, and one of them holds the built-up text.
    for (auto [src, where] : {std::pair{std::string("animate 12 0 8\n"), "m.txt:1"},
                              {"animate 12 2 0\n", "m.txt:1"},
                              {many, "m.txt:32"},
                              {"loop 1\n", "m.txt:1"}}) {
        try {
            parseTileAnimationSource(src, "m.txt");
            ADD_FAILURE() << src;
        } catch (const ParseError& e) {
            EXPECT_EQ(e.where, where);
        }
    }
}

TEST(Legend, RefusesRepeatsAndBadTiles) {
    EXPECT_EQ(parseLegend("= 1\nB 2 # wall\n", "l.txt").at('B'), 2);
    // A repeated character is reported at its second line. 256 is one more than a byte holds, and
    // '.' can't be given another tile.
    for (auto [src, where] : {std::pair{"= 1\n= 2\n", "l.txt:2"},
                              {"x 256\n", "l.txt:1"},
                              {"x\n", "l.txt:1"},
                              {". 5\n", "l.txt:1"}}) {
        try {
            parseLegend(src, "l.txt");
            ADD_FAILURE() << src;
        } catch (const ParseError& e) {
            EXPECT_EQ(e.where, where);
        }
    }
}

TEST(DemoRooms, CompiledRoomsLoadBackAndHoldTheirSetPieces) {
    struct Expect {
        int room;
        int kind, param; // an object the room must hold
    };
    // The parameter must match along with the kind: room 6 needs a kind 53 whose parameter is 70,
    // and another kind 53 won't do.
    const Expect rooms[] = {{1, 38, 0}, {2, 48, 2},  {3, 40, 2}, {4, 61, 0},
                            {5, 41, 0}, {6, 53, 70}, {7, 59, 1}, {8, 64, 0}};
    for (const Expect& e : rooms) {
        std::vector<uint8_t> bytes = demoFile("data/stage1/data" + std::to_string(e.room));
        std::string error;
        auto r = parseRoomFile(bytes.data(), bytes.size(), &error);
        ASSERT_TRUE(r) << "room " << e.room << ": " << error;
        EXPECT_GE(r->layers[1].width, 20) << e.room;
        EXPECT_GE(r->layers[1].height, 15) << e.room;
        bool found = false;
        for (const StageObject& o : r->objects)
            found |= o.kind == e.kind && o.param == e.param;
        EXPECT_TRUE(found) << "room " << e.room << " lacks kind " << e.kind;
    }
}

TEST(DemoRooms, StartingPointsAndTheBossHallAreWhereTheGameExpects) {
    // It throws because ASSERT_TRUE can't be used in a lambda that returns a value. gtest reports
    // the exception as a failure, with the path as its text.
    auto load = [](const std::string& rel) {
        std::vector<uint8_t> bytes = demoFile(rel);
        auto r = parseRoomFile(bytes.data(), bytes.size());
        if (!r) throw std::runtime_error(rel);
        return *r;
    };
    RoomDescription a = load("data/stage1/data1"), b = load("data/stage1/data5"),
                    boss = load("data/stage1/data8");
    EXPECT_EQ(a.restartPlayerX, 32);
    EXPECT_EQ(a.restartPlayerY, 160);
    EXPECT_EQ(b.restartPlayerX, 16);
    EXPECT_EQ(b.restartPlayerY, 32);
    EXPECT_EQ(boss.layers[1].height, 15);
    EXPECT_GE(boss.layers[1].width * 16, 640);
    // The orb's item comes down at screen x 152 after the pan: a floor lies under it at y 208.
    bool floorUnderOrb = false;
    // With the camera at the hall's right end, screen x 152 is world x width * 16 - 320 + 152, or
    // width * 16 - 168. One level segment has to span the 16 pixels from there: in a hall 40 tiles
    // wide, x 472 to 488.
    for (const auto& s : boss.segments[1])
        floorUnderOrb |= s.y1 == 208 && s.y2 == 208 && s.x1 <= boss.layers[1].width * 16 - 168 &&
                         s.x2 >= boss.layers[1].width * 16 - 152;
    EXPECT_TRUE(floorUnderOrb);
    for (const char* rel : {"data/stage2/data1", "data/stage7/data1"}) {
        RoomDescription plain = load(rel); // the stage clear and the ending land here
        EXPECT_GE(plain.layers[1].width, 20) << rel;
        EXPECT_GE(plain.layers[1].height, 15) << rel;
    }
    std::vector<uint8_t> map = demoFile("data/stage1/map.dat");
    auto m = parseTileAnimationFile(map.data(), map.size());
    ASSERT_TRUE(m);
    EXPECT_EQ(m->continueRoom, 5);
}

TEST(DemoRooms, NoTileDrawnOverTheSetPiecesThatStandAgainstTheWall) {
    // Retracting scenery, hatch pods, a carrier's thread and the twin-arm boss's upper arms are
    // drawn after tile layer 3 and before tile layer 2: the back wall belongs on layer 3, and
    // layer 2 must leave them uncovered where they stand (pods grow 38 px up or down, a thread
    // hangs from the top of the room, the boss's arms sweep the whole hall).
    for (int room = 1; room <= 8; ++room) {
        std::vector<uint8_t> bytes = demoFile("data/stage1/data" + std::to_string(room));
        auto r = parseRoomFile(bytes.data(), bytes.size());
        ASSERT_TRUE(r) << room;
        const RoomLayer& front = r->layers[2];
        // Takes a rectangle in pixels and tells whether a tile other than 0 touches it. The far
        // edges round up to whole tiles and don't count themselves: y2 = 208 stops after row 12,
        // while 209 takes in row 13. Clamping to the layer lets callers pass rectangles that reach
        // outside the room, and an empty layer covers nothing.
        auto covered = [&](int x1, int y1, int x2, int y2) {
            for (int ty = std::max(0, y1 / 16); ty < std::min<int>(front.height, (y2 + 15) / 16); ++ty)
                for (int tx = std::max(0, x1 / 16); tx < std::min<int>(front.width, (x2 + 15) / 16); ++tx)
                    if (front.tiles[size_t(ty * front.width + tx)] != 0) return true;
            return false;
        };
        for (const StageObject& o : r->objects) {
            bool hidden = false;
            if (o.kind == 50) hidden = covered(o.x1, o.y1, o.x2, o.y2);
            // 40 takes in the pods' 38 pixels of growth both ways.
            if (o.kind == 57) hidden = covered(o.x1, o.y1 - 40, o.x2, o.y2 + 40);
            if (o.kind == 59) hidden = covered(o.x1, 0, o.x2, o.y2);
            // For this kind the whole layer is searched, so a single tile on layer 2 anywhere in
            // the room fails the test.
            if (o.kind == 64) hidden = covered(0, 0, front.width * 16, front.height * 16);
            EXPECT_FALSE(hidden) << "room " << room << ": tile layer 2 hides kind " << int(o.kind) << " at "
                                 << o.x1;
        }
    }
}
