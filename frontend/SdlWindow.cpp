/*
 * Brings up SDL video and a window with a GL ES 3.0 context in one constructor, or throws.
 * Construction then records what the driver really granted, swap sync and buffer depths, since
 * that can differ from what was asked. Sizes are read from SDL at each call, so they follow a
 * resize.
 */
#include "frontend/SdlWindow.h"

#include <stdexcept>

#include "frontend/KeepFreedMemory.h"

namespace kb {

SdlWindow::SdlWindow(const WindowOptions& options) {
  KeepFreedMemory();
  // SDL picks its video driver during initialization, so the hint has to come first.
  if (options.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    throw std::runtime_error(std::string("no display: ") + SDL_GetError());
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // The frame is drawn straight into the window when nothing reads it back.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                             options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_) context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    // The reason is copied before Close, whose SDL calls could replace it. Close is called by hand
    // because the destructor does not run when the constructor throws.
    const std::string reason = SDL_GetError();
    Close();
    throw std::runtime_error("no OpenGL ES 3.0 window: " + reason);
  }
  synced_ = SDL_GL_SetSwapInterval(1) == 0;
  int depth = 0, stencil = 0;
  SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depth);
  SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &stencil);
  depthAndStencil_ = depth >= 24 && stencil >= 8;
}

SdlWindow::~SdlWindow() { Close(); }

bool SdlWindow::FollowRefresh(bool on) {
  if (on == following_) return synced_;
  following_ = on;
  // True needs both the request and the driver's consent: turning the wait off may succeed and
  // still gives false.
  synced_ = SDL_GL_SetSwapInterval(on ? 1 : 0) == 0 && on;
  return synced_;
}

void SdlWindow::Close() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  context_ = nullptr;
  window_ = nullptr;
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Vector2 SdlWindow::WindowSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

// In pixels, which on a high-DPI display can outnumber the units of WindowSize.
Vector2 SdlWindow::DrawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

}  // namespace kb
