// A headless game for the option menu, the key settings screens and the stage select: the shared
// sounds loaded (so that what plays is logged), and input scripted per poll.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/io.h"
#include "core/state.h"
#include "platform/platform.h"
#include "support/game_fixture.h"

class MenuFixture : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        loadSharedAssets();
        platformClearEvents();
    }

    // Scripts the input of the polls to come, counted from 0 at this call: keys[p] and pads[p]
    // are held during poll p; past the end nothing is held but Escape, so a screen that does not
    // end by itself quits.
    struct Poll {
        std::vector<int> keys;
        uint32_t pad = 0;
    };
    void scriptPolls(std::vector<Poll> polls) {
        const uint64_t base = platformPollCount();
        headlessSetInputScript([base, polls](uint64_t poll, uint8_t keys[256], uint32_t& pad) {
            uint64_t i = poll - base;
            pad = 0;
            if (i >= polls.size()) {
                keys[0x01] = 1;
                return;
            }
            for (int k : polls[i].keys)
                keys[k] = 1;
            pad = polls[i].pad;
        });
    }

    // One frame of input for screens that run a single frame per call (the option menu).
    void press(uint32_t now, uint32_t before = 0) {
        input.prevInputMask = before;
        input.inputMask = now;
    }

    static int countPlayed(const std::string& path) {
        const auto& played = platformEvents().soundsPlayed;
        return static_cast<int>(std::count(played.begin(), played.end(), path));
    }
};
