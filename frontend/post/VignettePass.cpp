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
// frame's width and height from its centre). Outside the square around it the frame is four
// bands; between the square and the circle, each corner is a fan to the circle's quarter. Large
// triangles keep the rasteriser's work per pixel low.
constexpr float kInner = 2.0f / 3.0f;
constexpr int kQuarterSides = 8;

void AddRectangle(std::vector<float>& triangles, float left, float bottom, float right, float top) {
  triangles.insert(triangles.end(), {left, bottom, right, bottom, right, top, left, bottom, right, top, left, top});
}

std::vector<float> Ring() {
  std::vector<float> triangles;
  const float r = kInner;
  AddRectangle(triangles, -1, r, 1, 1);
  AddRectangle(triangles, -1, -1, 1, -r);
  AddRectangle(triangles, -1, -r, -r, r);
  AddRectangle(triangles, r, -r, 1, r);
  for (const float sx : {-1.0f, 1.0f})
    for (const float sy : {-1.0f, 1.0f})
      for (int j = 0; j < kQuarterSides; ++j) {
        const float step = std::numbers::pi_v<float> / 2 / kQuarterSides;
        const float a = step * static_cast<float>(j), b = a + step;
        triangles.insert(triangles.end(), {sx * r, sy * r, sx * r * std::cos(a), sy * r * std::sin(a),
                                           sx * r * std::cos(b), sy * r * std::sin(b)});
      }
  return triangles;
}

}  // namespace

VignettePass::VignettePass(gl::DrawCounter& draws) : draws_(draws) {}

void VignettePass::Build() {
  program_.emplace(kVertexShader, FragmentSource().c_str());
  ring_ = gl::MakeVertexArray();
  vertices_ = gl::MakeBuffer();
  const std::vector<float> ring = Ring();
  count_ = static_cast<int>(ring.size() / 2);
  glBindVertexArray(ring_.Id());
  glBindBuffer(GL_ARRAY_BUFFER, vertices_.Id());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(ring.size() * sizeof(float)), ring.data(), GL_STATIC_DRAW);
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
  draws_.Arrays(GL_TRIANGLES, 0, count_);
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
}

}  // namespace kb
