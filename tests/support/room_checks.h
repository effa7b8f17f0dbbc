// Checks of the room in play as a player meets it, read from the live stage record, actor table and
// loaded pictures: the floors he stands on are drawn, the holders can be struck with the lash, the
// actors he must see are not hidden by tiles drawn over them, and the tiles the set pieces write
// show something. The demo-room tests run them over every room; the recorded run's walk runs the
// last two at every poll.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "core/actor.h"

// A rectangle in world pixels.
struct WorldRect {
    int x, y, w, h;
    bool overlaps(const WorldRect& o) const {
        return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
    }
};

// Whether the tile layer shows ink at a screen point with the camera where it stands: the tile
// there is not 0 and its pixel in the room's tile picture is neither see-through nor the colour key.
bool tileInkAt(int layer, int screenX, int screenY);
// The same at a world point, for a layer that moves with the world (scroll 12); false for others.
bool worldTileInkAt(int layer, int worldX, int worldY);
// Whether tile t of the room's tile picture shows anything at all.
bool tileDrawn(uint8_t t);

// A floor a player can stand on: a segment of the platforms, floors or solids that is not upright,
// inside the room (its y above the bottom of layer 1). Platforms are given back without the 2 px the
// loader adds at both ends.
struct StandingFloor {
    int set;
    int x1, y1, x2, y2;
    int value;
    // The floor's height at x (sloped floors run straight between their ends).
    int yAt(int x) const;
};
std::vector<StandingFloor> standingFloors();

// 1. Floors with a stretch of 16 px or more where the hunter has room to stand (no other floor
// less than his 48 px above) and nothing shows the floor: no tile layer moving with the world has
// ink just under the top edge (within 6 px) with none, or another tile, just above it (a back
// wall running on behind a floor does not show one; for a solid, whose edge may be an underside,
// either way round will do), and no actor's drawing (drawnByActors, world rectangles) has its top
// edge along it (from 8 px above to 6 px under).
std::vector<std::string> undrawnFloors(const std::vector<WorldRect>& drawnByActors);

// How far the lash reaches: the hit boxes the strike had, measured on the hunter standing on a
// floor and at every frame of a jump, each relative to his cell's left edge and to the floor he
// stood on, facing right.
struct LashReach {
    std::vector<WorldRect> boxes;
};
// 2. A holder is struck from a floor when one of the reach's boxes (either facing) overlaps its hit
// box with the hunter standing anywhere along that floor (his cell's centre over it). Returns one
// line per holder no floor reaches.
struct Holder {
    std::string name;
    WorldRect hitBox;
};
std::vector<std::string> unreachableHolders(const std::vector<Holder>& holders, const LashReach& reach);

// The tile layers drawn after an actor list (the scene's order: tile layer 5, list 6, tile layer
// 4, list 7, tile layer 3, list 8, tile layer 2, list 9, tile layer 1, list 5, lists 10, 2, 4, 3,
// 0, 1, 11, 12, tile layer 0, list 13).
std::vector<int> tileLayersDrawnOver(int actorLayer);

// The actors a player must see: the gates and the doors always; the bosses and their parts while
// their touch hurts; their shots and the foes (on the enemy and hazard layers) while they hurt.
bool mustBeSeen(const ActorRecord& a);

// The share (0..1) of an actor's drawing hidden by tiles drawn over it: for a sprite, its cell's
// inked pixels that lie under ink of a tile layer drawn later; for other modes, its drawn rectangle.
// Only what lies on the screen counts; 0 for an actor with nothing on screen.
double hiddenShare(const ActorRecord& a);

// 3. The actors that must be seen with at least this share of their drawing hidden.
inline constexpr double kHiddenTooMuch = 0.4;
std::vector<std::string> hiddenActors();

// 4. What the set pieces write into the tile layers while a room runs, watched poll by poll:
// every tile that changes to a number the room's tile picture leaves empty is reported once per
// room, picture and number.
class TileWriteWatch {
  public:
    // Compares the layers with those of the last look (a new room starts afresh) and returns the
    // new faults.
    std::vector<std::string> look();

  private:
    int stage_ = -1, room_ = -1;
    std::vector<uint8_t> tiles_;
    std::set<std::tuple<int, int, std::string, int>> reported_;
};

// The lives the hunter has left.
int livesLeft();

// The kind's registered name, or its number.
std::string kindCalled(uint8_t kind);

// The HUD's boxes on the screen: the status frame at the top left, and the boss gauge with its
// label while it shows.
std::vector<WorldRect> hudBoxes();
// Whether an actor shows: some of its drawing (a sprite's inked pixels, another mode's rectangle)
// lies on the screen and clear of the HUD.
bool showsOnScreen(const ActorRecord& a);
// The share (0..1) of an actor's drawing that shows: on the screen and clear of the HUD.
double shownShare(const ActorRecord& a);

// A fault found in a room, and the room.
struct RoomFault {
    int stage, room;
    std::string what;
};

// 5. The hunter stays in the view: watched at every pass of play, his cell's centre must lie inside
// the 320x240 view. A stretch of polls with it outside is a fault unless it ends in a fall to a
// death (in the air and below the view all along, through no floor of the room) or with him
// leaving the room through its edge (his centre at the room's edge or past it as the next room
// comes). A hunter who is dying is not watched; one carried down through a floor of the room who
// goes out of the view to a lost life is a fault too (a floor that moves, a lift's car going down
// with him, is not one he goes through).
class HunterViewWatch {
  public:
    // Looks at the game as it is at this poll; gives back the stretches out of the view that ended.
    std::vector<RoomFault> look(uint64_t poll);
    // Ends a stretch still open at the end of a run.
    std::vector<RoomFault> finish();

  private:
    struct Out {
        uint64_t first = 0, last = 0;
        int stage = 0, room = 0, worldX = 0, worldY = 0; // where it began
        int lastCentreX = 0, lastCentreY = 0;            // world, at its last poll
        int above = 0, below = 0, left = 0, right = 0;   // how far the centre was outside
        bool fellAllAlong = true, stood = false, climbed = false;
    };
    std::string told(const Out& o, const char* ending) const;
    bool open_ = false, dyingBefore_ = false;
    Out out_;
    int feetY_ = 0, throughFloorY_ = 0;
    uint64_t throughFloorPoll_ = 0;
    std::array<std::vector<std::pair<int, int>>, 3> segmentYs_; // each set's floors at the last poll
    int stage_ = -1, room_ = -1, lives_ = -1, roomW_ = 0, roomH_ = 0;
};

// 6. What hurts the hunter was on screen: each blow (his hit points falling in a room) is traced to
// the foes and hazards that touched him, and one of them must have shown on the screen (clear of
// the HUD) in at least kShownPolls of the kLookBack polls before it, or in every poll it was there
// (a shot just thrown by something in sight).
class BlowWatch {
  public:
    static constexpr int kLookBack = 30;
    static constexpr int kShownPolls = 10;
    std::vector<RoomFault> look(uint64_t poll);
    // Every blow seen, shown or not: poll, room and the line told of it.
    std::vector<std::string> blows;

  private:
    // An actor: its record, kind and the poll it came at (a record freed is used again for others).
    struct Who {
        const ActorRecord* record;
        uint8_t kind;
        uint64_t came;
        bool operator<(const Who& o) const {
            return std::tie(record, kind, came) < std::tie(o.record, o.kind, o.came);
        }
    };
    std::map<const ActorRecord*, uint64_t> came_;
    // The foes and hazards that showed, and those that were there, poll by poll, the latest last.
    std::vector<std::set<Who>> shown_, alive_;
    std::set<Who> touching_;
    int stage_ = -1, room_ = -1, lives_ = -1, hp_ = 0;
};

// 7. A hazard's warning shows: a hazard that warns before it strikes (the rolling boulder's shake,
// a root trap peeking out, a wall spike winding up) and then strikes in sight (it shows as its
// strike begins) or comes at the hunter (its hit box within 48 px of his in the kStrikeWithin polls
// after) must have shown on the screen, at least half of its drawing clear of the HUD and inside
// the view, for at least half of its warning's polls.
struct Warner {
    const char* kind;
    const char* warning; // what it does as it warns
    bool (*warns)(const ActorRecord& a);
};
const std::vector<Warner>& warners();
class WarningWatch {
  public:
    static constexpr int kStrikeWithin = 120;
    std::vector<RoomFault> look(uint64_t poll);
    // Every warning seen, shown or not.
    std::vector<std::string> warnings;

  private:
    struct Warning {
        const Warner* warner;
        uint64_t first = 0;
        int polls = 0, shown = 0, after = 0, worldX = 0, worldY = 0;
    };
    std::map<const ActorRecord*, Warning> open_;
    int stage_ = -1, room_ = -1;
};
