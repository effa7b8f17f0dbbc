// The cloud bands' slots, for their file and their tests.
#pragma once

namespace cloud_bands {

// A cloud's private slots.
enum CloudVar { CloudLayer = 0, CloudSpeed = 1, CloudExtraWidth = 2, CloudHeightCut = 3, CloudClock = 6 };

} // namespace cloud_bands
