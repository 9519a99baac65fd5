// Content loading as the player meets it: the workshop scene loaded cold from its files and
// brought to life, and a case made from its template with every part it restores (its covers
// come back fitted) on a workbench table.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/assets/AssetLibrary.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/scene/World.h"
#include "hardware/CaseBase.h"
#include "workshop/TableBase.h"

namespace kb {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr const char* kCaseTemplate = "AeroM";

std::filesystem::path AssetsDir() { return KB_ASSETS_DIR; }

std::size_t CountObjects(const GameObject& object) {
  std::size_t count = 1;
  for (std::size_t i = 0; i < object.ChildCount(); ++i) count += CountObjects(*object.Child(i));
  return count;
}

// A fresh library each time, so every template is read and built again, as at start-up.
void BM_LoadTheWorkshopFromFiles(benchmark::State& state) {
  MemoryPreferenceStore prefs;
  for (auto _ : state) {
    auto assets = std::make_unique<AssetLibrary>(AssetsDir());
    auto world = std::make_unique<World>();
    world->SetAssets(assets.get());
    world->SetPrefs(&prefs);
    if (!world->LoadScene("Workshop")) return state.SkipWithError("the workshop does not load");
    state.PauseTiming();
    std::size_t objects = 0;
    for (std::size_t i = 0; i < world->SceneRoot().ChildCount(); ++i) objects += CountObjects(*world->SceneRoot().Child(i));
    state.counters["objects"] = static_cast<double>(objects);
    world.reset();
    assets.reset();
    prefs.DeleteAll();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadTheWorkshopFromFiles)->Unit(benchmark::kMillisecond);

// The template is loaded once, as in play; each copy restores its covers in its first frame.
void BM_InstantiateACaseWithItsParts(benchmark::State& state) {
  AssetLibrary assets(AssetsDir());
  MemoryPreferenceStore prefs;
  World world;
  world.SetAssets(&assets);
  world.SetPrefs(&prefs);
  const GameObject* caseTemplate = assets.Template(kCaseTemplate);
  GameObject* place = world.LoadScene("Workshop") ? world.Find("Tables/Table 0/CaseTransform") : nullptr;
  auto* table = place ? place->Parent()->GetComponent<TableBase>() : nullptr;
  if (!caseTemplate || !table) return state.SkipWithError("no case template or no table");
  world.Frame(kFrameSeconds);
  for (auto _ : state) {
    GameObject* copy = world.Instantiate(*caseTemplate, place);
    auto* computer = copy->GetComponent<CaseBase>();
    computer->TableID = 0;
    computer->TableScript = table;
    world.Frame(kFrameSeconds);
    state.PauseTiming();
    state.counters["objects"] = static_cast<double>(CountObjects(*copy));
    world.DestroyImmediate(copy);
    world.Frame(kFrameSeconds);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_InstantiateACaseWithItsParts)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kb
