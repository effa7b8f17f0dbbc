#include "support/room_checks.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>

#include "actors/shared/actor_kit.h"
#include "actors/shared/player.h"
#include "actors/stage3/pool_boss.h"
#include "actors/stage3/shuttle_and_spikes.h"
#include "actors/stage4/corridor.h"
#include "actors/stage4/standalone_pieces.h"
#include "core/kinds.h"
#include "core/stage.h"
#include "core/state.h"
#include "platform/platform.h"

namespace {

// The drawings are sampled at every second pixel each way: a share, not a count, is wanted.
constexpr int kEvery = 2;

bool inked(const PictureView& v, int x, int y) {
    if (x < 0 || y < 0 || x >= v.width || y >= v.height) return false;
    const uint32_t p = v.pixels[size_t(y) * size_t(v.width) + size_t(x)];
    return (p >> 24) != 0 && (p & 0xFFFFFFu) != v.transColour;
}

bool tileSheet(PictureView* out) {
    return platformPictureView(stageRecord.tilePicture, out);
}

bool tileInk(const PictureView& sheet, uint8_t t, int px, int py) {
    if (t == 0) return false;
    return inked(sheet, (t % 16) * 16 + px, (t / 16) * 16 + py);
}

// The tile of a layer at a point of the layer's own grid, 0 outside it.
uint8_t layerTile(int layer, int X, int Y) {
    const int width = stageRecord.layerWidth[layer];
    const int height = stageRecord.layerHeight[layer];
    if (X < 0 || Y < 0 || X >= width * 16 || Y >= height * 16) return 0;
    const int index = (Y / 16) * width + X / 16;
    if (index > kMaxLayerTiles) return 0;
    return stageRecord.tiles[layer][index];
}

std::string segmentText(const StandingFloor& f) {
    static const char* const kSets[] = {"platform", "floor", "solid"};
    std::ostringstream s;
    s << kSets[f.set] << " " << f.x1 << " " << f.y1 << " " << f.x2 << " " << f.y2;
    return s.str();
}

std::string rectText(const WorldRect& r) {
    std::ostringstream s;
    s << "x " << r.x << "-" << r.x + r.w << " y " << r.y << "-" << r.y + r.h;
    return s.str();
}

// The screen box an actor drawn other than from its cell covers (stretched, turned and scaled, a
// circle about its place, a filled box); false for a sprite, drawn from its cell.
bool drawnBox(const ActorRecord& a, int* x0, int* y0, int* w, int* h) {
    *x0 = a.x, *y0 = a.y, *w = a.width, *h = a.height;
    if (a.drawMode == DrawModeStretched) {
        *w = int(a.vars[VarDrawW]), *h = int(a.vars[VarDrawH]);
    } else if (a.drawMode == DrawModeRotated) {
        const double scale = std::fabs(a.vars[VarScale]);
        *w = int(a.width * scale), *h = int(a.height * scale);
        *x0 = a.x - *w / 2, *y0 = a.y - *h / 2;
    } else if (a.drawMode == DrawModeCircle) {
        *x0 = a.x - a.width, *y0 = a.y - a.width, *w = *h = 2 * a.width;
    } else if (a.drawMode != DrawModeBox) {
        return false;
    }
    return true;
}

} // namespace

int livesLeft() {
    return status.lives;
}

std::string kindCalled(uint8_t kind) {
    const char* name = kindName(kind);
    return name != nullptr && name[0] != 0 ? name : "kind " + std::to_string(kind);
}

namespace {

bool screenInk(const PictureView& sheet, int layer, int screenX, int screenY) {
    const int X = screenX + layerScrollX(layer);
    const int Y = screenY - stageRecord.shakeOffset + layerScrollY(layer);
    if (X < 0 || Y < 0) return false;
    return tileInk(sheet, layerTile(layer, X, Y), X % 16, Y % 16);
}

} // namespace

bool tileInkAt(int layer, int screenX, int screenY) {
    PictureView sheet;
    if (layer < 0 || layer >= kTileLayerCount || !tileSheet(&sheet)) return false;
    return screenInk(sheet, layer, screenX, screenY);
}

bool worldTileInkAt(int layer, int worldX, int worldY) {
    PictureView sheet;
    if (layer < 0 || layer >= kTileLayerCount || stageRecord.layerScroll[layer] != 12 || !tileSheet(&sheet))
        return false;
    if (worldX < 0 || worldY < 0) return false;
    return tileInk(sheet, layerTile(layer, worldX, worldY), worldX % 16, worldY % 16);
}

bool tileDrawn(uint8_t t) {
    PictureView sheet;
    if (t == 0 || !tileSheet(&sheet)) return false;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (tileInk(sheet, t, x, y)) return true;
    return false;
}

int StandingFloor::yAt(int x) const {
    if (x2 == x1) return y1;
    return y1 + (y2 - y1) * (x - x1) / (x2 - x1);
}

std::vector<StandingFloor> standingFloors() {
    std::vector<StandingFloor> out;
    const int bottom = stageRecord.layerHeight[1] * 16;
    for (int set = SegmentSetPlatform; set <= SegmentSetSolid; ++set)
        for (int i = 0; i < stageRecord.segmentCount[set] && i < kSegmentCapacity; ++i) {
            const CollisionSegment& s = stageRecord.segments[set][i];
            if (s.x1 == s.x2) continue; // upright: a wall
            StandingFloor f{set,
                            std::min(s.x1, s.x2),
                            s.x1 < s.x2 ? s.y1 : s.y2,
                            std::max(s.x1, s.x2),
                            s.x1 < s.x2 ? s.y2 : s.y1,
                            s.value};
            if (set == SegmentSetPlatform && f.value == SegmentFlat && f.x2 - f.x1 > 4) f.x1 += 2, f.x2 -= 2;
            if (std::min(f.y1, f.y2) >= bottom) continue; // below the room: a fall, not a floor
            out.push_back(f);
        }
    return out;
}

namespace {

// A tile layer's pixel at a world point (0xAARRGGBB), for a layer moving with the world.
uint32_t worldTilePixel(int layer, int x, int y) {
    PictureView sheet;
    if (!tileSheet(&sheet) || x < 0 || y < 0) return 0;
    const uint8_t t = layerTile(layer, x, y);
    const int px = (t % 16) * 16 + x % 16, py = (t / 16) * 16 + y % 16;
    return px < sheet.width && py < sheet.height ? sheet.pixels[size_t(py) * size_t(sheet.width) + size_t(px)]
                                                 : 0;
}

// Whether a layer moving with the world shows an edge between two world points one above the
// other: ink at the lower one, and at the upper one none, another tile, or (within one tile)
// another colour.
bool edgeBetween(int layer, int x, int yAbove, int yBelow) {
    if (!worldTileInkAt(layer, x, yBelow)) return false;
    if (!worldTileInkAt(layer, x, yAbove)) return true;
    if (yAbove / 16 != yBelow / 16) return layerTile(layer, x, yAbove) != layerTile(layer, x, yBelow);
    return worldTilePixel(layer, x, yAbove) != worldTilePixel(layer, x, yBelow);
}

} // namespace

std::vector<std::string> undrawnFloors(const std::vector<WorldRect>& drawnByActors) {
    std::vector<std::string> faults;
    const int width = stageRecord.layerWidth[1] * 16;
    const std::vector<StandingFloor> floors = standingFloors();
    for (const StandingFloor& f : floors) {
        // A floor shows as an edge: some tile layer has ink just under its top (within 6 px) and
        // none, or another tile, just above it (a back wall running on behind a floor does not
        // show it). A solid's edge may be a top or an underside, so either way round will do.
        auto drawnAt = [&](int x) {
            const int y = f.yAt(x);
            for (int d = 0; d < 6; d += 2)
                for (int layer = 0; layer < kTileLayerCount; ++layer)
                    if (edgeBetween(layer, x, y - 1 - d, y + d) ||
                        (f.set == SegmentSetSolid && edgeBetween(layer, x, y + d, y - 1 - d)))
                        return true;
            // An actor draws the floor when its drawing's top edge runs along it (a bridge, a lift
            // resting there), not when it merely stands in front of it.
            return std::any_of(drawnByActors.begin(), drawnByActors.end(), [&](const WorldRect& r) {
                return r.x <= x && x < r.x + r.w && r.y >= y - 8 && r.y <= y + 6;
            });
        };
        // Where another floor lies less than the hunter's height above, he cannot stand.
        auto roomAbove = [&](int x) {
            const int y = f.yAt(x);
            return std::none_of(floors.begin(), floors.end(), [&](const StandingFloor& g) {
                return &g != &f && g.x1 <= x && x <= g.x2 && g.yAt(x) < y && g.yAt(x) > y - 48;
            });
        };
        int runStart = -1;
        std::vector<std::pair<int, int>> runs;
        const int last = std::min(f.x2, width - 1);
        for (int x = std::max(f.x1, 0); x <= last + 1; ++x) {
            const bool bare = x <= last && roomAbove(x) && !drawnAt(x);
            if (bare && runStart < 0) runStart = x;
            if (!bare && runStart >= 0) {
                if (x - runStart >= 16) runs.emplace_back(runStart, x);
                runStart = -1;
            }
        }
        for (const auto& [a, b] : runs)
            faults.push_back(segmentText(f) + ": nothing drawn along x " + std::to_string(a) + "-" +
                             std::to_string(b - 1));
    }
    return faults;
}

std::vector<std::string> unreachableHolders(const std::vector<Holder>& holders, const LashReach& reach) {
    std::vector<std::string> faults;
    const std::vector<StandingFloor> floors = standingFloors();
    for (const Holder& h : holders) {
        bool struck = false;
        for (const StandingFloor& f : floors) {
            if (f.value == SegmentDamage) continue;
            for (const WorldRect& box : reach.boxes) {
                for (int facing = 0; facing < 2 && !struck; ++facing) {
                    // The box's x relative to the cell's left edge, mirrored about the 32 px cell.
                    const int rel = facing == 0 ? box.x : 32 - box.x - box.w;
                    // The hunter's centre (cell x + 16) anywhere from x1 to x2; on a slope the
                    // floor's height at the end nearer the holder is taken.
                    const int nearX = std::clamp(h.hitBox.x + h.hitBox.w / 2, f.x1, f.x2);
                    const int floorY = f.yAt(nearX);
                    const WorldRect sweep{f.x1 - 16 + rel, floorY + box.y, f.x2 - f.x1 + box.w, box.h};
                    struck = sweep.overlaps(h.hitBox);
                }
                if (struck) break;
            }
            if (struck) break;
        }
        if (!struck) faults.push_back(h.name + " with its hit box at " + rectText(h.hitBox));
    }
    return faults;
}

std::vector<int> tileLayersDrawnOver(int actorLayer) {
    switch (actorLayer) {
    case 6:
        return {4, 3, 2, 1, 0};
    case 7:
        return {3, 2, 1, 0};
    case 8:
        return {2, 1, 0};
    case 9:
        return {1, 0};
    case 13:
        return {};
    default:
        return actorLayer >= 0 && actorLayer <= 12 ? std::vector<int>{0} : std::vector<int>{};
    }
}

bool mustBeSeen(const ActorRecord& a) {
    const std::string name = kindCalled(a.kind);
    if (name.find("Gate") != std::string::npos || name.find("Door") != std::string::npos) return true;
    // A boss counts while it can hurt (a boss under water or gone into the wall cannot); its
    // shots and the foes, while they can hurt, on the layers that hurt.
    if (a.damage <= 0) return false;
    return name.find("Boss") != std::string::npos || a.layer == LayerEnemy || a.layer == LayerHazard;
}

double hiddenShare(const ActorRecord& a) {
    const std::vector<int> over = tileLayersDrawnOver(a.layer);
    PictureView sheet;
    if (over.empty() || !tileSheet(&sheet)) return 0;
    auto hiddenAt = [&](int x, int y) {
        return std::any_of(over.begin(), over.end(),
                           [&](int layer) { return screenInk(sheet, layer, x, y); });
    };
    int shown = 0, hidden = 0;
    PictureView cell;
    if (a.drawMode == 0 && platformPictureView(a.picture, &cell)) {
        for (int j = 0; j < a.height; j += kEvery)
            for (int i = 0; i < a.width; i += kEvery) {
                const int sx = a.facing != 0 ? a.srcX + a.width - 1 - i : a.srcX + i;
                if (!inked(cell, sx, a.srcY + j)) continue;
                const int x = a.x + i, y = a.y + j;
                if (x < 0 || y < 0 || x >= kScreenW || y >= kScreenH) continue;
                shown += 1;
                if (hiddenAt(x, y)) hidden += 1;
            }
    } else {
        int x0, y0, w, h;
        if (!drawnBox(a, &x0, &y0, &w, &h)) return 0;
        for (int y = std::max(y0, 0); y < std::min(y0 + h, kScreenH); y += kEvery)
            for (int x = std::max(x0, 0); x < std::min(x0 + w, kScreenW); x += kEvery) {
                shown += 1;
                if (hiddenAt(x, y)) hidden += 1;
            }
    }
    return shown == 0 ? 0 : double(hidden) / shown;
}

namespace {

// What the check lets pass, each for its reason: the pool boss waits and bobs inside its alcove's
// wall by design until it bursts out; the rest are known faults of the demo pictures, left for later (each
// named, so that no other kind, and no other room, can hide behind them).
struct HiddenAllowed {
    const char* kind;
    int stage, room;
};
const HiddenAllowed kHiddenAllowed[] = {
    // Known, left for later: the giant's rocks fall behind the fallen wall's rubble heap, which the
    // arena writes into a layer drawn over them.
    {"JointedGiantRock", 3, 10},
    {"JointedGiantRockShard", 3, 10},
    // Known, left for later: a flung spare head lying at the arena's foot sinks half behind the
    // floor's front bricks.
    {"ArenaPoleHead", 4, 9},
    // Known, left for later: the first form's weapon as it comes in from the shaft's left wall,
    // and a spin shot passing the wall's edge.
    {"ChainBossWeapon", 5, 9},
    {"ChainBossSpinShot", 5, 9},
};

bool hiddenAllowed(const ActorRecord& a) {
    const std::string name = kindCalled(a.kind);
    if (name == "PoolBoss" && a.vars[poolboss::BossPhase] <= poolboss::PhaseBobbing) return true;
    for (const HiddenAllowed& h : kHiddenAllowed)
        if (name == h.kind && stageRecord.stage == h.stage && stageRecord.room == h.room) return true;
    return false;
}

} // namespace

std::vector<std::string> hiddenActors() {
    std::vector<std::string> faults;
    for (int i = 0; i < actorCount; ++i) {
        const ActorRecord& a = *actorTable[i];
        if (!mustBeSeen(a) || hiddenAllowed(a)) continue;
        const double share = hiddenShare(a);
        if (share < kHiddenTooMuch) continue;
        std::ostringstream s;
        s << kindCalled(a.kind) << " on layer " << int(a.layer) << " at world (" << a.x + stageRecord.cameraX
          << ", " << a.y + stageRecord.cameraY << ") " << a.width << "x" << a.height << ": "
          << int(std::lround(share * 100)) << "% hidden by tiles drawn over it";
        faults.push_back(s.str());
    }
    return faults;
}

std::vector<std::string> TileWriteWatch::look() {
    std::vector<std::string> faults;
    const size_t layerSize = kMaxLayerTiles + 1;
    std::vector<uint8_t> now(size_t(kTileLayerCount) * layerSize);
    for (int layer = 0; layer < kTileLayerCount; ++layer)
        std::memcpy(now.data() + layer * layerSize, stageRecord.tiles[layer], layerSize);
    const bool sameRoom =
        stageRecord.stage == stage_ && stageRecord.room == room_ && tiles_.size() == now.size();
    if (sameRoom && std::memcmp(now.data(), tiles_.data(), now.size()) != 0) {
        PictureView sheet;
        const std::string picture = tileSheet(&sheet) ? sheet.path : "";
        for (int layer = 0; layer < kTileLayerCount; ++layer) {
            const int size = stageRecord.layerWidth[layer] * stageRecord.layerHeight[layer];
            for (int k = 0; k < size && k < int(layerSize); ++k) {
                const uint8_t t = now[layer * layerSize + k];
                if (t == 0 || t == tiles_[layer * layerSize + k] || tileDrawn(t)) continue;
                if (!reported_.insert({stage_ * 100 + room_, layer, picture, t}).second) continue;
                std::ostringstream s;
                s << "room " << stage_ << ":" << room_ << " writes tile " << int(t) << " into layer " << layer
                  << " (column " << k % stageRecord.layerWidth[layer] << ", row "
                  << k / stageRecord.layerWidth[layer] << "), which " << picture << " leaves empty";
                faults.push_back(s.str());
            }
        }
    }
    stage_ = stageRecord.stage;
    room_ = stageRecord.room;
    tiles_ = std::move(now);
    return faults;
}

std::vector<WorldRect> hudBoxes() {
    std::vector<WorldRect> boxes = {{8, 8, 96, 32}};
    if (status.bossGaugeY > -32) boxes.push_back({214, status.bossGaugeY, 100, 22});
    return boxes;
}

bool showsOnScreen(const ActorRecord& a) {
    if (a.layer == LayerDead) return false;
    const std::vector<WorldRect> hud = hudBoxes();
    auto clear = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= kScreenW || y >= kScreenH) return false;
        return std::none_of(hud.begin(), hud.end(), [&](const WorldRect& r) {
            return r.overlaps({x, y, 1, 1});
        });
    };
    // A few pixels clear are enough: a shot is small.
    constexpr int kEnough = 3;
    int seen = 0;
    PictureView cell;
    if (a.drawMode == 0) {
        if (a.x > kScreenW || a.x + a.width < 0 || a.y > kScreenH || a.y + a.height < 0) return false;
        if (!platformPictureView(a.picture, &cell)) return false;
        for (int j = 0; j < a.height; j += kEvery)
            for (int i = 0; i < a.width; i += kEvery) {
                const int sx = a.facing != 0 ? a.srcX + a.width - 1 - i : a.srcX + i;
                if (clear(a.x + i, a.y + j) && inked(cell, sx, a.srcY + j) && ++seen >= kEnough) return true;
            }
        return false;
    }
    int x0 = a.x, y0 = a.y, w = a.width, h = a.height;
    if (a.drawMode == 1) {
        w = int(a.vars[VarDrawW]), h = int(a.vars[VarDrawH]);
    } else if (a.drawMode == 2) {
        const double scale = std::fabs(a.vars[VarScale]);
        w = int(a.width * scale), h = int(a.height * scale);
        x0 = a.x - w / 2, y0 = a.y - h / 2;
    } else if (a.drawMode == 3) {
        x0 = a.x - a.width, y0 = a.y - a.width, w = h = 2 * a.width;
    } else if (a.drawMode != 4) {
        return false;
    }
    for (int y = std::max(y0, 0); y < std::min(y0 + h, kScreenH); y += kEvery)
        for (int x = std::max(x0, 0); x < std::min(x0 + w, kScreenW); x += kEvery)
            if (clear(x, y) && ++seen >= kEnough) return true;
    return false;
}

double shownShare(const ActorRecord& a) {
    if (a.layer == LayerDead) return 0;
    const std::vector<WorldRect> hud = hudBoxes();
    auto clear = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= kScreenW || y >= kScreenH) return false;
        return std::none_of(hud.begin(), hud.end(), [&](const WorldRect& r) {
            return r.overlaps({x, y, 1, 1});
        });
    };
    int all = 0, shown = 0;
    PictureView cell;
    if (a.drawMode == 0) {
        if (!platformPictureView(a.picture, &cell)) return 0;
        for (int j = 0; j < a.height; j += kEvery)
            for (int i = 0; i < a.width; i += kEvery) {
                const int sx = a.facing != 0 ? a.srcX + a.width - 1 - i : a.srcX + i;
                if (!inked(cell, sx, a.srcY + j)) continue;
                all += 1, shown += clear(a.x + i, a.y + j);
            }
        return all == 0 ? 0 : double(shown) / all;
    }
    int x0, y0, w, h;
    if (!drawnBox(a, &x0, &y0, &w, &h)) return 0;
    for (int y = y0; y < y0 + h; y += kEvery)
        for (int x = x0; x < x0 + w; x += kEvery)
            all += 1, shown += clear(x, y);
    return all == 0 ? 0 : double(shown) / all;
}

namespace {

std::string roomText(int stage, int room) {
    return "room " + std::to_string(stage) + ":" + std::to_string(room);
}

} // namespace

std::string HunterViewWatch::told(const Out& o, const char* ending) const {
    std::ostringstream s;
    s << roomText(o.stage, o.room) << ", poll " << o.first << ": the hunter out of the view for "
      << o.last - o.first + 1 << " polls from world (" << o.worldX << ", " << o.worldY << "), his centre";
    const char* sep = " ";
    for (const auto& [far, side] :
         {std::pair{o.above, "above"}, {o.below, "below"}, {o.left, "left of"}, {o.right, "right of"}})
        if (far > 0) s << sep << "up to " << far << " px " << side << " the view", sep = " and ";
    s << " (" << (o.climbed ? "climbing" : o.stood ? "standing" : "in the air") << "); " << ending;
    return s.str();
}

std::vector<RoomFault> HunterViewWatch::look(uint64_t poll) {
    std::vector<RoomFault> faults;
    if (actorCount == 0) return faults;
    ActorRecord& p = *actorTable[0];
    // Dying includes the fall off the bottom of the screen that ends a life.
    const bool dying = deathClock(p) > 0 || p.hitPoints <= 0 || playerState(p) == PlayerStateDying;
    const bool lifeLost = int(status.lives) < lives_;
    const bool roomChanged = stageRecord.stage != stage_ || stageRecord.room != room_;
    const int cx = p.x + p.width / 2, cy = p.y + p.height / 2;
    const bool out = cx < 0 || cx >= kScreenW || cy < 0 || cy >= kScreenH;
    // Going down through a floor of the room (carried, not fallen into a pit) is noted: a life lost
    // soon after is not a fall to a death.
    const int feetX = worldXOf(&p) + 16, feetY = worldYOf(&p) + 48;
    // A floor that moved since the last poll (a lift's car, a sinking plank) is one he rides down
    // with, not one he goes through: its place is written from the screen before the view moves on.
    const auto moved = [&](int set, int i, const CollisionSegment& g) {
        const auto& was = segmentYs_[size_t(set)];
        return size_t(i) < was.size() && was[size_t(i)] != std::pair<int, int>{g.y1, g.y2};
    };
    if (!roomChanged && !lifeLost && feetY > feetY_) {
        // The segments read in place: this runs at every poll he goes down.
        for (int set = SegmentSetPlatform; set <= SegmentSetSolid; ++set)
            for (int i = 0; i < stageRecord.segmentCount[set] && i < kSegmentCapacity; ++i) {
                const CollisionSegment& g = stageRecord.segments[set][i];
                const int x1 = std::min(g.x1, g.x2), x2 = std::max(g.x1, g.x2);
                if (x1 == x2 || feetX < x1 || feetX > x2 || g.value == SegmentDamage || moved(set, i, g))
                    continue;
                const int y = g.y1 + (g.y2 - g.y1) * (feetX - g.x1) / (g.x2 - g.x1);
                if (feetY_ <= y && y < feetY) throughFloorY_ = y, throughFloorPoll_ = poll;
            }
    }
    for (int set = SegmentSetPlatform; set <= SegmentSetSolid; ++set) {
        auto& was = segmentYs_[size_t(set)];
        was.clear();
        for (int i = 0; i < stageRecord.segmentCount[set] && i < kSegmentCapacity; ++i)
            was.emplace_back(stageRecord.segments[set][i].y1, stageRecord.segments[set][i].y2);
    }
    feetY_ = feetY;
    const bool throughFloor = throughFloorPoll_ > 0 && poll - throughFloorPoll_ <= 120;
    if (roomChanged || lifeLost) throughFloorPoll_ = 0; // for the next room or life
    if (!open_ && !dyingBefore_ && dying && throughFloor && !out)
        faults.push_back({stageRecord.stage, stageRecord.room,
                          roomText(stageRecord.stage, stageRecord.room) + ", poll " + std::to_string(poll) +
                              ": the hunter went down through the floor at y " +
                              std::to_string(throughFloorY_) + " (world x " + std::to_string(feetX) +
                              ") and out of the view to a lost life"});
    dyingBefore_ = dying;
    if (open_) {
        const char* ending = nullptr;
        bool excused = false;
        if (dying || lifeLost) {
            ending = throughFloor ? "it ended in a lost life after he went down through a floor"
                                  : "it ended in a lost life";
            excused = out_.fellAllAlong && !throughFloor;
        } else if (roomChanged) {
            ending = "it ended with the next room";
            const int x = out_.lastCentreX, y = out_.lastCentreY;
            excused = x < 48 || x >= roomW_ - 48 || y < 48 || y >= roomH_ - 48;
        } else if (!out) {
            ending = "he came back into it";
        }
        if (ending != nullptr) {
            open_ = false;
            if (!excused) faults.push_back({out_.stage, out_.room, told(out_, ending)});
        }
    }
    stage_ = stageRecord.stage, room_ = stageRecord.room, lives_ = status.lives;
    roomW_ = stageRecord.layerWidth[1] * 16, roomH_ = stageRecord.layerHeight[1] * 16;
    if (dying || !out) return faults;
    if (!open_) {
        open_ = true;
        out_ = Out{};
        out_.first = poll, out_.stage = stage_, out_.room = room_;
        out_.worldX = worldXOf(&p), out_.worldY = worldYOf(&p);
    }
    out_.last = poll;
    out_.lastCentreX = cx + stageRecord.cameraX, out_.lastCentreY = cy + stageRecord.cameraY;
    out_.above = std::max(out_.above, -cy);
    out_.below = std::max(out_.below, cy - kScreenH + 1);
    out_.left = std::max(out_.left, -cx);
    out_.right = std::max(out_.right, cx - kScreenW + 1);
    // In the air whatever cell shows (a knock-back shows the hurt cell).
    const bool climbing = airClock(p)<0, inAir = airClock(p)> 0 || speedY(p) != 0.0;
    out_.climbed = out_.climbed || climbing;
    out_.stood = out_.stood || (!inAir && !climbing);
    out_.fellAllAlong = out_.fellAllAlong && inAir && cy >= kScreenH;
    return faults;
}

std::vector<RoomFault> HunterViewWatch::finish() {
    std::vector<RoomFault> faults;
    if (open_) faults.push_back({out_.stage, out_.room, told(out_, "the run ended")});
    open_ = false;
    return faults;
}

std::vector<RoomFault> BlowWatch::look(uint64_t poll) {
    std::vector<RoomFault> faults;
    if (actorCount == 0) return faults;
    const ActorRecord& p = *actorTable[0];
    const bool sameRoom =
        stageRecord.stage == stage_ && stageRecord.room == room_ && int(status.lives) == lives_;
    if (!sameRoom) shown_.clear(), alive_.clear(), touching_.clear(), came_.clear();
    const WorldRect hunter{p.x + p.hitX, p.y + p.hitY, p.hitW, p.hitH};
    // What can hurt: the foes and hazards, whose touch combat turns into a blow.
    auto hurts = [](const ActorRecord& a) {
        return (a.layer == LayerEnemy || a.layer == LayerHazard) && a.damage > 0;
    };
    std::set<Who> touchingNow, shownNow, aliveNow;
    std::map<const ActorRecord*, uint64_t> came;
    for (int i = 1; i < actorCount; ++i) {
        const ActorRecord& a = *actorTable[i];
        if (!hurts(a)) continue;
        const auto was = came_.find(&a);
        const Who who{&a, a.kind, came[&a] = was != came_.end() ? was->second : poll};
        aliveNow.insert(who);
        if (a.hitW > 0 && a.hitH > 0 && hunter.overlaps({a.x + a.hitX, a.y + a.hitY, a.hitW, a.hitH}))
            touchingNow.insert(who);
        if (showsOnScreen(a)) shownNow.insert(who);
    }
    came_ = std::move(came);
    if (sameRoom && p.hitPoints < hp_ && hp_ > 0) {
        // Combat comes first in a pass: what touched him at the last poll struck; a kind that hurts
        // him from its own step touches him now.
        std::set<Who> struck = touching_;
        struck.insert(touchingNow.begin(), touchingNow.end());
        std::ostringstream blow;
        blow << roomText(stage_, room_) << ", poll " << poll << ": a blow of " << hp_ - p.hitPoints
             << " at world (" << worldXOf(&p) << ", " << worldYOf(&p) << ")";
        if (struck.empty()) blow << " from no foe touching him";
        // Fair when one of them showed long enough, or all the while it was there (a shot just
        // thrown by something in sight).
        bool seen = struck.empty();
        for (const Who& w : struck) {
            int times = 0, there = 0;
            for (size_t k = 0; k < shown_.size(); ++k)
                times += shown_[k].count(w) > 0, there += alive_[k].count(w) > 0;
            blow << "; " << kindCalled(w.kind) << " shown in " << times << " of the " << there
                 << " polls it was there, of the last " << shown_.size();
            seen = seen || times >= kShownPolls || (times == there && there > 0);
        }
        blows.push_back(blow.str());
        if (!seen) faults.push_back({stage_, room_, blow.str()});
    }
    shown_.push_back(std::move(shownNow));
    alive_.push_back(std::move(aliveNow));
    if (int(shown_.size()) > kLookBack) shown_.erase(shown_.begin()), alive_.erase(alive_.begin());
    touching_ = std::move(touchingNow);
    stage_ = stageRecord.stage, room_ = stageRecord.room, lives_ = status.lives, hp_ = p.hitPoints;
    return faults;
}

const std::vector<Warner>& warners() {
    static const std::vector<Warner> kWarners = {
        {"RollingBoulder", "its shake",
         [](const ActorRecord& a) {
             return whole(a.vars[standalone::BoulderState]) == standalone::BoulderShaking;
         }},
        {"CeilingRootTrap", "its root peeking out",
         [](const ActorRecord& a) {
             const int c = whole(a.vars[corridor::RootClock]);
             return c >= 8 && c < 12;
         }},
        {"WallSpikeTrap", "its wind-up",
         [](const ActorRecord& a) { return whole(a.vars[spikes::SpikeState]) == spikes::SpikeWindingUp; }},
    };
    return kWarners;
}

std::vector<RoomFault> WarningWatch::look(uint64_t poll) {
    std::vector<RoomFault> faults;
    if (stageRecord.stage != stage_ || stageRecord.room != room_) open_.clear();
    stage_ = stageRecord.stage, room_ = stageRecord.room;
    std::set<const ActorRecord*> present;
    for (int i = 1; i < actorCount; ++i) {
        const ActorRecord& a = *actorTable[i];
        if (a.layer == LayerDead) continue;
        const std::string name = kindCalled(a.kind);
        const Warner* warner = nullptr;
        for (const Warner& w : warners())
            if (name == w.kind) warner = &w;
        if (warner == nullptr) continue;
        present.insert(&a);
        auto found = open_.find(&a);
        if (found != open_.end() && found->second.warner != warner) open_.erase(found), found = open_.end();
        const bool warns = warner->warns(a);
        const bool shows = showsOnScreen(a);
        if (found == open_.end()) {
            if (!warns) continue;
            Warning w{warner, poll};
            w.worldX = a.x + stageRecord.cameraX, w.worldY = a.y + stageRecord.cameraY;
            found = open_.emplace(&a, w).first;
        }
        if (warns && found->second.after > 0) { // warning again before it came at him: a new warning
            warnings.push_back(roomText(stage_, room_) + ", poll " + std::to_string(found->second.first) +
                               ": " + warner->kind +
                               " warned again before it struck in sight or came at the hunter");
            Warning again{warner, poll};
            again.worldX = a.x + stageRecord.cameraX, again.worldY = a.y + stageRecord.cameraY;
            found->second = again;
        }
        Warning& w = found->second;
        if (warns && w.after == 0) {
            w.polls += 1, w.shown += shownShare(a) >= 0.5;
            continue;
        }
        // The warning is over and the strike under way: judged when it begins in sight, or when it
        // comes at the hunter (its hit box within 48 px of his) in the polls after.
        w.after += 1;
        const ActorRecord& p = *actorTable[0];
        const WorldRect near{a.x + a.hitX - 48, a.y + a.hitY - 48, a.hitW + 96, a.hitH + 96};
        const bool comesAtHim =
            a.layer != LayerScenery && near.overlaps({p.x + p.hitX, p.y + p.hitY, p.hitW, p.hitH});
        const bool inSight = w.after == 1 && shows;
        if (!inSight && !comesAtHim && w.after < kStrikeWithin) continue;
        std::ostringstream s;
        s << roomText(stage_, room_) << ", poll " << w.first << ": " << w.warner->kind << " at world ("
          << w.worldX << ", " << w.worldY << ") showed " << w.warner->warning << " in " << w.shown
          << " of its " << w.polls << " polls, then "
          << (inSight      ? "struck in sight"
              : comesAtHim ? "came at the hunter"
                           : "struck out of sight");
        warnings.push_back(s.str());
        if ((inSight || comesAtHim) && w.shown * 2 < w.polls) faults.push_back({stage_, room_, s.str()});
        open_.erase(found);
    }
    for (auto it = open_.begin(); it != open_.end();)
        it = present.count(it->first) ? std::next(it) : open_.erase(it);
    return faults;
}
