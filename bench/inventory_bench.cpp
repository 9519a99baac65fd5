// The inventory screen of the workshop: opening it (the counts refreshed, the first page
// shown, the layout settled), a search over the whole catalogue, and a frame with it open.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/assets/AssetLibrary.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"
#include "store/InventoryScreen.h"

namespace kb {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

std::filesystem::path AssetsDir() { return KB_ASSETS_DIR; }

// The workshop with its inventory screen built and closed, as after loading.
struct Workshop {
  Workshop() : assets(AssetsDir()) {
    world.SetAssets(&assets);
    world.SetPrefs(&prefs);
    loaded = world.LoadScene("Workshop");
    world.Frame(kFrameSeconds);
  }
  InventoryScreen* Screen() const { return InventoryScreen::instance.Get(); }

  AssetLibrary assets;
  MemoryPreferenceStore prefs;
  World world;
  bool loaded = false;
};

void BM_OpenAndCloseTheInventory(benchmark::State& state) {
  Workshop workshop;
  if (!workshop.loaded || !workshop.Screen()) return state.SkipWithError("the workshop has no inventory screen");
  InventoryScreen& screen = *workshop.Screen();
  for (auto _ : state) {
    screen.TurnInventory(true);
    workshop.world.Frame(kFrameSeconds);
    screen.TurnInventory(false);
    workshop.world.Frame(kFrameSeconds);
    workshop.world.Frame(kFrameSeconds);
  }
}
BENCHMARK(BM_OpenAndCloseTheInventory)->Unit(benchmark::kMillisecond);

// A word found on one page: the result list is made and laid out.
void BM_SearchTheCatalogue(benchmark::State& state) {
  Workshop workshop;
  if (!workshop.loaded || !workshop.Screen()) return state.SkipWithError("the workshop has no inventory screen");
  InventoryScreen& screen = *workshop.Screen();
  screen.TurnInventory(true);
  workshop.world.Frame(kFrameSeconds);
  for (auto _ : state) {
    screen.SearchInput->SetTextWithoutNotify("volt");
    screen.Search();
    workshop.world.GetService<UiSystem>().ForceLayout();
    screen.DestroySearch();
    workshop.world.Frame(kFrameSeconds);
  }
}
BENCHMARK(BM_SearchTheCatalogue)->Unit(benchmark::kMicrosecond);

// A frame of the world with the screen open on its first page.
void BM_FrameWithTheInventoryOpen(benchmark::State& state) {
  Workshop workshop;
  if (!workshop.loaded || !workshop.Screen()) return state.SkipWithError("the workshop has no inventory screen");
  workshop.Screen()->TurnInventory(true);
  for (int i = 0; i < 5; ++i) workshop.world.Frame(kFrameSeconds);
  for (auto _ : state) workshop.world.Frame(kFrameSeconds);
}
BENCHMARK(BM_FrameWithTheInventoryOpen)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kb
