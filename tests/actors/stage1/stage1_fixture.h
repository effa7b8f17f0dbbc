// Headless rooms for the first stage's kinds: the actor fixture in a 40 x 15-tile room of stage 1,
// with a player that stands where the test puts it (its own behaviour switched off) and every
// sound effect logged by name.
#pragma once

#include <gtest/gtest.h>

#include "actors/kind_table.h"
#include "core/actor.h"
#include "core/arith.h"
#include "core/kinds.h"
#include "core/room_file.h"
#include "core/stage.h"
#include "core/state.h"
#include "platform/dx.h"
#include "platform/platform.h"
#include "platform/pxtone.h"
#include "support/game_fixture.h"

class Stage1Test : public GameFixture {
  protected:
    void SetUp() override {
        // The player and its weapons are puppets here: the tests place them by hand.
        standPlayer();
        registerKind(KindLashStrike, nullptr, nullptr);
        registerKind(KindSubWeaponStraight, nullptr, nullptr);
        GameFixture::SetUp();
    }

    // Everything back to a 40x15-tile room with a floor at y 208, the player at (32, 160).
    void freshRoom() override {
        GameFixture::freshRoom();
        loadSoundHandles();
        assets.commonPicture = 1001;
        buildRoom(40, 15);
        ActorRecord* p = player();
        p->hitPoints = 16;
        p->hitX = 9;
        p->hitW = 14;
        p->hitY = 8;
        p->hitH = 34;
        stageRecord.stage = 1;
        stageRecord.room = 1;
        stageRecord.stagePicture = 1002;
        platformClearEvents();
    }

    // One running frame in the loop's order: combat, removal, the camera remembered, the pass.
    void step(int frames = 1) { stepFrames(frames); }
};
