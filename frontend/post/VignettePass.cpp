#include "frontend/post/VignettePass.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace kb {

namespace {

constexpr const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
void main() { gl_Position = vec4(aPosition, 0.0, 1.0); }
)";

constexpr const char* kFragmentShader = R"(
out vec4 fragColor;
void main() { fragColor = vec4(vec3(Vignette()), 1.0); }
)";

std::string FragmentSource() {
  return "#version 300 es\nprecision highp float;\n" + ColourEffectsSource(post::kVignette) + kFragmentShader;
}

// In clip space the vignette's untouched middle is the circle of radius 2/3 (a third of the
// frame's width and height from its centre). The ring's inner edge is a polygon within that
// circle; its outer edge lies beyond the frame's corners.
constexpr int kSides = 32;
constexpr float kInner = 2.0f / 3.0f, kOuter = 2.0f;

std::vector<float> RingStrip() {
  std::vector<float> strip;
  for (int i = 0; i <= kSides; ++i) {
    const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i % kSides) / kSides;
    const float x = std::cos(angle), y = std::sin(angle);
    strip.insert(strip.end(), {x * kInner, y * kInner, x * kOuter, y * kOuter});
  }
  return strip;
}

}  // namespace

VignettePass::VignettePass(gl::DrawCounter& draws) : draws_(draws) {}

void VignettePass::Build() {
  program_.emplace(kVertexShader, FragmentSource().c_str());
  ring_ = gl::MakeVertexArray();
  vertices_ = gl::MakeBuffer();
  const std::vector<float> strip = RingStrip();
  count_ = static_cast<int>(strip.size() / 2);
  glBindVertexArray(ring_.Id());
  glBindBuffer(GL_ARRAY_BUFFER, vertices_.Id());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(strip.size() * sizeof(float)), strip.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void VignettePass::Draw(const ColourEffects& effects) {
  if (!program_) Build();
  ColourEffects vignette = effects;
  vignette.features = post::kVignette;
  program_->Use();
  SetColourEffectUniforms(*program_, vignette);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ZERO, GL_SRC_COLOR);  // the frame times the share the vignette leaves
  glBindVertexArray(ring_.Id());
  draws_.Arrays(GL_TRIANGLE_STRIP, 0, count_);
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
}

}  // namespace kb
