// Whole frames of the furnished workshop at 1280×720, drawn offscreen by the frontend's
// renderer: frames per second and the draw calls each frame takes.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/assets/AssetLibrary.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "frontend/GameWindow.h"
#include "frontend/gl/Gl.h"

namespace kb {
namespace {

constexpr int kFrames = 300;
constexpr double kFrameSeconds = 1.0 / 60.0;

std::filesystem::path AssetsDir() { return std::filesystem::path(__FILE__).parent_path().parent_path() / "assets"; }

void BM_RenderWorkshop(benchmark::State& state) {
  AssetLibrary assets(AssetsDir());
  MemoryPreferenceStore prefs;
  World world;
  world.SetAssets(&assets);
  world.SetPrefs(&prefs);
  if (!world.LoadScene("Workshop")) {
    state.SkipWithError("the Workshop scene did not load");
    return;
  }
  WindowOptions options;
  options.width = 1280;
  options.height = 720;
  options.offscreen = true;
  options.sound = false;
  std::unique_ptr<GameWindow> window;
  try {
    window = std::make_unique<GameWindow>(world, options);
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  window->Step(kFrameSeconds);  // meshes built and shaders compiled before the clock runs
  glFinish();

  double frames = 0, drawCalls = 0;
  for (auto _ : state) {
    for (int i = 0; i < kFrames; ++i) {
      window->Step(kFrameSeconds);
      drawCalls += window->DrawCalls();
    }
    glFinish();  // the software renderer works behind the calls; count its work in
    frames += kFrames;
  }
  state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
  state.counters["draw_calls_per_frame"] = drawCalls / frames;
}
BENCHMARK(BM_RenderWorkshop)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kb
