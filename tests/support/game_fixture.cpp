#include "support/game_fixture.h"

#include <cstdlib>
#include <fstream>

#include "core/stage.h"
#include "core/state.h"
#include "platform/dx.h"
#include "platform/platform.h"

void GameFixture::SetUp() {
    std::string pattern = (std::filesystem::temp_directory_path() / "sixfold-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dataDir = pattern;
    previousWorkingDir_ = std::filesystem::current_path();
    std::filesystem::current_path(dataDir);

    platformConfigure({Backend::Headless, dataDir.string(), seed});
    ASSERT_EQ(dxDxLib_Init(), 0);
    resetGameState();
    useRoom(makeFloorRoom(20, 15, 208));
    spawnActor(0, 32, 160, 32, 48);
}

void GameFixture::TearDown() {
    clearActorTable();
    for (const auto& [kind, behaviour] : savedKinds_) kindTable[kind] = behaviour;
    savedKinds_.clear();
    dxDxLib_End();
    std::filesystem::current_path(previousWorkingDir_);
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);
}

void GameFixture::stepFrame() {
    input.prevInputMask = input.inputMask;
    input.inputMask = input.inputEnabled ? heldInput_ : 0;
    resolveCombat();
    removeDeadActors();
    stageRecord.prevCameraX = stageRecord.cameraX;
    stageRecord.prevCameraY = stageRecord.cameraY;
    updateActors();
}

void GameFixture::stepFrames(int frames) {
    for (int i = 0; i < frames; ++i) stepFrame();
}

void GameFixture::useRoom(const RoomDescription& room) { installRoom(room); }

void GameFixture::registerKind(uint8_t kind, ActorStep init, ActorStep update) {
    savedKinds_.emplace(kind, kindTable[kind]);  // keeps the first, original entry
    kindTable[kind] = {init, update};
}

void GameFixture::writeDataFile(const std::string& gamePath, const std::vector<uint8_t>& bytes) {
    std::string relative = gamePath;
    for (char& c : relative)
        if (c == '\\') c = '/';
    const std::filesystem::path path = dataDir / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
