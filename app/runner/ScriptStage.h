#pragma once
// Where a script's frames are played: straight on the world without a display, or in the
// window, drawn. Every frame is 1/60 s of game time on either, so a script plays the same.

#include <filesystem>
#include <string>

namespace kb {

class ScriptStage {
 public:
  virtual ~ScriptStage() = default;

  // One frame; false once the player has closed the window. `waitLeft` counts the frames of
  // the same wait, or of a finger's move in a drag or pinch up to its lift, still to come after
  // this one (0 outside them and for their last frame).
  virtual bool Frame(int waitLeft) = 0;
  // Saves the frame last drawn as a PNG picture: empty, or why it could not.
  virtual std::string SaveScreenshot(const std::filesystem::path& file) = 0;
};

}  // namespace kb
