// The game's test binary: every kind and scene installed, as the game binary has them.
#include <gtest/gtest.h>

#include "app/game_app.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    installGame();
    return RUN_ALL_TESTS();
}
