// The collision probes over full segment sets, and reading the largest room file the format holds.
#include <benchmark/benchmark.h>

#include <cstring>

#include "core/room_file.h"
#include "core/stage.h"

namespace {

void fillSets() {
    std::memset(static_cast<void*>(&stageRecord), 0, sizeof stageRecord);
    for (uint8_t set = 0; set < kSegmentSetCount; ++set) {
        stageRecord.segmentCount[set] = kMaxSegments;
        for (int i = 0; i < kMaxSegments; ++i) {
            const auto x = static_cast<int16_t>(i * 48);
            stageRecord.segments[set][i] = {x, static_cast<int16_t>(200 + set), static_cast<int16_t>(x + 40),
                                            static_cast<int16_t>(190 + set), SegmentFlat};
        }
    }
}

// A probe that crosses nothing walks every segment of all four sets: the worst a probe costs.
void BM_FindCrossedSetMiss(benchmark::State& state) {
    fillSets();
    CrossingPoint out{};
    for (auto _ : state)
        benchmark::DoNotOptimize(findCrossedSet(0, 0, 319, 100, &out));
}
BENCHMARK(BM_FindCrossedSetMiss);

void BM_FindCrossedSetHit(benchmark::State& state) {
    fillSets();
    CrossingPoint out{};
    stageRecord.cameraX = 1600;
    for (auto _ : state)
        benchmark::DoNotOptimize(findCrossedSet(100, 150, 100, 230, &out));
}
BENCHMARK(BM_FindCrossedSetHit);

void BM_ParseLargestRoom(benchmark::State& state) {
    RoomDescription room = makeFloorRoom(150, 100, 1500); // 15000 tiles a layer
    for (auto& set : room.segments)
        set.resize(kMaxSegments);
    room.climbLines.resize(kMaxSegments);
    room.objects.resize(kMaxObjects);
    const std::vector<uint8_t> bytes = writeRoomFile(room);
    for (auto _ : state)
        benchmark::DoNotOptimize(parseRoomFile(bytes.data(), bytes.size()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_ParseLargestRoom)->Unit(benchmark::kMicrosecond);

} // namespace
