/*
 * Keeps a colour texture and an optional depth buffer at the caller's drawing size, rebuilding
 * them when it changes. Resize has to come before Bind, which sets the viewport from the recorded
 * size. For the window, Resize records the size and makes nothing.
 */
#include "frontend/gl/Framebuffer.h"

#include <stdexcept>

namespace kb::gl {

void Framebuffer::Resize(int width, int height) {
  if (width == width_ && height == height_ && (framebuffer_.Id() || window_)) return;
  width_ = width;
  height_ = height;
  if (window_) return;
  GLuint id = 0;
  glGenFramebuffers(1, &id);
  // Assigning the new handle deletes the framebuffer it replaces.
  framebuffer_ = FramebufferId(id);
  glBindFramebuffer(GL_FRAMEBUFFER, id);

  color_ = MakeTexture();
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_.Id(), 0);

  depth_.Reset();
  if (depthStencil_) {
    GLuint rb = 0;
    glGenRenderbuffers(1, &rb);
    depth_ = RenderbufferId(rb);
    glBindRenderbuffer(GL_RENDERBUFFER, rb);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, rb);
  }
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    throw std::runtime_error("the driver refused an offscreen picture of this size");
}

void Framebuffer::Bind() const {
  // For the window the id is 0, GL's default framebuffer.
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.Id());
  glViewport(0, 0, width_, height_);
}

}  // namespace kb::gl
