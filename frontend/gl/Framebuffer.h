#pragma once
// An offscreen picture to draw into: an RGBA colour texture, with depth and stencil when the
// 3D view is drawn into it.

#include "frontend/gl/GlObjects.h"

namespace kb::gl {

class Framebuffer {
 public:
  explicit Framebuffer(bool depthStencil) : depthStencil_(depthStencil) {}
  // The window's own framebuffer, which the swap shows: nothing of it is made here.
  static Framebuffer Window() {
    Framebuffer window(true);
    window.window_ = true;
    return window;
  }

  // Makes the storage this size when it is not already; nothing is kept of the old picture.
  void Resize(int width, int height);
  void Bind() const;
  GLuint ColorTexture() const { return color_.Id(); }
  GLuint Id() const { return framebuffer_.Id(); }
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  bool depthStencil_;
  bool window_ = false;
  int width_ = 0;
  int height_ = 0;
  FramebufferId framebuffer_;
  TextureId color_;
  RenderbufferId depth_;
};

}  // namespace kb::gl
