// Whole frames of the furnished workshop at 1280×720, drawn offscreen by the frontend's
// renderer: frames per second, the draw calls and triangles each frame takes, for the full and the
// cheap lighting path and for each graphics preset. And one icon picture of a case template,
// drawn and read back. LP_NUM_THREADS sets the software renderer's threads; repeated runs
// report their min, median and max. With KB_BENCH_PICTURES set to a folder, each run saves
// the frame it measures there as a PNG, to look at what the figures are for. KB_BENCH_FRAMES
// sets the frames of a repetition (300 by default). KB_BENCH_SETTINGS ("Shadows=0,AO=1") stores
// rows over the preset, to take a preset apart row by row.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetLibrary.h"
#include "engine/log/Log.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "frontend/GameWindow.h"
#include "frontend/gl/Gl.h"
#include "frontend/render/SnapshotRenderer.h"
#include "computer/LockScren.h"
#include "workshop/Table.h"

namespace kb {
namespace {

// Frames a repetition draws; KB_BENCH_FRAMES lowers it for the slow presets on few threads.
int FramesPerRepetition() {
  const char* frames = std::getenv("KB_BENCH_FRAMES");
  const int asked = frames ? std::atoi(frames) : 0;
  return asked > 0 ? asked : 300;
}
constexpr double kFrameSeconds = 1.0 / 60.0;

std::filesystem::path AssetsDir() { return KB_ASSETS_DIR; }

// Saved computers for every table: a case with a board, a power supply, drives and fans.
void FurnishEveryTable(PreferenceStore& prefs) {
  const char* cases[] = {"AeroM", "Tower7White", "MonolithXL"};
  for (int t = 0; t < 3; ++t) {
    const std::string i = std::to_string(t);
    prefs.SetString("CaseInstallOnTable: " + i, cases[t]);
    prefs.SetInt("MotherboardInstall: " + i, 1);
    prefs.SetString("InstalledMotherboardName" + i, "ForgeB4");
    prefs.SetInt("PSUInstall: " + i, 1);
    prefs.SetString("InstalledPSUName" + i, "Volt650Bronze");
    prefs.SetInt("0SSDInstall: " + i, 1);
    prefs.SetString("0InstalledSSDName" + i, "Rapid240");
    prefs.SetInt("0HDDInstall: " + i, 1);
    prefs.SetString("0InstalledHDDName" + i, "Vault1TB");
    for (int slot = 0; slot < 3; ++slot) {
      prefs.SetInt(std::to_string(slot) + "Fan120Install: " + i, 1);
      prefs.SetString(std::to_string(slot) + "InstalledFan120Name" + i, "Whirl120");
    }
  }
}

void SwitchEveryComputerOn(World& world) {
  for (GameObject* root : world.Roots())
    for (Table* table : root->GetComponentsInChildren<Table>()) {
      table->ignoreComponentsMising = true;
      table->TryOnComputer();
    }
}

// Runs the window's frames without drawing them: a window draws the frames it runs unless told
// not to, and the slow presets would spend minutes on these.
void RunFrames(GameWindow& window, double seconds) {
  for (int i = 0; i < static_cast<int>(seconds / kFrameSeconds); ++i) window.Step(kFrameSeconds, false);
}

// Past the boot and the unlock, so every monitor shows its desktop.
void ShowEveryDesktop(World& world, GameWindow& window) {
  RunFrames(window, 13.5);
  for (GameObject* root : world.Roots())
    for (LockScren* lock : root->GetComponentsInChildren<LockScren>()) lock->ContuneLoad();
  RunFrames(window, 6);
}

// The room: empty, with a switched-on computer on every table (its monitor booting), the
// same with every monitor showing its desktop, or with the computers switched off.
enum Room { kEmpty, kBooting, kDesktops, kSwitchedOff };

// The graphics presets the settings screen can reach: everything off, the rows' defaults,
// everything on. The settings apply when the room loads, as in the game.
enum Preset { kEverythingOff, kDefaults, kEverythingOn, kCheapPath };
void StorePreset(PreferenceStore& prefs, Preset preset) {
  if (preset == kDefaults) return;  // nothing stored
  if (preset == kCheapPath) {        // the defaults with the simple lighting
    prefs.SetInt("DetailedLighting", 0);
    return;
  }
  const bool on = preset == kEverythingOn;
  prefs.SetInt("RenderScale", 100);
  prefs.SetInt("AntiAliasingValue", on ? 8 : 0);
  prefs.SetInt("FSR", on);
  prefs.SetInt("AO", on);
  prefs.SetInt("PostProcessing", on);
  prefs.SetInt("Reflections", on);
  prefs.SetInt("ColorBlind", on ? 3 : 0);
  prefs.SetInt("ShowFPS", on);
  prefs.SetInt("DetailedLighting", on);
  prefs.SetInt("Shadows", on);
}

// The rows KB_BENCH_SETTINGS names, stored over the preset.
void StoreOverrides(PreferenceStore& prefs) {
  const char* text = std::getenv("KB_BENCH_SETTINGS");
  std::string rest = text ? text : "";
  while (!rest.empty()) {
    const std::size_t comma = rest.find(',');
    const std::string row = rest.substr(0, comma);
    rest = comma == std::string::npos ? "" : rest.substr(comma + 1);
    const std::size_t equals = row.find('=');
    if (equals != std::string::npos) prefs.SetInt(row.substr(0, equals), std::atoi(row.c_str() + equals + 1));
  }
}

// Frames of the workshop, with a preset.
void RenderWorkshop(benchmark::State& state, Room room, Preset preset) {
  const bool furnished = room != kEmpty;
  AssetLibrary assets(AssetsDir());
  MemoryPreferenceStore prefs;
  if (furnished) FurnishEveryTable(prefs);
  StorePreset(prefs, preset);
  StoreOverrides(prefs);
  World world;
  world.SetAssets(&assets);
  world.SetPrefs(&prefs);
  if (!world.LoadScene("Workshop")) {
    const std::deque<std::string>& lines = Log::Lines();
    state.SkipWithError(("the Workshop scene did not load: " + (lines.empty() ? std::string() : lines.back())).c_str());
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
  if (room == kBooting || room == kDesktops) SwitchEveryComputerOn(world);
  if (room == kDesktops) ShowEveryDesktop(world, *window);
  window->Step(kFrameSeconds);
  glFinish();
  if (const char* folder = std::getenv("KB_BENCH_PICTURES"))
    window->SaveScreenshot(std::filesystem::path(folder) /
                           ("room" + std::to_string(room) + "-preset" + std::to_string(preset) + ".png"));

  double frames = 0, drawCalls = 0, triangles = 0, screenRedraws = 0;
  const std::clock_t work = std::clock();
  const int framesPerRepetition = FramesPerRepetition();
  for (auto _ : state) {
    for (int i = 0; i < framesPerRepetition; ++i) {
      window->Step(kFrameSeconds);
      drawCalls += window->DrawCalls();
      triangles += static_cast<double>(window->Triangles());
      screenRedraws += window->CanvasPicturesRedrawn();
    }
    glFinish();  // the software renderer works behind the calls; count its work in
    frames += framesPerRepetition;
  }
  // Processor time of every thread, the software renderer's included: what a frame costs,
  // less swayed than the frame time by other work on the machine.
  state.counters["all_threads_cpu_ms_per_frame"] =
      1000.0 * static_cast<double>(std::clock() - work) / CLOCKS_PER_SEC / frames;
  state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
  state.counters["frame_ms"] = benchmark::Counter(frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["draw_calls_per_frame"] = drawCalls / frames;
  state.counters["triangles_per_frame"] = triangles / frames;
  state.counters["screen_redraws_per_frame"] = screenRedraws / frames;
}

double Smallest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }
double Largest(const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); }

// Repeated, with the spread a shared machine gives.
void Repeated(benchmark::internal::Benchmark* b) {
  b->Iterations(1)->Repetitions(3)->UseRealTime()->Unit(benchmark::kMillisecond);
  b->ComputeStatistics("min", Smallest)->ComputeStatistics("max", Largest);
}

// range(0): a Room.
void BM_RenderWorkshop(benchmark::State& state) { RenderWorkshop(state, static_cast<Room>(state.range(0)), kDefaults); }

// range(0): the Preset; every computer on, showing its desktop.
void BM_RenderWorkshopPreset(benchmark::State& state) {
  RenderWorkshop(state, kDesktops, static_cast<Preset>(state.range(0)));
}
BENCHMARK(BM_RenderWorkshopPreset)->Arg(kEverythingOff)->Arg(kDefaults)->Arg(kEverythingOn)->Arg(kCheapPath)->Apply(Repeated);

BENCHMARK(BM_RenderWorkshop)->Arg(kEmpty)->Arg(kBooting)->Arg(kDesktops)->Arg(kSwitchedOff)->Apply(Repeated);

// range(0): the picture's side in pixels.
void BM_ModelSnapshot(benchmark::State& state) {
  AssetLibrary assets(AssetsDir());
  const GameObject* model = assets.Template("AeroM");
  if (!model) {
    state.SkipWithError("the AeroM template did not load");
    return;
  }
  WindowOptions options;
  options.offscreen = true;
  options.sound = false;
  std::unique_ptr<SdlWindow> window;
  try {
    window = std::make_unique<SdlWindow>(options);
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  MeshLibrary meshes;
  TextureLibrary textures;
  gl::DrawCounter draws;
  SceneRenderer scene(meshes, textures, draws);
  SnapshotRenderer snapshots(scene);
  const int size = static_cast<int>(state.range(0));
  snapshots.Take(*model, {15, -30, 0}, size);  // meshes built and shaders compiled before the clock runs
  for (auto _ : state) benchmark::DoNotOptimize(snapshots.Take(*model, {15, -30, 0}, size));
}
BENCHMARK(BM_ModelSnapshot)->Arg(128)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kb
