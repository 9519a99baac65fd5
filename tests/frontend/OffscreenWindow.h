#pragma once
// An offscreen window over a world, for pixel tests: null, with the reason, on a machine
// that cannot draw, so the test can skip.

#include <exception>
#include <memory>
#include <string>

#include "frontend/GameWindow.h"

namespace kb::test {

inline std::unique_ptr<GameWindow> OpenOffscreenWindow(World& world, int width, int height, std::string& why) {
  WindowOptions options;
  options.width = width;
  options.height = height;
  options.offscreen = true;
  options.sound = false;
  try {
    return std::make_unique<GameWindow>(world, options);
  } catch (const std::exception& e) {
    why = e.what();
    return nullptr;
  }
}

}  // namespace kb::test
