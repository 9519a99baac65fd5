#include "frontend/render/SnapshotRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "frontend/render/SavedGlState.h"

namespace kb {

namespace {

constexpr int kSupersample = 2;
constexpr float kFieldOfView = 20;  // narrow, so a model keeps its proportions
constexpr float kFill = 0.9f;       // of half the picture, reached by the model's widest corner
constexpr float kSmallest = 1e-4f;  // half extent a model is framed as at least

// From above, left and in front, so the front, top and left faces read apart.
const LightData kKeyLight{LightType::Directional, {}, Vector3{0.45f, -0.6f, 0.65f}.Normalized(),
                          Color{0.8f, 0.78f, 0.75f, 1}, 0, 0, false};

// The corners of every mesh's bounds in their model placement.
std::vector<Vector3> Corners(const RenderList& list) {
  std::vector<Vector3> corners;
  for (const DrawItem& item : list.items) {
    const MeshBounds bounds = BoundsOf(item.mesh);
    const Vector3 half = bounds.half;
    for (int i = 0; i < 8; ++i)
      corners.push_back(item.model.MultiplyPoint(
          bounds.centre + Vector3{i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z}));
  }
  return corners;
}

// Looking along +Z at the middle of the corners, as near as keeps every corner within kFill.
CameraView Framing(const std::vector<Vector3>& corners) {
  Vector3 low = corners.front(), high = corners.front();
  for (const Vector3 c : corners) {
    low = {std::min(low.x, c.x), std::min(low.y, c.y), std::min(low.z, c.z)};
    high = {std::max(high.x, c.x), std::max(high.y, c.y), std::max(high.z, c.z)};
  }
  const float centreX = (low.x + high.x) / 2, centreY = (low.y + high.y) / 2;
  const float spread = kFill * std::tan(kFieldOfView * std::numbers::pi_v<float> / 360.0f);
  float eyeZ = low.z;
  for (const Vector3 c : corners) {
    const float off = std::max({std::abs(c.x - centreX), std::abs(c.y - centreY), kSmallest});
    eyeZ = std::min(eyeZ, c.z - off / spread);
  }
  const Vector3 eye{centreX, centreY, eyeZ};
  const Matrix4 view = Matrix4::TRS(-eye, Quaternion::Identity(), Vector3::One());
  const Matrix4 projection = Matrix4::Perspective(kFieldOfView, 1, (low.z - eyeZ) / 2, (high.z - eyeZ) * 2);
  return {nullptr, projection * view, eye, ~0u};
}

// Drawn over nothing, colours come out multiplied by their cover; pictures are drawn with
// plain alpha.
void DivideByCover(Texture& picture) {
  for (std::uint32_t& pixel : picture.pixels) {
    const std::uint32_t cover = pixel >> 24;
    if (cover == 0 || cover == 255) continue;
    std::uint32_t plain = cover << 24;
    for (int shift = 0; shift < 24; shift += 8)
      plain |= std::min(255u, ((pixel >> shift & 0xffu) * 255 + cover / 2) / cover) << shift;
    pixel = plain;
  }
}

}  // namespace

std::shared_ptr<Texture> SnapshotRenderer::Take(const GameObject& root, Vector3 eulerDegrees, int size) {
  RenderList list = CollectObjectTree(root, Matrix4::TRS({}, Quaternion::Euler(eulerDegrees), Vector3::One()));
  if (list.items.empty()) return std::make_shared<Texture>(size, size, 0u);
  list.lights = {kKeyLight};
  const SavedGlState saved;
  Draw(list, size);
  return ReadBack(size);
}

void SnapshotRenderer::Draw(const RenderList& list, int size) {
  drawn_.Resize(size * kSupersample, size * kSupersample);
  drawn_.Bind();
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  SceneRenderer::UseWorldDepthAndFacing();
  const CameraView camera = Framing(Corners(list));
  scene_.DrawOpaque(list, camera);
  scene_.DrawTransparent(list, camera);
}

std::shared_ptr<Texture> SnapshotRenderer::ReadBack(int size) {
  picture_.Resize(size, size);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, drawn_.Id());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, picture_.Id());
  // Each picture pixel falls between four drawn ones, so linear filtering averages them.
  glBlitFramebuffer(0, 0, drawn_.Width(), drawn_.Height(), 0, 0, size, size, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, picture_.Id());
  auto picture = std::make_shared<Texture>(size, size, 0u);
  glReadPixels(0, 0, size, size, GL_RGBA, GL_UNSIGNED_BYTE, picture->pixels.data());
  DivideByCover(*picture);
  return picture;
}

}  // namespace kb
