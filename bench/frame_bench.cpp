// The game's logic per frame, headless, in the workshop with its HUD: the shipped room with
// no computer, and a room of eight tables with eight complete computers switched on.

#include <benchmark/benchmark.h>

#include "bench/WorkshopRoom.h"
#include "engine/prefs/MemoryPreferenceStore.h"

namespace kb::bench {
namespace {

void BM_FrameInTheEmptyWorkshop(benchmark::State& state) {
  MemoryPreferenceStore prefs;
  Room room(AssetsDir(), prefs);
  if (!room.loaded) return state.SkipWithError("the workshop did not load");
  room.Settle();
  for (auto _ : state) room.world.Frame(kFrameSeconds);
}
BENCHMARK(BM_FrameInTheEmptyWorkshop)->Apply(MinMax)->Unit(benchmark::kMicrosecond);

void BM_FrameWithEightComputersOn(benchmark::State& state) {
  BenchAssets assets;
  MemoryPreferenceStore prefs;
  StoreComputers(prefs, kTables);
  Room room(assets.dir.path, prefs);
  if (!room.loaded) return state.SkipWithError("the workshop did not load");
  room.Settle();
  room.SwitchAllOn();
  room.Settle();
  if (room.ComputersOn() != kTables) return state.SkipWithError("not every computer came back and switched on");
  for (auto _ : state) room.world.Frame(kFrameSeconds);
}
BENCHMARK(BM_FrameWithEightComputersOn)->Apply(MinMax)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kb::bench
