// Starting the game headless: the game binary on an empty scene and on the workshop; in
// process, an empty scene and the workshop, each up to its first frame, on one SQLite store
// (a first start writes the default stock into a new one); and the first opening of the
// inventory screen, whose pages are built then.

#include <benchmark/benchmark.h>

#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>

#include "bench/WorkshopRoom.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "store/InventoryScreen.h"

namespace kb::bench {
namespace {

// The whole game binary started headless on `scene` with a script of one frame, as a player
// starts it: the process, the store opened, the scene loaded and its first frame run.
void StartTheGame(benchmark::State& state, const char* scene) {
  BenchAssets assets(3);
  TempDir data("kb-bench-process");
  const std::filesystem::path script = data.path / "one-frame.txt";
  std::ofstream(script) << "frames 1\n";
  const std::string assetsDir = assets.dir.path.string(), dataDir = data.path.string(), scriptPath = script.string();
  const auto run = [&] {
    const char* argv[] = {KB_GAME_BINARY, "--headless", "--script", scriptPath.c_str(), "--scene", scene,
                          "--assets", assetsDir.c_str(), "--data-dir", dataDir.c_str(), nullptr};
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int status = -1;
    if (posix_spawn(&pid, argv[0], &quiet, nullptr, const_cast<char* const*>(argv), environ) == 0)
      waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&quiet);
    return status == 0;
  };
  if (!run()) return state.SkipWithError("the game did not play its script");  // the first start writes the stock
  for (auto _ : state)
    if (!run()) return state.SkipWithError("the game did not play its script");
}

void BM_GameStartOnAnEmptyScene(benchmark::State& state) { StartTheGame(state, "Empty"); }
BENCHMARK(BM_GameStartOnAnEmptyScene)->Apply(MinMax)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GameStartOnTheWorkshop(benchmark::State& state) { StartTheGame(state, "Workshop"); }
BENCHMARK(BM_GameStartOnTheWorkshop)->Apply(MinMax)->Unit(benchmark::kMillisecond)->UseRealTime();

// Starts `scene` on a store that has been through one start already.
void StartOn(benchmark::State& state, const char* scene) {
  BenchAssets assets(3);
  TempDir data("kb-bench-start");
  { SqlitePreferenceStore first(data.path / "prefs.db"); Room warm(assets.dir.path, first); }
  SqlitePreferenceStore prefs(data.path / "prefs.db");
  for (auto _ : state) {
    auto room = std::make_unique<Room>(assets.dir.path, prefs, scene);
    state.PauseTiming();
    if (!room->loaded) return state.SkipWithError("the scene did not load");
    room.reset();
    state.ResumeTiming();
  }
}

void BM_StartOfAnEmptyScene(benchmark::State& state) { StartOn(state, "Empty"); }
BENCHMARK(BM_StartOfAnEmptyScene)->Apply(MinMax)->Unit(benchmark::kMillisecond);

void BM_StartOfTheWorkshop(benchmark::State& state) { StartOn(state, "Workshop"); }
BENCHMARK(BM_StartOfTheWorkshop)->Apply(MinMax)->Unit(benchmark::kMillisecond);

// The very first start: the store is new and the default stock goes into it.
void BM_FirstStartOfTheWorkshop(benchmark::State& state) {
  BenchAssets assets(3);
  for (auto _ : state) {
    state.PauseTiming();
    auto data = std::make_unique<TempDir>("kb-bench-first");
    auto prefs = std::make_unique<SqlitePreferenceStore>(data->path / "prefs.db");
    state.ResumeTiming();
    auto room = std::make_unique<Room>(assets.dir.path, *prefs);
    state.PauseTiming();
    if (!room->loaded) return state.SkipWithError("the workshop did not load");
    room.reset();
    prefs.reset();
    data.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstStartOfTheWorkshop)->Apply(MinMax)->Unit(benchmark::kMillisecond);

// From the call to open until the screen stands open (it completes two frames later).
void BM_FirstOpeningOfTheInventory(benchmark::State& state) {
  BenchAssets assets(3);
  TempDir data("kb-bench-open");
  SqlitePreferenceStore prefs(data.path / "prefs.db");
  for (auto _ : state) {
    state.PauseTiming();
    auto room = std::make_unique<Room>(assets.dir.path, prefs);
    InventoryScreen* screen = InventoryScreen::instance.Get();
    if (!screen) return state.SkipWithError("the workshop has no inventory screen");
    state.ResumeTiming();
    screen->TurnInventory(true);
    for (int i = 0; i < 3; ++i) room->world.Frame(kFrameSeconds);
    state.PauseTiming();
    room.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstOpeningOfTheInventory)->Apply(MinMax)->Unit(benchmark::kMillisecond);

// After the first opening, each page shown for the first time makes its cards: the slowest
// page is what a player may wait for.
void BM_FirstShowingOfEachPage(benchmark::State& state) {
  BenchAssets assets(3);
  TempDir data("kb-bench-pages");
  SqlitePreferenceStore prefs(data.path / "prefs.db");
  double slowest = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto room = std::make_unique<Room>(assets.dir.path, prefs);
    InventoryScreen* screen = InventoryScreen::instance.Get();
    if (!screen) return state.SkipWithError("the workshop has no inventory screen");
    screen->TurnInventory(true);
    for (int i = 0; i < 3; ++i) room->world.Frame(kFrameSeconds);
    state.ResumeTiming();
    for (int page = 1; page < static_cast<int>(screen->PagesLocalObjects.size()); ++page) {
      const auto start = std::chrono::steady_clock::now();
      screen->OpenPage(page);
      room->world.Frame(kFrameSeconds);
      slowest = std::max(slowest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    state.PauseTiming();
    room.reset();
    state.ResumeTiming();
  }
  state.counters["slowest_page_ms"] = slowest;
}
BENCHMARK(BM_FirstShowingOfEachPage)->Apply(MinMax)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kb::bench
