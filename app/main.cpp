// The game binary: the game in its window, a script played headless or in the window, or the
// bare world.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <exception>
#include <iostream>
#include <memory>
#include <thread>

#include "app/AssetCheck.h"
#include "app/Game.h"
#include "app/Options.h"
#include "app/runner/HeadlessStage.h"
#include "app/runner/ScriptRunner.h"
#include "app/runner/WindowStage.h"
#include "engine/log/Log.h"
#include "frontend/GameWindow.h"

namespace {

// Set by the signal handlers and read by the frame loop. It lives outside the functions because
// std::signal takes a plain function pointer, so the handlers cannot capture anything.
std::atomic<bool> gStop{false};

// Plays the scene in real time with nothing drawn.
int RunWithoutWindow(kb::Game& game, const kb::Options& options) {
  std::signal(SIGINT, [](int) { gStop = true; });
  std::signal(SIGTERM, [](int) { gStop = true; });
  kb::Log::Info("Kitbench is running without a window; press Ctrl+C to quit");
  using Clock = std::chrono::steady_clock;
  const auto frameTime = std::chrono::duration<double>(kb::kFrameSeconds);
  auto last = Clock::now();
  // Each frame waits for its time; nothing waits after the last one.
  for (int frame = 0; !gStop && (options.frames < 0 || frame < options.frames); ++frame) {
    // Waits for the start of the last frame plus 1/60 s, so time spent inside a frame shortens the
    // wait. A signal that arrives meanwhile is seen only after one more frame.
    if (frame > 0) std::this_thread::sleep_until(last + std::chrono::duration_cast<Clock::duration>(frameTime));
    const auto now = Clock::now();
    // The measured time is passed on, not the nominal 1/60 s, so a late frame moves the game
    // further. The first delta is close to zero.
    game.Frame(std::chrono::duration<double>(now - last).count());
    last = now;
  }
  return 0;
}

// Null, after saying why, when there is no display or no drawing.
std::unique_ptr<kb::GameWindow> OpenWindow(kb::Game& game, const kb::Options& options) {
  // Turns an exception from opening the window into null, so callers choose their exit code.
  try {
    kb::WindowOptions window;
    window.width = options.windowWidth;
    window.height = options.windowHeight;
    return std::make_unique<kb::GameWindow>(game.GetWorld(), window);
  } catch (const std::exception& e) {
    kb::Log::Error(std::string("The window did not open: ") + e.what());
    return nullptr;
  }
}

int RunWindow(kb::Game& game, const kb::Options& options) {
  auto window = OpenWindow(game, options);
  if (!window) return 1;
  return window->Run({options.frames, options.screenshot, !options.screenshot.empty()});
}

int Play(kb::Game& game, kb::ScriptStage& stage, const kb::Options& options,
         const std::vector<kb::ScriptLine>& lines) {
  kb::ScriptRunner runner(game, stage, options.script.string(), std::cout, std::cerr);
  return runner.Run(lines);
}

// The script's exit code, unless the picture asked for at the end could not be saved.
int PlayInWindow(kb::Game& game, const kb::Options& options, const std::vector<kb::ScriptLine>& lines) {
  auto window = OpenWindow(game, options);
  if (!window) return kb::kExpectationFailed;
  kb::WindowStage stage(*window, options.drawEvery);
  const int result = Play(game, stage, options, lines);
  // The picture is saved even when the script failed. Taking the larger code keeps a result that
  // already ranks above kExpectationFailed.
  if (!options.screenshot.empty() && !window->SaveScreenshot(options.screenshot))
    return std::max(result, static_cast<int>(kb::kExpectationFailed));
  return result;
}

int PlayScript(kb::Game& game, const kb::Options& options) {
  kb::ScriptError error;
  auto lines = kb::ReadScript(options.script, error);
  if (!lines) {
    std::cerr << options.script.string() << ":" << error.line << ": " << error.message << "\n";
    return kb::kScriptError;
  }
  if (!options.headless) return PlayInWindow(game, options, *lines);
  kb::HeadlessStage stage(game);
  return Play(game, stage, options, *lines);
}

}  // namespace

int main(int argc, char** argv) {
  // Before anything that may log, so that messages from loading are seen. They go to standard
  // error, apart from the script's own output on standard output.
  kb::Log::EchoToStderr();
  int exitCode = 0;
  auto options = kb::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), exitCode);
  if (!options) return exitCode;
  // Handled before the Game exists, so checking assets does not open the player's preferences.
  if (options->checkAssets)
    return kb::CheckAssets(options->assetsDir.empty() ? kb::DefaultAssetsDir() : options->assetsDir, std::cout);

  // Declared here so that it outlives the window and the stage, which the functions below build
  // from it.
  kb::Game game(options->assetsDir, options->dataDir);
  const std::string_view start = options->script.empty() ? kb::kStartScene : kb::kScriptStartScene;
  const std::string scene = options->scene.empty() ? std::string(start) : options->scene;
  // A scene that does not load ends with the script error code, with or without a script.
  if (!game.LoadScene(scene)) return kb::kScriptError;
  // The script is tested first; PlayScript itself then chooses between window and headless.
  if (!options->script.empty()) return PlayScript(game, *options);
  if (options->headless) return RunWithoutWindow(game, *options);
  return RunWindow(game, *options);
}
