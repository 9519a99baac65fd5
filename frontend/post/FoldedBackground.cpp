/*
 * Fills the view's uncovered pixels with the recoloured background, using one cached program for
 * each set of feature bits and three vertices drawn without a vertex buffer.
 */
#include "frontend/post/FoldedBackground.h"

#include <string>
#include <utility>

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
  gl::Program& program = programs_.Get(effects.features, [&] {
    return std::pair<std::string, std::string>(gl::kFullScreenVertexShader, Source(effects.features));
  });
  program.Use();
  SetColourEffectUniforms(program, effects);
  glUniform3f(program.Uniform("uBackground"), background.r, background.g, background.b);
  // With both ends of the range at 1, the triangle's depth is 1 whatever its vertices say, so it
  // shows on pixels still cleared to 1 only if the depth test accepts equal depths.
  glDepthRangef(1, 1);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(empty_.Id());
  draws_.Arrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  // Set to fixed values, not to what the caller had before.
  glEnable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
  glDepthRangef(0, 1);
}

}  // namespace kb
