#pragma once
// The script in the game's window: each frame is drawn and shown. The window is the
// script's from here on: the player's own clicks and keys are left out so that they cannot
// mix into the script's input.

#include "app/Game.h"
#include "app/runner/ScriptStage.h"
#include "frontend/GameWindow.h"

namespace kb {

class WindowStage final : public ScriptStage {
 public:
  explicit WindowStage(GameWindow& window) : window_(window) { window_.SetPlayerInput(false); }

  bool Frame() override { return window_.Step(kFrameSeconds); }
  std::string SaveScreenshot(const std::filesystem::path& file) override {
    return window_.SaveScreenshot(file) ? "" : "the screenshot could not be written to " + file.string();
  }

 private:
  GameWindow& window_;
};

}  // namespace kb
