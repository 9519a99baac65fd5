#pragma once
// The game in a window: each frame takes the window's events as input, runs the world (which
// draws through its render hook), shows the picture and keeps the sounds in step. While it
// is open it is the world's screen capturer, model snapshot taker, text measurer and sound
// output.

#include <filesystem>
#include <memory>

#include "engine/scene/World.h"
#include "frontend/SdlWindow.h"
#include "frontend/audio/MixerOutput.h"
#include "frontend/input/InputTranslator.h"
#include "frontend/render/Renderer.h"

namespace kb {

struct RunOptions {
  int frames = -1;                    // stop after this many (-1: until the window closes)
  std::filesystem::path screenshot;   // saved after the last frame when set
  // Every frame counts as 1/60 s, whatever it took, so runs that save a picture repeat exactly.
  bool fixedFrameTime = false;
};

class GameWindow {
 public:
  // Throws std::runtime_error when the window or its drawing cannot be set up.
  GameWindow(World& world, const WindowOptions& options);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // Returns the process's exit code.
  int Run(const RunOptions& options);
  // One frame of `delta` seconds; false once the player has closed the window. Undrawn
  // (`draw` false), the world runs all the same and the window goes on showing the last
  // picture; a screen capture the game takes in such a frame draws it there and then.
  bool Step(double delta, bool draw = true);
  // Whether the player's touches, clicks and keys reach the game (on at first). Closing the
  // window still counts when they do not.
  void SetPlayerInput(bool on) { playerInput_ = on; }
  // Saves the frame last drawn as a PNG picture; false (logged) when it cannot be written.
  bool SaveScreenshot(const std::filesystem::path& file) const;
  int DrawCalls() const { return renderer_->DrawCalls(); }
  long long Triangles() const { return renderer_->Triangles(); }
  int CanvasPicturesRedrawn() const { return renderer_->CanvasPicturesRedrawn(); }
  bool FoldedAPostPass() const { return renderer_->FoldedAPostPass(); }
  std::shared_ptr<Texture> Capture() const { return renderer_->Capture(); }

 private:
  bool PumpEvents();
  void FollowTextFocus();
  void Draw();

  World& world_;
  SdlWindow window_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<MixerOutput> sound_;
  InputTranslator input_;
  bool typing_ = false;
  bool playerInput_ = true;
  bool drawing_ = true;  // whether the frame running is drawn
  bool drawn_ = false;   // whether it has been, so far
};

}  // namespace kb
