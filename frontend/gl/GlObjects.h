/*
 * Wraps GL object names in move-only handles, so ownership passes on instead of being shared. The
 * Make functions return a new name already owned, and each kind of object has its own handle type,
 * so a texture cannot be assigned to a buffer. The GL context must still be current when a handle
 * holding a name is destroyed or reset.
 */
#pragma once
// Owning handles for OpenGL objects: each deletes its object when it goes.

#include <utility>

#include "frontend/gl/Gl.h"

namespace kb::gl {

template <void (*Delete)(GLuint)>
class Handle {
 public:
  Handle() = default;
  explicit Handle(GLuint id) : id_(id) {}
  ~Handle() { Reset(); }
  // The source is left with 0, so its destructor deletes nothing.
  Handle(Handle&& other) noexcept : id_(std::exchange(other.id_, 0)) {}
  Handle& operator=(Handle&& other) noexcept {
    // Without this check, moving a handle onto itself would delete its object.
    if (this != &other) {
      Reset();
      id_ = std::exchange(other.id_, 0);
    }
    return *this;
  }

  GLuint Id() const { return id_; }
  void Reset() {
    if (id_) Delete(id_);
    id_ = 0;
  }

 private:
  GLuint id_ = 0;
};

inline void DeleteBuffer(GLuint id) { glDeleteBuffers(1, &id); }
inline void DeleteVertexArray(GLuint id) { glDeleteVertexArrays(1, &id); }
inline void DeleteTexture(GLuint id) { glDeleteTextures(1, &id); }
inline void DeleteFramebuffer(GLuint id) { glDeleteFramebuffers(1, &id); }
inline void DeleteRenderbuffer(GLuint id) { glDeleteRenderbuffers(1, &id); }
inline void DeleteProgram(GLuint id) { glDeleteProgram(id); }

using BufferId = Handle<DeleteBuffer>;
using VertexArrayId = Handle<DeleteVertexArray>;
using TextureId = Handle<DeleteTexture>;
using FramebufferId = Handle<DeleteFramebuffer>;
using RenderbufferId = Handle<DeleteRenderbuffer>;
using ProgramId = Handle<DeleteProgram>;

inline BufferId MakeBuffer() {
  GLuint id = 0;
  glGenBuffers(1, &id);
  return BufferId(id);
}
inline VertexArrayId MakeVertexArray() {
  GLuint id = 0;
  glGenVertexArrays(1, &id);
  return VertexArrayId(id);
}
// A texture sampled with linear filtering and clamped edges, as every picture here is.
inline TextureId MakeTexture() {
  GLuint id = 0;
  glGenTextures(1, &id);
  // Still bound on return, which Framebuffer::Resize relies on when it gives the texture storage.
  glBindTexture(GL_TEXTURE_2D, id);
  // GL's default minifying filter wants mipmaps, without which the texture would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return TextureId(id);
}

}  // namespace kb::gl
