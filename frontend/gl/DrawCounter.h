#pragma once
// Every draw call of a frame goes through here, so the frame can tell how many it made and
// how many triangles they asked for.

#include <cstddef>

#include "frontend/gl/Gl.h"

namespace kb::gl {

class DrawCounter {
 public:
  void Elements(GLenum mode, GLsizei count, GLenum type, std::size_t byteOffset) {
    glDrawElements(mode, count, type, reinterpret_cast<const void*>(byteOffset));
    Count(mode, count, 1);
  }
  void ElementsInstanced(GLenum mode, GLsizei count, GLenum type, GLsizei instances, std::size_t byteOffset = 0) {
    glDrawElementsInstanced(mode, count, type, reinterpret_cast<const void*>(byteOffset), instances);
    Count(mode, count, instances);
  }
  void Arrays(GLenum mode, GLint first, GLsizei count) {
    glDrawArrays(mode, first, count);
    Count(mode, count, 1);
  }

  int Calls() const { return calls_; }
  long long Triangles() const { return triangles_; }
  void Reset() { calls_ = 0, triangles_ = 0; }

 private:
  void Count(GLenum mode, GLsizei count, GLsizei instances) {
    ++calls_;
    if (mode == GL_TRIANGLES) triangles_ += static_cast<long long>(count / 3) * instances;
  }

  int calls_ = 0;
  long long triangles_ = 0;
};

}  // namespace kb::gl
