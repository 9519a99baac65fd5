#include "frontend/post/FoldedBackground.h"

#include <string>

#include "frontend/gl/FullScreenTriangle.h"

namespace kb {

namespace {

constexpr const char* kFragmentShader = R"(
uniform vec3 uBackground;
out vec4 fragColor;
void main() { fragColor = vec4(ColourEffects(uBackground), 1.0); }
)";

std::string Source(unsigned features) {
  return "#version 300 es\nprecision highp float;\n" + ColourEffectsSource(features) + kFragmentShader;
}

}  // namespace

FoldedBackground::FoldedBackground(gl::DrawCounter& draws) : draws_(draws), empty_(gl::MakeVertexArray()) {}

void FoldedBackground::Draw(Color background, const ColourEffects& effects) {
  auto it = programs_.find(effects.features);
  if (it == programs_.end())
    it = programs_.try_emplace(effects.features, gl::kFullScreenVertexShader, Source(effects.features).c_str()).first;
  gl::Program& program = it->second;
  program.Use();
  SetColourEffectUniforms(program, effects);
  glUniform3f(program.Uniform("uBackground"), background.r, background.g, background.b);
  glDepthRangef(1, 1);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(empty_.Id());
  draws_.Arrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glEnable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
  glDepthRangef(0, 1);
}

}  // namespace kb
