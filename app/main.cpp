// The game binary: the game in its window, or headless: the script runner, or the bare world.

#include <atomic>
#include <chrono>
#include <csignal>
#include <exception>
#include <iostream>
#include <thread>

#include "app/Game.h"
#include "app/Options.h"
#include "app/runner/ScriptRunner.h"
#include "engine/log/Log.h"
#include "frontend/GameWindow.h"

namespace {

std::atomic<bool> gStop{false};

int RunScript(kb::Game& game, const kb::Options& options) {
  kb::ScriptError error;
  auto lines = kb::ReadScript(options.script, error);
  if (!lines) {
    std::cerr << options.script.string() << ":" << error.line << ": " << error.message << "\n";
    return kb::kScriptError;
  }
  kb::ScriptRunner runner(game, options.script.string(), std::cout, std::cerr);
  return runner.Run(*lines);
}

// Plays the scene in real time with nothing drawn.
int RunWithoutWindow(kb::Game& game, const kb::Options& options) {
  std::signal(SIGINT, [](int) { gStop = true; });
  std::signal(SIGTERM, [](int) { gStop = true; });
  kb::Log::Info("Kitbench is running without a window; press Ctrl+C to quit");
  using Clock = std::chrono::steady_clock;
  const auto frameTime = std::chrono::duration<double>(kb::kFrameSeconds);
  auto last = Clock::now();
  for (int frame = 0; !gStop && (options.frames < 0 || frame < options.frames); ++frame) {
    const auto now = Clock::now();
    game.Frame(std::chrono::duration<double>(now - last).count());
    last = now;
    std::this_thread::sleep_until(now + std::chrono::duration_cast<Clock::duration>(frameTime));
  }
  return 0;
}

int RunWindow(kb::Game& game, const kb::Options& options) {
  try {
    kb::WindowOptions window;
    window.width = options.windowWidth;
    window.height = options.windowHeight;
    kb::GameWindow gameWindow(game.GetWorld(), window);
    return gameWindow.Run({options.frames, options.screenshot, !options.screenshot.empty()});
  } catch (const std::exception& e) {
    kb::Log::Error(std::string("The window did not open: ") + e.what());
    return 1;
  }
}

}  // namespace

int main(int argc, char** argv) {
  kb::Log::EchoToStderr();
  int exitCode = 0;
  auto options = kb::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), exitCode);
  if (!options) return exitCode;

  kb::Game game(options->assetsDir, options->dataDir);
  const std::string scene = options->scene.empty() ? std::string(kb::kStartScene) : options->scene;
  if (!game.LoadScene(scene)) return kb::kScriptError;
  if (options->headless && !options->script.empty()) return RunScript(game, *options);
  if (options->headless) return RunWithoutWindow(game, *options);
  return RunWindow(game, *options);
}
