/*
 * Runs a windowless game for each test: a temporary folder becomes the working directory, the
 * headless platform starts on it, and a floor room with a player is installed. Tests then drive
 * the shared globals (input, stageRecord, actorTable, kindTable) one frame at a time and read
 * results back from the actor table and the platform's event log. Kind entries and the working
 * directory belong to the whole process, so TearDown has to put both back.
 */
#include "support/game_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "core/io.h"
#include "core/kinds.h"
#include "core/state.h"
#include "platform/dx.h"
#include "platform/platform.h"

void GameFixture::SetUp() {
    // mkdtemp replaces the six X's in place, so the pattern needs a writable buffer, which
    // afterwards holds the folder's real name.
    std::string pattern = (std::filesystem::temp_directory_path() / "sixfold-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dataDir = pattern;
    previousWorkingDir_ = std::filesystem::current_path();
    std::filesystem::current_path(dataDir);
    registerKind(kIdleKind, nullptr, nullptr);
    freshRoom();
}

// The mask given to setInput is not cleared here, so a test calling this midway still holds its
// buttons at the next stepFrame.
void GameFixture::freshRoom() {
    platformConfigure({Backend::Headless, dataDir.string(), seed});
    ASSERT_EQ(dxDxLib_Init(), 0);
    resetGameState();
    useRoom(makeFloorRoom(20, 15, 208));
    spawnActor(KindPlayer, 32, 160, 32, 48);
}

void GameFixture::TearDown() {
    clearActorTable();
    for (const auto& [kind, behaviour] : savedKinds_)
        kindTable[kind] = behaviour;
    savedKinds_.clear();
    dxDxLib_End();
    // The working directory is inside dataDir, so it is left before the folder is deleted; the
    // error_code overload keeps a failed deletion from throwing.
    std::filesystem::current_path(previousWorkingDir_);
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);
}

void GameFixture::stepFrame() {
    input.prevInputMask = input.inputMask;
    input.inputMask = input.inputEnabled ? heldInput_ : 0;
    // Combat judges the positions left by the last actor pass, and whatever it kills is removed
    // before updateActors can step it.
    resolveCombat();
    removeDeadActors();
    stageRecord.prevCameraX = stageRecord.cameraX;
    stageRecord.prevCameraY = stageRecord.cameraY;
    updateActors();
}

void GameFixture::stepFrames(int frames) {
    for (int i = 0; i < frames; ++i)
        stepFrame();
}

// Input is not polled, so both masks stay as they were. With the camera at 100 and dx 4, the
// actors see 100 as previous and 104 as current.
void GameFixture::scrollStep(int dx, int dy) {
    resolveCombat();
    removeDeadActors();
    stageRecord.prevCameraX = stageRecord.cameraX;
    stageRecord.prevCameraY = stageRecord.cameraY;
    stageRecord.cameraX = static_cast<int16_t>(stageRecord.cameraX + dx);
    stageRecord.cameraY = static_cast<int16_t>(stageRecord.cameraY + dy);
    updateActors();
}

void GameFixture::useRoom(const RoomDescription& room) {
    installRoom(room);
}

void GameFixture::buildRoom(int widthTiles, int heightTiles, std::vector<CollisionSegment> platforms,
                            std::vector<CollisionSegment> solids, bool floor) {
    RoomDescription room;
    for (RoomLayer& layer : room.layers) {
        layer.width = static_cast<int16_t>(widthTiles);
        layer.height = static_cast<int16_t>(heightTiles);
    }
    room.segments[0] = std::move(platforms);
    // Tiles are 16 px wide: 20 of them give a floor from x 0 to 320.
    if (floor) room.segments[1].push_back({0, 208, static_cast<int16_t>(widthTiles * 16), 208, 0});
    room.segments[2] = std::move(solids);
    installRoom(room);
}

void GameFixture::registerKind(uint8_t kind, ActorStep init, ActorStep update) {
    savedKinds_.emplace(kind, kindTable[kind]); // keeps the first, original entry
    kindTable[kind] = {init, update};
}

void GameFixture::standPlayer() {
    registerKind(KindPlayer, nullptr, nullptr);
}

void GameFixture::loadSoundHandles() {
    // The path must match the one soundCount builds, character for character, backslashes
    // included.
    for (int i = 0; i < kSoundEffectCount; ++i)
        *soundEffectHandle(i) =
            dxLoadSoundMem((std::string("data\\se\\") + kSoundEffectFiles[i] + ".ogg").c_str());
}

ActorRecord* GameFixture::spawn(uint8_t kind, int x, int y, int w, int h, int p0, int p1, int p2, int p3,
                                int p4, int p5) {
    return spawnActor(kind, static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(w),
                      static_cast<int16_t>(h), p0, p1, p2, p3, p4, p5);
}

ActorRecord* GameFixture::weapon(uint8_t kind, int x, int y, int w, int h, int damage) {
    ActorRecord* a = spawn(kind, x, y, w, h);
    a->layer = LayerPlayerAttack;
    // Damage is kept in a signed byte, so it must not exceed 127.
    a->damage = static_cast<int8_t>(damage);
    a->hitPoints = 99;
    return a;
}

std::vector<ActorRecord*> GameFixture::live(uint8_t kind) {
    std::vector<ActorRecord*> out;
    for (int i = 0; i < actorCount; ++i)
        if (actorTable[i]->kind == kind && actorTable[i]->layer != LayerDead) out.push_back(actorTable[i]);
    return out;
}

// The address is looked up first and the layer read only on a match, so a pointer to a removed
// record may be passed.
bool GameFixture::alive(const ActorRecord* a) {
    for (int i = 0; i < actorCount; ++i)
        if (actorTable[i] == a) return a->layer != LayerDead;
    return false;
}

int GameFixture::soundCount(const std::string& name) {
    const auto& played = platformEvents().soundsPlayed;
    return static_cast<int>(
        std::count(played.begin(), played.end(), std::string("data\\se\\") + name + ".ogg"));
}

bool GameFixture::songStarted(const std::string& path) {
    const auto& songs = platformEvents().songsStarted;
    return std::find(songs.begin(), songs.end(), path) != songs.end();
}

bool GameFixture::confirmContinue(GameLoopLocals& locals) {
    int32_t result = 0;
    input.inputMask = 0; // ATTACK newly pressed at the menu's poll
    // The press goes through the headless pad because setInput's mask is read by stepFrame alone;
    // releasing it afterwards keeps ATTACK from staying held in later passes.
    headlessSetPad(InputAttackDefault);
    const bool goesOn = runGameLoopPass(locals, &result);
    headlessSetPad(0);
    return goesOn;
}

void GameFixture::writeDataFile(const std::string& gamePath, const std::vector<uint8_t>& bytes) {
    // The path must be relative, since joining an absolute one would discard dataDir.
    std::string relative = gamePath;
    for (char& c : relative)
        if (c == '\\') c = '/';
    const std::filesystem::path path = dataDir / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
