#include "frontend/render/OutlineRenderer.h"

#include <algorithm>
#include <string>

namespace kb {

namespace {

// Each vertex moves away from its mesh's centre on the screen, so a convex shape grows
// evenly all round.
constexpr const char* kVertexShader = R"(
uniform mat4 uViewProjection;
uniform vec2 uViewport;
uniform float uWidth;
void main() {
  mat4 toClip = uViewProjection * mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 clip = toClip * vec4(aPosition, 1.0);
  vec4 centre = toClip * vec4(0.0, 0.0, 0.0, 1.0);
  if (uWidth > 0.0 && clip.w > 0.0 && centre.w > 0.0) {
    vec2 away = (clip.xy / clip.w - centre.xy / centre.w) * uViewport;
    float length = length(away);
    if (length > 1e-4) clip.xy += away / length * (2.0 * uWidth / uViewport) * clip.w;
  }
  gl_Position = clip;
}
)";

constexpr const char* kFragmentShader = R"(#version 300 es
precision mediump float;
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)";

}  // namespace

OutlineRenderer::OutlineRenderer(MeshLibrary& meshes, gl::DrawCounter& draws)
    : meshes_(meshes),
      draws_(draws),
      program_((std::string("#version 300 es\n") + kPlacementAttributes + kVertexShader).c_str(), kFragmentShader) {}

void OutlineRenderer::Draw(const RenderList& list, const CameraView& camera, Vector2 screen) {
  if (list.outlines.empty()) return;
  // Drawn at the render scale, the width in the picture's own pixels is normalised by it, so
  // an outline keeps its width on the screen; never thinner than a pixel, so it still shows.
  GLint viewport[4] = {0, 0, 1, 1};
  glGetIntegerv(GL_VIEWPORT, viewport);
  const float scale = screen.x > 0 ? static_cast<float>(viewport[2]) / screen.x : 1.0f;
  program_.Use();
  glUniformMatrix4fv(program_.Uniform("uViewProjection"), 1, GL_FALSE, camera.viewProjection.m);
  glUniform2f(program_.Uniform("uViewport"), static_cast<float>(viewport[2]), static_cast<float>(viewport[3]));
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_STENCIL_TEST);
  for (const OutlineGroup& group : list.outlines) {
    if (group.color.a <= 0 || group.width <= 0 || !Prepare(list, group, camera)) continue;
    glClear(GL_STENCIL_BUFFER_BIT);

    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glStencilFunc(GL_ALWAYS, 1, 0xff);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glUniform1f(program_.Uniform("uWidth"), 0);
    DrawRuns();

    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Each pixel of the ring is painted once, so overlapping meshes do not darken it.
    glStencilFunc(GL_NOTEQUAL, 1, 0xff);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUniform4f(program_.Uniform("uColor"), group.color.r, group.color.g, group.color.b, std::min(group.color.a, 1.0f));
    glUniform1f(program_.Uniform("uWidth"), std::max(group.width * scale, 1.0f));
    DrawRuns();
    glDisable(GL_BLEND);
  }
  glDisable(GL_STENCIL_TEST);
  glEnable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
}

bool OutlineRenderer::Prepare(const RenderList& list, const OutlineGroup& group, const CameraView& camera) {
  std::vector<const DrawItem*> items;
  for (std::size_t index : group.items)
    if (camera.Draws(list.items[index])) items.push_back(&list.items[index]);
  if (items.empty()) return false;
  std::stable_sort(items.begin(), items.end(), [](const DrawItem* a, const DrawItem* b) { return a->mesh < b->mesh; });
  runs_ = &instances_.Upload(
      items, [](const DrawItem& item) { return Instance{item.model, {}, {}, {}}; },
      [](const DrawItem& a, const DrawItem& b) { return a.mesh == b.mesh; });
  return true;
}

void OutlineRenderer::DrawRuns() {
  for (const InstanceRun& run : *runs_) instances_.Draw(meshes_.Get(run.item->mesh), run, draws_);
}

}  // namespace kb
