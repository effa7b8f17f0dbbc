// The breakable scenery's slots (crumbling blocks, breakable walls, hidden spawners), for their file and
// their tests.
#pragma once

namespace breakable_scenery {

enum BlockVar { BlockDebrisLine = 0, BlockStoodFrames = 2, BlockStartY = 5, BlockSegment = 6 };

enum WallVar { WallBits = 0, WallDebrisDepth = 4, WallLeft = 5, WallRight = 6, WallTop = 7, WallBottom = 8 };

enum WallBits { WallBitLeft = 1, WallBitRight = 2, WallBitTop = 4, WallBitBottom = 8 };

enum HiddenVar { HiddenContents = 0, HiddenClock = 1 };

enum HiddenContents { HiddenBrute = 0, HiddenFlyerItem = 7, HiddenLastItem = 50 };

} // namespace breakable_scenery
