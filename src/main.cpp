// sixfold: the game binary.
#include "core/cli.h"

int main(int argc, char** argv) { return runGameBinary(argc, argv, SIXFOLD_DEMO_DIR); }
