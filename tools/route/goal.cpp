// The route finder's goals: reached or not, and how far along the way the game stands.
#include "goal.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/actor.h"
#include "core/kinds.h"
#include "core/stage.h"
#include "core/state.h"

namespace {

bool actorOfKind(int kind) {
    for (int i = 0; i < actorCount; ++i)
        if (actorTable[i]->kind == kind && actorTable[i]->layer != LayerDead) return true;
    return false;
}

struct Point {
    double x, y;
};

Point playerCentre() {
    const ActorRecord& p = *player();
    return {stageRecord.cameraX + p.x + p.hitX + p.hitW / 2.0,
            stageRecord.cameraY + p.y + p.hitY + p.hitH / 2.0};
}

double distanceToRect(Point p, double x1, double y1, double x2, double y2) {
    const double dx = p.x < x1 ? x1 - p.x : (p.x > x2 ? p.x - x2 : 0);
    const double dy = p.y < y1 ? y1 - p.y : (p.y > y2 ? p.y - y2 : 0);
    return dx + dy;
}

// The distance to the nearest exit of this room leading to the goal's room, or -1 when none does.
double distanceToExit(const Goal& g) {
    if (stageRecord.stage != g.stage) return -1;
    const Point p = playerCentre();
    double best = -1;
    auto consider = [&](double d) { best = best < 0 ? d : std::min(best, d); };
    for (int k = 0; k < stageRecord.objectCount && k < kMaxObjects; ++k) {
        const StageObject& o = stageRecord.objects[k];
        if ((o.kind == KindRoomExit || o.kind == KindEdgeExit) && o.param == g.room)
            consider(distanceToRect(p, o.x1, o.y1, o.x2, o.y2));
    }
    for (int i = 1; i < actorCount; ++i) {
        const ActorRecord& a = *actorTable[i];
        if ((a.kind == KindRoomExit || a.kind == KindEdgeExit) && a.layer != LayerDead &&
            a.vars[0] == g.room) {
            const double x = stageRecord.cameraX + a.x, y = stageRecord.cameraY + a.y;
            consider(distanceToRect(p, x, y, x + a.width, y + a.height));
        }
    }
    return best;
}

// The distance to a place goal's box (16 pixels either way of its point), or -1 in another room.
double distanceToPlace(const Goal& g) {
    if (stageRecord.stage != g.stage || stageRecord.room != g.room) return -1;
    return distanceToRect(playerCentre(), g.x - 16, g.y - 16, g.x + 16, g.y + 16);
}

double distanceToKind(int kind) {
    const Point p = playerCentre();
    double best = -1;
    for (int i = 1; i < actorCount; ++i) {
        const ActorRecord& a = *actorTable[i];
        if (a.kind != kind || a.layer == LayerDead) continue;
        const double x = stageRecord.cameraX + a.x, y = stageRecord.cameraY + a.y;
        const double d = distanceToRect(p, x, y, x + a.width, y + a.height);
        best = best < 0 ? d : std::min(best, d);
    }
    return best;
}

} // namespace

// The credits goal: the credits have rolled and are over, and play is at the pass whose first act
// is the title (a state to save from, the last of the game's run). The credits end only on a
// strike or pause after they have run their course, so a move that ends while they roll waits on
// striking rather than standing still.
bool creditsOver(const Seen& seen, bool inPlay) {
    return seen.credits && inPlay && play.gameFlowRequest == GameFlowTitle;
}

char waitMove(const Goal& g) {
    return g.kind == Goal::Credits ? 'A' : 'W';
}

// Whether the boss gauge shows the boss met: a life lost leaves the last fight's gauge standing
// while the room begins anew without the boss, and that gauge is not the boss met again until
// it changes (the boss drops in and fills it).
void watchBossGauge(Seen& seen) {
    if (player()->hitPoints <= 0) {
        seen.boss = 0;
        seen.staleGauge = status.bossHp;
        return;
    }
    if (seen.staleGauge >= 0 && status.bossHp == seen.staleGauge) return;
    seen.staleGauge = -1;
    if (status.bossHp > 0 && play.sceneRequest == SceneRequestNone) seen.boss = 1;
}

// The hit points left to actors of a kind, or -1 when none of them has any.
int foeHitPoints(int kind) {
    int sum = -1;
    for (int i = 1; i < actorCount; ++i) {
        const ActorRecord& a = *actorTable[i];
        if (a.kind == kind && a.layer != LayerDead && a.hitPoints > 0) sum = std::max(sum, 0) + a.hitPoints;
    }
    return sum;
}

bool goalReached(const Goal& g, const Seen& seen) {
    switch (g.kind) {
    case Goal::Room:
        return stageRecord.stage == g.stage && stageRecord.room == g.room;
    case Goal::Place:
        return stageRecord.stage == g.stage && stageRecord.room == g.room && distanceToPlace(g) <= 0;
    case Goal::Boss:
        return seen.boss && status.bossHp <= 0;
    case Goal::Beat:
        return seen.foe && foeHitPoints(g.foe) < 0;
    case Goal::Clear:
        return actorOfKind(KindStageClearTally);
    case Goal::Map:
        return seen.map && play.sceneRequest == SceneRequestNone;
    case Goal::Credits:
        return creditsOver(seen, true);
    }
    return false;
}

namespace {

// The leg of the way the game is on: the boss fight (from the gauge's showing to the orb), the
// scenes after it (the tally, the route map, the ending), or the way itself.
Standing::Leg legNow(const Goal& g, const Seen& seen) {
    if (g.kind == Goal::Room || g.kind == Goal::Place || g.kind == Goal::Beat) return Standing::Way;
    if (seen.credits || stageRecord.stage == 7 || seen.map || actorOfKind(KindStageClearTally))
        return Standing::Scene;
    if (distanceToKind(KindBossClearOrb) >= 0) return Standing::Way;
    return seen.boss ? Standing::Fight : Standing::Way;
}

// How far along the way to the goal the game stands, the player's hit points aside: larger is
// further. Each leg outranks the ones before it.
double wayNow(const Goal& g, const Seen& seen) {
    const Point p = playerCentre();
    const double toward = p.x * g.towardX + p.y * g.towardY;
    // An enemy that bars the way without a gauge counts its hit points taken as way made: otherwise
    // every blow at it looks like standing still.
    const double barrier = kWayPerBarrierHitPoint * seen.barrier.taken;
    if (g.kind == Goal::Room || g.kind == Goal::Place) {
        const double d = g.kind == Goal::Room ? distanceToExit(g) : distanceToPlace(g);
        return (d >= 0 ? 1e6 - d : toward) + barrier;
    }
    if (g.kind == Goal::Beat)
        return (seen.foe ? 2e6 - kWayPerBarrierHitPoint * std::max(0, foeHitPoints(g.foe)) : toward) +
               barrier;
    if (seen.credits) return 7e6;
    if (stageRecord.stage == 7) return 6e6;
    if (seen.map || actorOfKind(KindStageClearTally)) return 5e6;
    const double orb = distanceToKind(KindBossClearOrb);
    if (orb >= 0) return 4e6 - orb + barrier;
    if (seen.boss) return 2e6 + kWayPerBossHitPoint * (status.bossMaxHp - status.bossHp);
    return toward + barrier;
}

} // namespace

Standing standingNow(const Goal& g, const Seen& seen) {
    Standing s;
    s.hitPoints = player()->hitPoints;
    // A player already dying has lost the life, though the count drops only once the fall is over.
    s.lives = status.lives - (s.hitPoints <= 0 ? 1 : 0);
    s.way = wayNow(g, seen);
    s.leg = legNow(g, seen);
    if (s.leg == Standing::Fight) s.bossMaxHp = status.bossMaxHp;
    return s;
}

// A place on the way, for keeping the beam's candidates apart.
std::string placeKey(const Seen& seen) {
    const Point p = playerCentre();
    return std::to_string(stageRecord.stage) + ":" + std::to_string(stageRecord.room) + ":" +
           std::to_string(static_cast<int>(std::floor(p.x / 24))) + ":" +
           std::to_string(static_cast<int>(std::floor(p.y / 24))) + ":" + std::to_string(seen.boss) +
           std::to_string(seen.map) + std::to_string(seen.credits) + ":" + std::to_string(status.bossHp / 4);
}

std::optional<Goal> parseGoal(const std::string& text, int lives, const std::string& toward) {
    Goal g;
    g.minLives = lives;
    unsigned s = 0, r = 0;
    int x = 0, y = 0;
    if (std::sscanf(text.c_str(), "place %u:%u %d %d", &s, &r, &x, &y) == 4) {
        g.kind = Goal::Place;
        g.stage = static_cast<int>(s);
        g.room = static_cast<int>(r);
        g.x = x;
        g.y = y;
    } else if (text.rfind("beat ", 0) == 0 && kindNumber(text.substr(5).c_str()) >= 0) {
        g.kind = Goal::Beat;
        g.foe = kindNumber(text.substr(5).c_str());
    } else if (std::sscanf(text.c_str(), "room %u:%u", &s, &r) == 2) {
        g.kind = Goal::Room;
        g.stage = static_cast<int>(s);
        g.room = static_cast<int>(r);
    } else if (text == "boss") {
        g.kind = Goal::Boss;
    } else if (text == "clear") {
        g.kind = Goal::Clear;
    } else if (text == "map") {
        g.kind = Goal::Map;
    } else if (text == "credits") {
        g.kind = Goal::Credits;
    } else {
        return std::nullopt;
    }
    if (toward == "left") g.towardX = -1;
    if (toward == "up" || toward == "down") {
        g.towardX = 0;
        g.towardY = toward == "up" ? -1 : 1;
    }
    return g;
}
