/*
 * Owns the offscreen storage for the 3D view: a plain framebuffer with readable colour and depth
 * textures, plus a multisampled one when samples are asked for. Resize must come first; Bind then
 * picks the framebuffer to draw into, and Resolve or ResolveInto copies the result out. Without
 * samples the view is drawn straight into the plain textures, so Resolve has nothing to do.
 */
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

gl::FramebufferId MakeFramebuffer() {
  GLuint id = 0;
  glGenFramebuffers(1, &id);
  glBindFramebuffer(GL_FRAMEBUFFER, id);
  return gl::FramebufferId(id);
}

void CheckComplete() {
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    throw std::runtime_error("the driver refused an offscreen picture of this size");
}

}  // namespace

void SceneTarget::Resize(int width, int height, int samples) {
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // Clamped before the comparison, so asking for 16 samples where the driver allows 4 compares as
  // 4 and does not rebuild the storage on each call. The stored count starts at -1, which no
  // clamped value equals, so the first call always builds.
  samples = std::clamp(samples, 0, static_cast<int>(maxSamples));
  if (width == width_ && height == height_ && samples == samples_) return;
  width_ = width;
  height_ = height;
  samples_ = samples;

  // Stays bound on return, and the attachments below go to whichever framebuffer is bound.
  plain_ = MakeFramebuffer();
  color_ = gl::MakeTexture();
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_.Id(), 0);
  depth_ = gl::MakeTexture();
  // GLES 3 does not filter depth textures of this format; with linear filtering the texture would
  // be incomplete and not readable.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH24_STENCIL8, width, height, 0, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8,
               nullptr);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, depth_.Id(), 0);
  CheckComplete();

  multisampled_.Reset();
  multisampledColor_.Reset();
  multisampledDepth_.Reset();
  if (samples_ <= 0) return;
  multisampled_ = MakeFramebuffer();
  multisampledColor_ = MultisampledStorage(GL_RGBA8, samples_, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, multisampledColor_.Id());
  // The same format as the plain depth texture, as a depth blit between the two requires.
  multisampledDepth_ = MultisampledStorage(GL_DEPTH24_STENCIL8, samples_, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, multisampledDepth_.Id());
  CheckComplete();
}

void SceneTarget::Bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, samples_ > 0 ? multisampled_.Id() : plain_.Id());
  glViewport(0, 0, width_, height_);
}

void SceneTarget::Resolve() {
  if (samples_ > 0) CopyTo(plain_.Id(), GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Leaves the read and draw bindings on different framebuffers, so the caller binds what it draws
// into next.
void SceneTarget::ResolveInto(GLuint framebuffer) { CopyTo(framebuffer, GL_COLOR_BUFFER_BIT); }

void SceneTarget::CopyTo(GLuint framebuffer, GLbitfield buffers) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, samples_ > 0 ? multisampled_.Id() : plain_.Id());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
  // Source and destination rectangles are identical because GLES 3 does not scale or shift a
  // multisampled resolve.
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, buffers, GL_NEAREST);
}

}  // namespace kb
