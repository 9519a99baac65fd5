#pragma once
// A linked shader program. Attribute locations are fixed in the sources (layout qualifiers),
// so only uniforms are looked up, once each.

#include <map>
#include <string>

#include "frontend/gl/GlObjects.h"

namespace kb::gl {

class Program {
 public:
  // Throws std::runtime_error with the driver's log when a stage does not compile or link.
  Program(const char* vertexSource, const char* fragmentSource);

  void Use() const { glUseProgram(id_.Id()); }
  GLint Uniform(const std::string& name);

 private:
  ProgramId id_;
  std::map<std::string, GLint> uniforms_;
};

}  // namespace kb::gl
