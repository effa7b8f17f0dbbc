// The final boss's room in memory: the stage 6 fixture on room 9 (one screen, floor at y 208) with
// the hunter standing where the test puts it, and the boss's core set down directly.
#pragma once

#include <vector>

#include "actors/stage6/final_boss.h"
#include "actors/stage6/stage6_fixture.h"

class FinalBossTest : public Stage6Test {
  protected:
    void SetUp() override {
        Stage6Test::SetUp();
        stageRecord.room = 9;
        player()->x = 40;
        player()->y = 160;
    }
    // The core after its first frame: its parts spawned, the anchor at (160, 64). With `shown` the
    // body's fade-in is skipped and the fight has begun.
    ActorRecord* core(bool shown = true) {
        ActorRecord* c = spawn(KindFinalBossCore, 0, 0, 1, 1);
        stepFrame();
        if (shown) flag(final_boss::kEntryFight) = final_boss::FightOn;
        return c;
    }
    static int phaseOf(const ActorRecord* c) { return whole(c->vars[final_boss::CorePhase]); }
    static ActorRecord* hitTarget() {
        for (ActorRecord* a : live(KindFinalBossHurtbox))
            if (whole(a->vars[final_boss::HurtboxRole]) == final_boss::HurtboxTarget) return a;
        return nullptr;
    }
    // Steps until the core enters `phase` (or `most` frames pass); the frames taken.
    int runToPhase(const ActorRecord* c, int phase, int most = 3000) {
        int frames = 0;
        while (phaseOf(c) != phase && frames < most)
            stepFrame(), ++frames;
        return frames;
    }
    static double pose() { return flag(final_boss::kEntryPose); }
    // Back to the room with only the hunter in it and a clean blackboard, for the next case.
    static void reset() {
        clearActorTable();
        ActorRecord* p = spawn(KindPlayer, 40, 160, 32, 48);
        p->layer = LayerPlayer;
        p->hitPoints = 16;
        p->hitX = 9, p->hitY = 8, p->hitW = 14, p->hitH = 34;
        for (double& f : stageRecord.stageFlagTable)
            f = 0;
    }
};
