// sixfold: the game binary.
#include "app/cli.h"
#include "app/game_app.h"

int main(int argc, char** argv) {
    installGame();
    return runGameBinary(argc, argv, SIXFOLD_DEMO_DIR);
}
