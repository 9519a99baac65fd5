#pragma once
// Captures the screen into a new texture. The window installs a capturer that reads the
// rendered frame; headless there is nothing drawn, so a capture is a black screen-sized picture.

#include <functional>
#include <memory>

#include "engine/render/Texture.h"
#include "engine/scene/World.h"

namespace kb {

class ScreenCapture final : public WorldService {
 public:
  using Capturer = std::function<std::shared_ptr<Texture>()>;

  explicit ScreenCapture(World& world) : world_(world) {}

  void SetCapturer(Capturer capturer) { capturer_ = std::move(capturer); }
  std::shared_ptr<Texture> Capture() const {
    if (capturer_) return capturer_();
    const Vector2 size = world_.ScreenSize();
    return std::make_shared<Texture>(static_cast<int>(size.x), static_cast<int>(size.y));
  }

 private:
  World& world_;
  Capturer capturer_;
};

}  // namespace kb
