/*
 * Runs the world frame by frame in an SDL window and connects it to drawing, sound, text input and
 * system services. Step sets the order: events and screen size first, then the world's frame,
 * which draws through the render hook, then presenting, sound and text focus. The flags drawing_
 * and drawn_ link Step with the hooks, telling whether this frame should be drawn and whether it
 * has been. Run repeats Step, chooses each frame's delta and holds the pace.
 */
#include "frontend/GameWindow.h"

#include <chrono>
#include <thread>

#include "engine/assets/AssetLibrary.h"
#include "engine/log/Log.h"
#include "engine/platform/SystemServices.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ModelSnapshots.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/UiSystem.h"
#include "frontend/DesktopSystem.h"
#include "frontend/capture/PngFile.h"
#include "frontend/text/TextLayout.h"

namespace kb {

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kRefreshTarget = 60;

// Empty when the world has no asset library.
std::filesystem::path ContentFolder(const World& world, const char* folder) {
  return world.Assets() ? world.Assets()->Root() / folder : std::filesystem::path();
}

}  // namespace

GameWindow::GameWindow(World& world, const WindowOptions& options) : world_(world), window_(options), input_(world) {
  // The renderer and the text measurer share this one font, so text is laid out with the same font
  // it is drawn with.
  auto font = std::make_shared<const Font>(KB_FONT_FILE);
  renderer_ = std::make_unique<Renderer>(font, ContentFolder(world, "pictures"));
  if (options.sound) sound_ = MixerOutput::Open(ContentFolder(world, "sounds"));
  if (sound_) sound_->PickUp(world);
  world_.GetService<UiSystem>().SetTextMeasurer(std::make_unique<FontMeasurer>(font));
  world_.GetService<ScreenCapture>().SetCapturer([this] {
    // In an undrawn frame the first capture draws the picture and later ones in that frame reuse
    // it. In a drawn frame the capture takes what the renderer holds at that moment.
    if (!drawing_ && !drawn_) Draw();
    return renderer_->Capture();
  });
  world_.GetService<ModelSnapshots>().SetTaker(
      [this](const GameObject& root, Vector3 euler, int size) { return renderer_->Snapshot(root, euler, size); });
  world_.SetRenderHook([this] {
    if (drawing_) Draw();
  });
  world_.SetScreenSize(window_.DrawableSize());
  world_.GetService<SystemServices>().SetBackend(std::make_unique<DesktopSystem>());
  SDL_StopTextInput();  // desktops start with it on; it follows the focus from here
}

GameWindow::~GameWindow() {
  // These callbacks use this window and its renderer, so they are detached here, before the
  // members are destroyed and while the world lives on.
  world_.SetRenderHook({});
  world_.GetService<SystemServices>().SetBackend(nullptr);
  world_.GetService<ScreenCapture>().SetCapturer({});
  world_.GetService<ModelSnapshots>().SetTaker({});
}

bool GameWindow::PumpEvents() {
  const Vector2 windowSize = window_.WindowSize(), drawableSize = window_.DrawableSize();
  for (SDL_Event event; SDL_PollEvent(&event);) {
    if (event.type == SDL_QUIT) return false;
    // Events are still taken off the queue when player input is off, so they do not pile up and
    // reach the game once it is turned on again.
    if (playerInput_) input_.Handle(event, windowSize, drawableSize);
  }
  return true;
}

// The on-screen keyboard shows while a text field has the focus.
void GameWindow::FollowTextFocus() {
  const bool typing = world_.GetService<UiSystem>().Focused() != nullptr;
  // SDL is told only when the state changes. typing_ starts false, which matches the
  // SDL_StopTextInput call in the constructor.
  if (typing == typing_) return;
  typing_ = typing;
  typing ? SDL_StartTextInput() : SDL_StopTextInput();
}

void GameWindow::Draw() {
  renderer_->Render(world_, window_.HasDepthAndStencil() ? window_.DrawableSize() : Vector2{});
  drawn_ = true;
}

bool GameWindow::Step(double delta, bool draw) {
  if (!PumpEvents()) return false;
  const Vector2 drawable = window_.DrawableSize();
  world_.SetScreenSize(drawable);
  drawing_ = draw;
  // Has to be cleared before the world's frame, as both the render hook and a capture can set it.
  // Only a frame that was really drawn is presented and swapped below.
  drawn_ = false;
  world_.Frame(delta);
  if (drawn_) {
    renderer_->Present(static_cast<int>(drawable.x), static_cast<int>(drawable.y));
    window_.Swap();
  }
  if (sound_) sound_->Update();
  FollowTextFocus();
  return true;
}

int GameWindow::Run(const RunOptions& options) {
  using Clock = std::chrono::steady_clock;
  // A time budget depends on how fast the machine is, so it is off in runs with fixed frame time,
  // which have to repeat exactly.
  world_.GetService<SceneLoader>().UseTimeBudget(!options.fixedFrameTime);
  auto last = Clock::now();
  for (int frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
    const auto start = Clock::now();
    // Measured from start to start, so it includes the previous frame's waiting. The first frame's
    // delta is close to zero.
    const double delta = options.fixedFrameTime ? kFrameSeconds : std::chrono::duration<double>(start - last).count();
    last = start;
    if (!Step(delta)) break;
    // Runs with fixed frame time skip the pacing and go as fast as they can.
    if (options.fixedFrameTime) continue;
    // The display's refresh paces the frames at the usual target; other targets (and
    // displays that do not wait) are held to it here.
    const int target = world_.GetService<RenderSettings>().targetFrameRate;
    // The wait below counts from the frame's start, so the work already done is part of it: at a
    // target of 30, a frame that took 10 ms sleeps about 23 ms more. A target of zero or less sets
    // no limit.
    const bool synced = window_.FollowRefresh(target == kRefreshTarget);
    if (!synced && target > 0)
      std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(
                                                std::chrono::duration<double>(1.0 / target)));
  }
  if (options.screenshot.empty()) return 0;
  // Drawn again: a swap may leave the window's own framebuffer undefined.
  Draw();
  // A screenshot that cannot be written makes the exit code 1.
  return SaveScreenshot(options.screenshot) ? 0 : 1;
}

bool GameWindow::SaveScreenshot(const std::filesystem::path& file) const {
  if (!WritePng(*renderer_->Capture(), file)) {
    Log::Error("The screenshot could not be written to " + file.string());
    return false;
  }
  Log::Info("Screenshot saved to " + file.string());
  return true;
}

}  // namespace kb
