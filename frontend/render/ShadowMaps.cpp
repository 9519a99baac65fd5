/*
 * Picks the brightest shadow-casting lights and draws the depth of the opaque items once per
 * light, into tiles that lie side by side in one texture. Each tile gets a matrix from world to
 * texture coordinates, and tileOfLight_ leads from a light's place in the list to its tile. All of
 * this is kept between calls and stands until the signature changes. The texture and framebuffer
 * are made the first time a light casts.
 */
#include "frontend/render/ShadowMaps.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "frontend/render/ItemBounds.h"
#include "frontend/render/SceneSignature.h"

namespace kb {

namespace {

// Has no #version line and no attribute declarations of its own; the constructor puts the version
// first, as GLSL demands, then the shared placement attributes.
constexpr const char* kVertexShader = R"(
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0); }
)";

constexpr const char* kFragmentShader = R"(#version 300 es
precision mediump float;
void main() {}
)";

constexpr float kNear = 0.05f;
// Shadows follow a move of a centimetre or a turn of a degree or so; the moves of things
// smaller than a drive and the turns of things smaller than a case (a spinning fan, a clock's
// hands) leave the maps as they are.
constexpr SignatureGrain kShadowGrain{0.01f, 0.08f, 0.02f, 0.3f};
constexpr float kLampFieldOfView = 120;  // a hung lamp's view of the room below it
constexpr float kSpotMargin = 10;        // degrees beyond the cone, so its soft edge is covered

// Maps the box to clip space, low to -1 and high to 1. For x from 2 to 6 the scale is 0.5 and the
// offset -2. Depth is not negated, since the views look along +z.
Matrix4 Orthographic(Vector3 low, Vector3 high) {
  Matrix4 m;
  const Vector3 size = high - low;
  m.At(0, 0) = 2 / size.x, m.At(1, 1) = 2 / size.y, m.At(2, 2) = 2 / size.z;
  m.At(0, 3) = -(high.x + low.x) / size.x;
  m.At(1, 3) = -(high.y + low.y) / size.y;
  m.At(2, 3) = -(high.z + low.z) / size.z;
  return m;
}

// Clip space to the tile's texture coordinates, depth to [0, 1].
Matrix4 ToTile(int tile, int tiles) {
  Matrix4 m;
  // For tile 1 of 2 the width is 0.5, so x is scaled by 0.25 and moved by 0.75: clip -1 to 1 lands
  // on 0.5 to 1.
  const float width = 1.0f / static_cast<float>(tiles);
  m.At(0, 0) = 0.5f * width, m.At(0, 3) = (static_cast<float>(tile) + 0.5f) * width;
  m.At(1, 1) = 0.5f, m.At(1, 3) = 0.5f;
  m.At(2, 2) = 0.5f, m.At(2, 3) = 0.5f;
  return m;
}

Box Bounds(const std::vector<const DrawItem*>& items, const Matrix4& view) {
  Box box;
  for (const DrawItem* item : items) GrowByItem(box, *item, view);
  return box;
}

float Brightness(const LightData& light) { return light.color.r + light.color.g + light.color.b; }

}  // namespace

Matrix4 ViewAlong(Vector3 eye, Vector3 forward) {
  const Vector3 f = forward.Normalized();
  // Within about 8 degrees of vertical the cross product with the up axis would shrink towards
  // zero, so another axis stands in. Lamps, which look straight down, always come this way.
  const Vector3 up = std::abs(f.y) > 0.99f ? Vector3::Forward() : Vector3::Up();
  const Vector3 r = Cross(up, f).Normalized();
  const Vector3 u = Cross(f, r);
  Matrix4 m;
  const Vector3 rows[3] = {r, u, f};
  for (int row = 0; row < 3; ++row) {
    m.At(row, 0) = rows[row].x, m.At(row, 1) = rows[row].y, m.At(row, 2) = rows[row].z;
    // Moves the eye to the origin, measured along the view's own axes.
    m.At(row, 3) = -Dot(rows[row], eye);
  }
  return m;
}

ShadowMaps::ShadowMaps(MeshLibrary& meshes, gl::DrawCounter& draws)
    : meshes_(meshes),
      draws_(draws),
      program_((std::string("#version 300 es\n") + kPlacementAttributes + kVertexShader).c_str(), kFragmentShader) {}

void ShadowMaps::Render(const RenderList& list, std::uint32_t layers) {
  const std::uint64_t signature = SceneSignature(list, layers, kShadowGrain);
  if (signature == signature_) return;
  // Stored before the early return below, so a scene without casting lights is not sorted through
  // again either.
  signature_ = signature;
  tiles_.clear();
  tileOfLight_.assign(list.lights.size(), -1);
  std::vector<std::size_t> casting;
  for (std::size_t i = 0; i < list.lights.size() && i < static_cast<std::size_t>(kMaxSceneLights); ++i)
    if (list.lights[i].shadows) casting.push_back(i);
  // Stable, so lights of equal brightness keep their list order and the choice of tiles does not
  // waver.
  std::stable_sort(casting.begin(), casting.end(), [&](std::size_t a, std::size_t b) {
    return Brightness(list.lights[a]) > Brightness(list.lights[b]);
  });
  if (casting.size() > static_cast<std::size_t>(kMaxShadowMaps)) casting.resize(kMaxShadowMaps);
  if (casting.empty()) return;

  std::vector<const DrawItem*> items;
  for (const DrawItem& item : list.items)
    if (!item.material->transparent && OnLayers(item, layers))
      items.push_back(&item);
  // Brings items of one mesh next to each other, which is what the run test given to Upload
  // compares.
  std::stable_sort(items.begin(), items.end(), [](const DrawItem* a, const DrawItem* b) { return a->mesh < b->mesh; });

  if (!depth_.Id()) {
    depth_ = gl::MakeTexture();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kTileSize * kMaxShadowMaps, kTileSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    // Lookups return the result of a comparison instead of the depth: lit where the tested depth
    // is less than or equal to the stored one.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    GLuint id = 0;
    glGenFramebuffers(1, &id);
    framebuffer_ = gl::FramebufferId(id);
    glBindFramebuffer(GL_FRAMEBUFFER, id);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_.Id(), 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.Id());
  glViewport(0, 0, kTileSize * kMaxShadowMaps, kTileSize);
  // A clear obeys the depth mask, so writing must be on before it. The clear covers all tiles at
  // once, ahead of the loop.
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depth back, more on slopes, so lit surfaces do not shadow themselves.
  glPolygonOffset(1.5f, 4.0f);
  program_.Use();
  // Only the placement is filled in, as the depth shader reads nothing else. The runs are uploaded
  // once and drawn again for each light.
  const std::vector<InstanceRun>& runs = instances_.Upload(
      items, [](const DrawItem& item) { return Instance{item.model, {}, {}, {}}; },
      [](const DrawItem& a, const DrawItem& b) { return a.mesh == b.mesh; });

  for (std::size_t t = 0; t < casting.size(); ++t) {
    const LightData& light = list.lights[casting[t]];
    Matrix4 viewProjection;
    float texel = 0;
    if (light.type == LightType::Directional) {
      const Matrix4 view = ViewAlong({}, light.direction);
      // The view stands at the origin; fitting the projection to the items' bounds in light space
      // is what places it.
      const Box box = Bounds(items, view);
      viewProjection = Orthographic(box.low, box.high) * view;
      texel = std::max(box.high.x - box.low.x, box.high.y - box.low.y) / kTileSize;
    } else {
      const bool lamp = light.type == LightType::Point;
      // Capped because the tangent of half the angle runs away towards 180 degrees: a cone of 165
      // would ask for 175 and gets 170.
      const float fieldOfView = lamp ? kLampFieldOfView : std::min(light.spotAngle + kSpotMargin, 170.0f);
      const Vector3 forward = lamp ? Vector3{0, -1, 0} : light.direction;
      // The far plane stays at twice the near one or beyond, so a range of 0 still gives a valid
      // projection.
      viewProjection = Matrix4::Perspective(fieldOfView, 1, kNear, std::max(light.range, kNear * 2)) *
                       ViewAlong(light.position, forward);
      // At a typical reach of half the range.
      texel = light.range * std::tan(fieldOfView * std::numbers::pi_v<float> / 360.0f) / kTileSize;
    }
    const int tile = static_cast<int>(t);
    glViewport(tile * kTileSize, 0, kTileSize, kTileSize);
    glUniformMatrix4fv(program_.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.m);
    // Both faces: thin parts (panels, boards) are closed boxes, and the back faces keep light
    // from leaking where a part touches a wall.
    glDisable(GL_CULL_FACE);
    for (const InstanceRun& run : runs) instances_.Draw(meshes_.Get(run.item->mesh), run, draws_);
    const float width = 1.0f / kMaxShadowMaps;
    tiles_.push_back({ToTile(tile, kMaxShadowMaps) * viewProjection,
                      {tile * width, 0, (tile + 1) * width, 1},
                      texel});
    tileOfLight_[casting[t]] = tile;
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  // Face culling is turned back on here, while the viewport stays on the last tile, so later
  // drawing sets its own.
  glEnable(GL_CULL_FACE);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace kb
