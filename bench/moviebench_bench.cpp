// The benchmark program's reveal in the frame loop: the workshop with one computer switched on
// and its desktop showing the program, with 32 blocks in progress (a 32-thread processor), and
// for comparison the same room with the program open and not started.

#include <benchmark/benchmark.h>

#include "bench/WorkshopRoom.h"
#include "computer/LaptopDesktop.h"
#include "computer/Moviebench.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "workshop/MonitorBase.h"

namespace kb::bench {
namespace {

constexpr int kTable = 1;
constexpr int kBenchmarkProgram = 2;

// Table 1's computer with a 32-thread processor, switched on and past its boot.
struct BenchRoom {
  BenchRoom() {
    StoreComputers(prefs, kTable + 1);
    const std::string t = std::to_string(kTable);
    prefs.SetString("InstalledMotherboardName" + t, "ForgeX5");
    prefs.SetString("InstalledCPUName" + t, "KoraQ9Max");
    prefs.SetString("0InstalledRAMName" + t, "Strata16GBDDR5");
    prefs.SetString("1InstalledRAMName" + t, "Strata16GBDDR5");
    room = std::make_unique<Room>(AssetsDir(), prefs);
    if (!room->loaded) return;
    room->Settle();
    room->SwitchAllOn();
    room->Settle(14 * 60);
    TableBase* table = TableManagerBase::instance->Tables[kTable].Get();
    MonitorBase* monitor = table ? table->MonitorScript.Get() : nullptr;
    GameObject* screen = monitor ? monitor->Owner() : nullptr;
    desktop = screen ? screen->GetComponentInChildren<LaptopDesktop>(true) : nullptr;
  }
  // The program opened afresh, and started when `run`.
  Moviebench* Open(bool run) {
    if (!desktop) return nullptr;
    desktop->CloseProgram(kBenchmarkProgram);
    desktop->OpenProgram(kBenchmarkProgram);
    room->Settle(2);
    GameObject* window = desktop->programms[kBenchmarkProgram].ProgramObject.Get();
    Moviebench* program = window ? window->GetComponent<Moviebench>() : nullptr;
    if (program && run) {
      program->Run();
      room->Settle(2);
    }
    return program;
  }

  MemoryPreferenceStore prefs;
  std::unique_ptr<Room> room;
  LaptopDesktop* desktop = nullptr;
};

void BM_FrameWithTheRevealOn32Threads(benchmark::State& state) {
  BenchRoom bench;
  Moviebench* program = bench.Open(true);
  if (!program || program->BlocksInProgress() != 32) return state.SkipWithError("the benchmark did not start 32 blocks");
  for (auto _ : state) {
    bench.room->world.Frame(kFrameSeconds);
    if (program->RenderProcess) continue;
    state.PauseTiming();  // the run is over: a new window runs again
    program = bench.Open(true);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FrameWithTheRevealOn32Threads)->Apply(MinMax)->Unit(benchmark::kMicrosecond);

void BM_FrameWithTheProgramOpenAndIdle(benchmark::State& state) {
  BenchRoom bench;
  if (!bench.Open(false)) return state.SkipWithError("the benchmark did not open");
  for (auto _ : state) bench.room->world.Frame(kFrameSeconds);
}
BENCHMARK(BM_FrameWithTheProgramOpenAndIdle)->Apply(MinMax)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kb::bench
