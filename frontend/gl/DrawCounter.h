#pragma once
// Every draw call of a frame goes through here, so the frame can tell how many it made.

#include <cstddef>

#include "frontend/gl/Gl.h"

namespace kb::gl {

class DrawCounter {
 public:
  void Elements(GLenum mode, GLsizei count, GLenum type, std::size_t byteOffset) {
    glDrawElements(mode, count, type, reinterpret_cast<const void*>(byteOffset));
    ++calls_;
  }
  void ElementsInstanced(GLenum mode, GLsizei count, GLenum type, GLsizei instances) {
    glDrawElementsInstanced(mode, count, type, nullptr, instances);
    ++calls_;
  }
  void Arrays(GLenum mode, GLint first, GLsizei count) {
    glDrawArrays(mode, first, count);
    ++calls_;
  }

  int Calls() const { return calls_; }
  void Reset() { calls_ = 0; }

 private:
  int calls_ = 0;
};

}  // namespace kb::gl
