// The breakable wall block and the secret passage block: the names of their vars slots.
#pragma once

namespace blocks {

// BreakableWallBlock: its look (0 or 1, the room parameter) and the indices of its two walls (set
// 2) and its top (set 1).
enum WallBlockVar { WallBlockLook = 0, WallBlockLeftWall = 5, WallBlockRightWall = 6, WallBlockTop = 7 };

// SecretPassageBlock: 1 once the front layer has been redrawn.
enum SecretBlockVar { SecretFrontRedrawn = 4 };

// The height above which the player's feet make the secret block redraw the front layer.
inline constexpr int kSecretFrontLine = 304;

} // namespace blocks
