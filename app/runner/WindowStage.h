#pragma once
// The script in the game's window: each frame is drawn and shown. The window is the
// script's from here on: the player's own clicks and keys are left out so that they cannot
// mix into the script's input. Inside a wait (or a finger's move) only every Nth frame is
// drawn (N from --draw-every, 1 by default), counted back from its last, which is always
// drawn: a picture saved after it is the one every frame drawn would give.

#include "app/Game.h"
#include "app/runner/ScriptStage.h"
#include "frontend/GameWindow.h"

namespace kb {

class WindowStage final : public ScriptStage {
 public:
  WindowStage(GameWindow& window, int drawEvery) : window_(window), drawEvery_(drawEvery) {
    window_.SetPlayerInput(false);
  }

  bool Frame(int waitLeft) override { return window_.Step(kFrameSeconds, waitLeft % drawEvery_ == 0); }
  std::string SaveScreenshot(const std::filesystem::path& file) override {
    return window_.SaveScreenshot(file) ? "" : "the screenshot could not be written to " + file.string();
  }

 private:
  GameWindow& window_;
  int drawEvery_;
};

}  // namespace kb
