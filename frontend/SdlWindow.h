#pragma once
// The window and its OpenGL ES 3.0 context. Resizable, any shape (portrait or landscape).
// Offscreen, no window system is needed at all: SDL draws into a pbuffer.

#include <SDL.h>

#include <string>

#include "engine/math/Vector.h"

namespace kb {

struct WindowOptions {
  int width = 1280;
  int height = 720;
  std::string title = "Kitbench";
  bool offscreen = false;
  bool sound = true;
};

class SdlWindow {
 public:
  // Throws std::runtime_error with SDL's reason when there is no display or no context.
  explicit SdlWindow(const WindowOptions& options);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  Vector2 WindowSize() const;
  Vector2 DrawableSize() const;
  void Swap() { SDL_GL_SwapWindow(window_); }
  // Whether the display waits for its refresh on each swap.
  bool Synced() const { return synced_; }
  // Waits for the display's refresh at every swap, or not; whether swaps now wait for it.
  bool FollowRefresh(bool on);
  // Whether the window's own framebuffer has the depth and stencil the 3D view needs.
  bool HasDepthAndStencil() const { return depthAndStencil_; }

 private:
  void Close();

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool synced_ = false;
  bool following_ = true;  // swaps wait for the refresh (when the driver lets them)
  bool depthAndStencil_ = false;
};

}  // namespace kb
