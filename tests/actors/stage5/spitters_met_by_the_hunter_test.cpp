// Fire spitters met by the real hunter in the demo rooms that send them: the clockwork hall's
// spawner (5:4), the wheel hall's three on the high walk (5:6) and the pendulum hall's one (5:8).
// Whether the hunter stands, walks left or walks right, every spitter keeps near the view, never
// outruns its glide, fires again and again, and once shot down is followed by the next. Skipped
// until the demo data has been built.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "actors/shared/actor_kit.h"
#include "actors/shared/player.h"
#include "actors/stage5/wave_flyers_and_spitters.h"
#include "core/actor.h"
#include "core/arith.h"
#include "core/kinds.h"
#include "core/stage.h"
#include "core/state.h"
#include "support/demo_stage_fixture.h"

namespace {

class SpittersMet : public DemoStageFixture {
  protected:
    SpittersMet() : DemoStageFixture(5, 10) {}

    // The room as a new game begun there finds it: its restart camera and place, the hunter
    // standing on the floor.
    void startIn(uint8_t room) {
        clearActorTable();
        spawn(KindPlayer, 32, 160, 32, 48);
        loadRoom(5, room);
        stageRecord.cameraX = stageRecord.prevCameraX = stageRecord.restartCameraX;
        stageRecord.cameraY = stageRecord.prevCameraY = stageRecord.restartCameraY;
        ActorRecord* p = player();
        initPlayer(p);
        p->x = stageRecord.restartPlayerX;
        p->y = stageRecord.restartPlayerY;
        setInput(0);
    }

    // The wheel hall's high walk, its east part, which releases the three spitters waiting there.
    void ontoTheHighWalksEastPart() {
        shielded(1);
        stageRecord.cameraX = stageRecord.prevCameraX = 556;
        player()->x = 144;
        player()->y = 16;
        shielded(30);
    }

    // The hunter is not what these tests are about: no hit ends its walk or its life.
    void shielded(int frames) {
        for (int t = 0; t < frames; ++t) {
            invulnFrames(*player()) = 60;
            stepFrame();
        }
    }

    static int centreX() { return stageRecord.cameraX + player()->x + 16; }
};

enum class Move { Stand, Left, Right };

struct Case {
    uint8_t room;
    Move move;
    int shotDown; // spitters shot down after their second volley, at least
};

std::string describe(const Case& c) {
    const char* moves[] = {"standing", "walking left", "walking right"};
    return "room 5:" + std::to_string(c.room) + ", the hunter " + moves[static_cast<int>(c.move)];
}

TEST_F(SpittersMet, EverySpitterKeepsNearTheViewAndFiresAgainWhateverTheHunterDoes) {
    const Case cases[] = {
        {4, Move::Stand, 12}, {4, Move::Left, 12}, {4, Move::Right, 12},
        {6, Move::Stand, 1},  {6, Move::Left, 3},  {6, Move::Right, 1},
        {8, Move::Stand, 1},  {8, Move::Left, 1},  {8, Move::Right, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(describe(c));
        startIn(c.room);
        // The way in that brings the spitters out.
        if (c.room == 4) {
            // Into the hall, where the spawner sends them from the left.
            setInput(InputLeft);
            shielded(300);
        } else if (c.room == 6) {
            // Onto the high walk's east part, which releases the three.
            ontoTheHighWalksEastPart();
            ASSERT_EQ(count(KindHoverFireSpitter), 3);
        } else {
            // Far enough left in the pendulum hall for its director to send one.
            setInput(InputLeft);
            for (int t = 0; t < 600 && count(KindHoverFireSpitter) == 0; ++t)
                shielded(1);
            ASSERT_EQ(count(KindHoverFireSpitter), 1);
        }
        const uint32_t held = c.move == Move::Left    ? uint32_t{InputLeft}
                              : c.move == Move::Right ? uint32_t{InputRight}
                                                      : 0u;
        setInput(held);

        struct Seen {
            int volleys = 0, sinceVolley = 0;
        };
        std::map<const ActorRecord*, Seen> seen;
        int shotDown = 0;
        double fastest = 0;
        bool farOff = false, idle = false;
        for (int t = 0; t < 2400; ++t) {
            if (c.move == Move::Left && centreX() < 64) setInput(0); // at the hall's west door
            std::map<const ActorRecord*, int> before;
            for (ActorRecord* s : live(KindHoverFireSpitter))
                before[s] = whole(s->vars[SpitterState]);
            shielded(1);
            ASSERT_EQ(stageRecord.room, c.room);
            std::map<const ActorRecord*, Seen> now;
            for (ActorRecord* s : live(KindHoverFireSpitter)) {
                const int state = whole(s->vars[SpitterState]);
                auto was = before.find(s);
                Seen n = was != before.end() && seen.count(s) ? seen[s] : Seen{};
                if (state == SpitterWaiting || state == SpitterDying || isDead(s)) {
                    now[s] = n;
                    continue;
                }
                if (was != before.end() && was->second == SpitterFiring && state == SpitterAiming) {
                    ++n.volleys, n.sinceVolley = 0;
                    if (n.volleys == 2) s->hitPoints = 0, ++shotDown;
                } else {
                    ++n.sinceVolley;
                }
                fastest = std::max(fastest, std::hypot(s->vars[SpitterSpeedX], s->vars[SpitterSpeedY]));
                // About a screen beyond the view at most (a woken spitter of the wheel hall comes
                // in from 304 pixels over it).
                if (!farOff && (s->x < -400 || s->x > 720 || s->y < -360 || s->y > 600)) {
                    farOff = true;
                    ADD_FAILURE() << "a spitter at screen " << s->x << "," << s->y << " at frame " << t
                                  << ", state " << state;
                }
                if (!idle && n.sinceVolley > 600) {
                    idle = true;
                    ADD_FAILURE() << "a spitter has not fired for 600 frames, at screen " << s->x << ","
                                  << s->y << " in state " << state << " with speed " << s->vars[SpitterSpeedX]
                                  << "," << s->vars[SpitterSpeedY] << " at frame " << t;
                }
                now[s] = n;
            }
            seen = now;
        }
        // Its glide speeds it up to a little over 4 pixels a frame and a knock-back throws it at 5.
        EXPECT_LE(fastest, 5);
        EXPECT_GE(shotDown, c.shotDown);
    }
}

// A lost life takes every spitter with it, the ones still waiting out of sight too.
TEST_F(SpittersMet, ALostLifeTakesTheWaitingSpittersWithIt) {
    startIn(6);
    ontoTheHighWalksEastPart();
    ASSERT_EQ(count(KindHoverFireSpitter), 3);
    const int livesBefore = status.lives;
    player()->hitPoints = 0;
    invulnFrames(*player()) = 0;
    for (int t = 0; t < 300 && status.lives == livesBefore; ++t)
        stepFrame();
    ASSERT_EQ(status.lives, livesBefore - 1);
    stepFrames(60);
    EXPECT_EQ(count(KindHoverFireSpitter), 0);
    EXPECT_EQ(flag(0), 0);
}

} // namespace
