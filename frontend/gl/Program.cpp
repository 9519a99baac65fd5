/*
 * Compiles two shader stages, links them and serves uniform locations from a cache. A stage that
 * fails to compile is deleted before the driver's log is thrown, and so is a vertex shader left
 * without its fragment partner. Building a program and looking up a new uniform need the GL
 * context current.
 */
#include "frontend/gl/Program.h"

#include <stdexcept>
#include <vector>

namespace kb::gl {

namespace {

std::string InfoLog(GLuint id, bool program) {
  GLint length = 0;
  program ? glGetProgramiv(id, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(id, GL_INFO_LOG_LENGTH, &length);
  // The length includes the closing zero and is 0 when there is no log; one zeroed char then gives
  // an empty string.
  std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1));
  program ? glGetProgramInfoLog(id, length, nullptr, log.data())
          : glGetShaderInfoLog(id, length, nullptr, log.data());
  return log.data();
}

GLuint Compile(GLenum stage, const char* source) {
  const GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    const std::string log = InfoLog(shader, false);
    glDeleteShader(shader);
    throw std::runtime_error(std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                             " shader: " + log);
  }
  return shader;
}

}  // namespace

Program::Program(const char* vertexSource, const char* fragmentSource) {
  const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource);
  GLuint fragment = 0;
  try {
    fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
  } catch (...) {
    glDeleteShader(vertex);
    throw;
  }
  id_ = ProgramId(glCreateProgram());
  glAttachShader(id_.Id(), vertex);
  glAttachShader(id_.Id(), fragment);
  glLinkProgram(id_.Id());
  // Attached shaders are only marked for deletion here and go with the program.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(id_.Id(), GL_LINK_STATUS, &ok);
  // id_ is already constructed, so it deletes the program when this throws.
  if (!ok) throw std::runtime_error("shader program: " + InfoLog(id_.Id(), true));
}

GLint Program::Uniform(const std::string& name) {
  auto it = uniforms_.find(name);
  // A name the program lacks is cached too, as -1, which glUniform calls ignore.
  if (it == uniforms_.end()) it = uniforms_.emplace(name, glGetUniformLocation(id_.Id(), name.c_str())).first;
  return it->second;
}

}  // namespace kb::gl
