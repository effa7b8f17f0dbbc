// Clock, chance, input, polling, picture handles and message boxes of the headless backend.
#include "platform/platform_fixture.h"

namespace {

class Host : public PlatformTest {};

TEST_F(Host, VirtualClockMovesExactlyOneSixtiethPerShownFrameAndByWaits) {
    EXPECT_EQ(dxGetNowHiPerformanceCount(), 0);
    for (int i = 0; i < 60; ++i)
        dxScreenFlip();
    EXPECT_EQ(dxGetNowHiPerformanceCount(), 1000000);
    dxScreenCopy();
    EXPECT_EQ(dxGetNowHiPerformanceCount(), 1016666);
    dxWaitTimer(666);
    EXPECT_EQ(dxGetNowHiPerformanceCount(), 1682666);
    platformWaitUntil(2000000);
    EXPECT_EQ(dxGetNowHiPerformanceCount(), 2000000);
    platformWaitUntil(5); // the past: no change
    EXPECT_EQ(dxGetNowHiPerformanceCount(), 2000000);
    EXPECT_EQ(platformFlipCount(), 60u);
}

TEST_F(Host, RandomNumbersStayInRangeAndRepeatForASeed) {
    EXPECT_EQ(dxGetRand(0), 0);
    EXPECT_EQ(dxGetRand(-5), 0);
    std::vector<int> first;
    int seen[4] = {};
    for (int i = 0; i < 400; ++i) {
        int r = dxGetRand(3);
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 3);
        ++seen[r];
        first.push_back(r);
    }
    for (int n : seen)
        EXPECT_GT(n, 50);
    EXPECT_GE(dxGetRand(2147483647), 0);
    platformSetSeed(7);
    for (int i = 0; i < 400; ++i)
        ASSERT_EQ(dxGetRand(3), first[static_cast<size_t>(i)]) << i;
    platformSetSeed(8);
    int same = 0;
    for (int i = 0; i < 400; ++i)
        same += dxGetRand(3) == first[static_cast<size_t>(i)];
    EXPECT_LT(same, 200);
}

TEST_F(Host, ScriptedInputIsHeldPerPollAndThePollLimitEndsTheRun) {
    headlessSetInputScript([](uint64_t poll, uint8_t keys[256], uint32_t& pad) {
        if (poll >= 1 && poll <= 2) keys[DxKeyX] = 1;
        if (poll == 2) pad = 16 | 4;
    });
    headlessSetPollLimit(3);
    char keys[256];
    int heldX[3], pads[3];
    for (int i = 0; i < 3; ++i) {
        platformBeginPoll();
        dxGetHitKeyStateAll(keys);
        heldX[i] = keys[DxKeyX];
        pads[i] = dxGetJoypadInputState(1);
    }
    EXPECT_EQ(heldX[0], 0);
    EXPECT_EQ(heldX[1], 1);
    EXPECT_EQ(heldX[2], 1);
    EXPECT_EQ(pads[1], 0);
    EXPECT_EQ(pads[2], 20);
    EXPECT_EQ(dxGetJoypadInputState(2), 0); // only pad 1 exists
    EXPECT_EQ(platformPollCount(), 3u);
    EXPECT_THROW(platformBeginPoll(), PollLimitReached);
}

// The watcher sees every poll begun, the one the limit ends included, before that poll's input is
// held, and stays when the platform is configured again.
TEST_F(Host, APollWatcherSeesEachPollBeforeItsInputUpToTheLimit) {
    std::vector<std::pair<uint64_t, int>> seen; // poll, X held as the watcher looked
    platformSetPollWatcher([&](uint64_t poll) {
        char keys[256];
        dxGetHitKeyStateAll(keys);
        seen.emplace_back(poll, keys[DxKeyX]);
    });
    platformConfigure(PlatformConfig{Backend::Headless, ".", 1});
    headlessSetInputScript([](uint64_t poll, uint8_t keys[256], uint32_t&) { keys[DxKeyX] = poll == 0; });
    headlessSetPollLimit(2);
    platformBeginPoll();
    platformBeginPoll();
    EXPECT_THROW(platformBeginPoll(), PollLimitReached);
    platformSetPollWatcher({});
    const std::vector<std::pair<uint64_t, int>> expected = {{0, 0}, {1, 1}, {2, 0}};
    EXPECT_EQ(seen, expected);
}

TEST_F(Host, KeysSetByHandAndTheClosedWindow) {
    EXPECT_EQ(dxCheckHitKey(DxKeyEscape), 0);
    headlessSetKey(DxKeyEscape, true);
    EXPECT_EQ(dxCheckHitKey(DxKeyEscape), 1);
    EXPECT_EQ(dxCheckHitKey(300), 0);
    EXPECT_EQ(dxProcessMessage(), 0);
    headlessCloseWindow();
    EXPECT_EQ(dxProcessMessage(), -1);
}

TEST_F(Host, PictureHandlesAreNeverReusedAndStaleDeletesAreHarmless) {
    int a = makePicture({"R"});
    dxDeleteGraph(a);
    int b = makePicture({"G"});
    EXPECT_NE(a, b);
    for (int h : {0, -1, a, a, 999999})
        EXPECT_EQ(dxDeleteGraph(h), 0);
    EXPECT_EQ(dxDeleteGraph(a, 0), 0); // as the screens call it, with no log line asked for
    dxDrawGraph(0, 0, b, 0);           // the live picture survived the stale deletes
    EXPECT_EQ(screenPixel(0, 0), 0x00FF00u);
    EXPECT_EQ(dxDrawGraph(0, 0, a, 0), -1);
    // A new configuration drops every picture and still hands out fresh handles.
    platformConfigure(platformConfig());
    EXPECT_GT(makePicture({"W"}), b);
}

TEST_F(Host, MissingOrDamagedPictureIsReportedByItsHandleAndSurvived) {
    writeDataFile("data/broken.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    // A header that declares 100000 x 100000 pixels is refused before anything is decoded.
    std::string huge("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\x01\x86\xa0\0\x01\x86\xa0\x08\x06\0\0\0", 29);
    writeDataFile("data/huge.png", huge + std::string(64, '\0'));
    EXPECT_EQ(dxLoadGraph("data\\huge.png"), -1);
    EXPECT_EQ(dxLoadGraph("data\\missing.png"), -1);
    EXPECT_EQ(dxLoadGraph("data\\broken.png"), -1);
    EXPECT_EQ(dxLoadGraph(""), -1);
    EXPECT_EQ(dxLoadGraph(nullptr), -1);
}

TEST_F(Host, MessageBoxesAreRecordedWithoutWaiting) {
    platformMessageBox("ERROR:\ndata\\key.txt", "エラー");
    ASSERT_EQ(platformEvents().messageBoxes.size(), 1u);
    EXPECT_EQ(platformEvents().messageBoxes[0].first, "ERROR:\ndata\\key.txt");
    EXPECT_EQ(platformEvents().messageBoxes[0].second, "エラー");
    platformClearEvents();
    EXPECT_TRUE(platformEvents().messageBoxes.empty());
}

} // namespace
