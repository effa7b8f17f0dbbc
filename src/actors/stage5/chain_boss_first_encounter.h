// The chain boss's first encounter in the rope shaft: the names of its kinds' vars slots.
#pragma once

#include "actors/stage5/chain_boss.h"

// ChainBossClimbDirector
enum ShaftDirectorVar { ShaftDirClock = 1, ShaftDirMusic = 2, ShaftDirBossGone = 3 };
// ChainBossFirstForm
enum FirstFormVar {
    FormState = 0,
    FormClock = 1,
    FormSpeedX = 2,
    FormSpeedY = 3,
    FormTargetX = 4,
    FormStartX = 5,
    FormStartY = 6,
    FormCutsLeft = 7,
    FormLastColumn = 8,
};
// ChainBossEyeGlint, ChainBossDimmer
enum GlintVar { GlintClock = 1 };
enum DimmerVar { DimmerClock = 1, DimmerRed = 2 };
