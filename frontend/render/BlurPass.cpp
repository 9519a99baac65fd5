/*
 * Softens a framebuffer's picture in place by way of two quarter-size buffers. Apply sets the GL
 * state that its four passes share, and Pass runs each with the same program: a copy down, a blur
 * across, a blur down and a copy back up. Apply ends with the target bound, blending off, and
 * culling and depth testing on, whatever they were before.
 */
#include "frontend/render/BlurPass.h"

#include <algorithm>

#include "frontend/gl/FullScreenTriangle.h"

namespace kb {

namespace {

constexpr int kShrink = 4;
// Matches the last round of the shader's loop, i = 4; change the two together.
constexpr float kTapsPerSide = 4;

// Nine taps of a Gaussian; a zero step copies.
constexpr const char* kFragmentShader = R"(#version 300 es
precision mediump float;
uniform sampler2D uSource;
uniform vec2 uStep;
in vec2 vUv;
out vec4 fragColor;
void main() {
  const float weights[5] = float[5](0.2270, 0.1945, 0.1216, 0.0540, 0.0162);
  vec4 sum = texture(uSource, vUv) * weights[0];
  for (int i = 1; i < 5; ++i) {
    vec2 offset = uStep * float(i);
    sum += (texture(uSource, vUv + offset) + texture(uSource, vUv - offset)) * weights[i];
  }
  fragColor = sum;
}
)";

}  // namespace

BlurPass::BlurPass(gl::DrawCounter& draws)
    : draws_(draws), program_(gl::kFullScreenVertexShader, kFragmentShader), empty_(gl::MakeVertexArray()) {}

void BlurPass::Apply(gl::Framebuffer& target, float radius) {
  const int width = std::max(1, target.Width() / kShrink), height = std::max(1, target.Height() / kShrink);
  small_.Resize(width, height);
  smallOther_.Resize(width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  program_.Use();
  glUniform1i(program_.Uniform("uSource"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(empty_.Id());
  // Tap spacing in small pixels, so the outermost tap lies `radius` full pixels away.
  const float step = std::max(radius / kShrink / kTapsPerSide, 0.5f);
  // A radius of 32 gives a step of 32 / 4 / 4 = 2 small pixels; below 8 the floor of 0.5 holds.
  Pass(target.ColorTexture(), small_, 0, 0);
  Pass(small_.ColorTexture(), smallOther_, step / static_cast<float>(width), 0);
  // Two small buffers are needed because a pass cannot sample the texture it draws into.
  Pass(smallOther_.ColorTexture(), small_, 0, step / static_cast<float>(height));
  Pass(small_.ColorTexture(), target, 0, 0);
  glBindVertexArray(0);
  glEnable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
}

void BlurPass::Pass(GLuint source, gl::Framebuffer& destination, float stepX, float stepY) {
  destination.Bind();
  glBindTexture(GL_TEXTURE_2D, source);
  glUniform2f(program_.Uniform("uStep"), stepX, stepY);
  draws_.Arrays(GL_TRIANGLES, 0, 3);
}

}  // namespace kb
