#include "frontend/post/SceneTarget.h"

#include <algorithm>
#include <stdexcept>

namespace kb {

namespace {

gl::RenderbufferId MultisampledStorage(GLenum format, int samples, int width, int height) {
  GLuint id = 0;
  glGenRenderbuffers(1, &id);
  glBindRenderbuffer(GL_RENDERBUFFER, id);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
  return gl::RenderbufferId(id);
}

}  // namespace

void SceneTarget::Resize(int width, int height, int samples) {
  plain_.Resize(width, height);
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  samples = std::min(samples, static_cast<int>(maxSamples));
  if (width == width_ && height == height_ && samples == samples_) return;
  width_ = width;
  height_ = height;
  samples_ = samples;
  multisampled_.Reset();
  color_.Reset();
  depth_.Reset();
  if (samples_ <= 0) return;
  GLuint id = 0;
  glGenFramebuffers(1, &id);
  multisampled_ = gl::FramebufferId(id);
  glBindFramebuffer(GL_FRAMEBUFFER, id);
  color_ = MultisampledStorage(GL_RGBA8, samples_, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_.Id());
  depth_ = MultisampledStorage(GL_DEPTH24_STENCIL8, samples_, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_.Id());
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    throw std::runtime_error("the driver refused a multisampled picture of this size");
}

void SceneTarget::Bind() const {
  if (samples_ <= 0) {
    plain_.Bind();
    return;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, multisampled_.Id());
  glViewport(0, 0, width_, height_);
}

GLuint SceneTarget::Resolve() {
  if (samples_ > 0) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, multisampled_.Id());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, plain_.Id());
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  return plain_.ColorTexture();
}

}  // namespace kb
