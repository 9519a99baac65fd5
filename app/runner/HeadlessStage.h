#pragma once
// The world's frames with nothing drawn: there is no picture to save.

#include "app/Game.h"
#include "app/runner/ScriptStage.h"

namespace kb {

class HeadlessStage final : public ScriptStage {
 public:
  explicit HeadlessStage(Game& game) : game_(game) {}

  bool Frame(int) override {
    game_.Frame();
    return true;
  }
  std::string SaveScreenshot(const std::filesystem::path&) override {
    return "a screenshot needs the window; leave out --headless";
  }

 private:
  Game& game_;
};

}  // namespace kb
