// The leaping crawler and the hopping walker: the names of their vars slots.
#pragma once

namespace crawler {

// LeapingCrawler: state, clock, speed, its hit points at the end of the previous update (a drop
// means it was hit), and the crossings and segments its two foot probes found (-1: none).
enum CrawlerVar {
    CrawlerState = 0,
    CrawlerClock = 1,
    CrawlerSpeedX = 2,
    CrawlerSpeedY = 3,
    CrawlerLastHitPoints = 4,
    CrawlerLeftFootX = 5,
    CrawlerLeftFootY = 6,
    CrawlerLeftSegment = 7,
    CrawlerRightSegment = 8,
    CrawlerRightFootX = 10,
    CrawlerRightFootY = 11,
};
inline constexpr int CrawlerCrawling = 0, CrawlerAirborne = 1, CrawlerAboutToLeap = 2, CrawlerBackingOff = 3,
                     CrawlerDefeated = 5;
inline constexpr int kCrawlerScore = 120;

// HoppingWalker: state, clock, speed, its tumbling phase (the room parameter at creation),
// standing clock, the segment and crossing its landing probe found, frames since its defeat.
enum HopperVar {
    HopperState = 0,
    HopperPhaseParam = 0, // at creation
    HopperClock = 1,
    HopperSpeedX = 2,
    HopperSpeedY = 3,
    HopperPhase = 4,
    HopperStandClock = 6,
    HopperSegment = 7,
    HopperDefeatClock = 8,
    HopperFootX = 10,
    HopperFootY = 11,
};
inline constexpr int HopperBeaten = -1, HopperWaiting = 0, HopperStanding = 1, HopperJumping = 2;
// The phase that starts at once, and is left out on NORMAL.
inline constexpr int kHopperEagerPhase = 216;
inline constexpr int kHopperScore = 60;

} // namespace crawler
