/*
 * Keeps two sets of cube faces: shown_, which lighting reads, and drawn_, which is being made.
 * Update compares the scene's signature and the centre with those of the latest faces; on a change
 * Begin fixes the centre and the room's box, and DrawNextFaces draws faces with the scene
 * renderer. After the sixth, the mip levels are made and the sets swap. nextFace_ carries the
 * progress from one frame to the next.
 */
#include "frontend/render/RoomCubeMap.h"

#include <algorithm>
#include <cmath>

#include "frontend/render/ItemBounds.h"
#include "frontend/render/SceneSignature.h"

namespace kb {

namespace {

constexpr float kMoveBeforeRedraw = 1.5f;  // metres the centre may move with the old faces
constexpr float kPositionGrain = 0.25f;    // metres a mesh may move unseen by the faces, and may be
                                           // smaller to count without its moves
constexpr float kNear = 0.05f, kFar = 30;

// Each face's axes as the cube map reads them: right, up, and the way it looks.
struct FaceAxes {
  Vector3 right, up, forward;
};
// The order is OpenGL's own, +X, -X, +Y, -Y, +Z, -Z, because DrawFace adds the index to the first
// face's target.
constexpr FaceAxes kFaces[6] = {
    {{0, 0, -1}, {0, -1, 0}, {1, 0, 0}},  {{0, 0, 1}, {0, -1, 0}, {-1, 0, 0}}, {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    {{1, 0, 0}, {0, 0, -1}, {0, -1, 0}}, {{1, 0, 0}, {0, -1, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}},
};

// The last column moves the eye to the origin: with the eye at (2, 0, 0) and the +X face, the
// point (5, 0, 0) gets depth 5 - 2 = 3.
Matrix4 FaceView(const FaceAxes& face, Vector3 eye) {
  Matrix4 m;
  const Vector3 rows[3] = {face.right, face.up, face.forward};
  for (int row = 0; row < 3; ++row) {
    m.At(row, 0) = rows[row].x, m.At(row, 1) = rows[row].y, m.At(row, 2) = rows[row].z;
    m.At(row, 3) = -Dot(rows[row], eye);
  }
  return m;
}

}  // namespace

// log2 of 128 is 7, the index of the smallest level; the storage therefore has 7 + 1 = 8 levels,
// from 128 pixels down to 1.
float RoomCubeMap::Lods() const { return std::log2(static_cast<float>(kFaceSize)); }

void RoomCubeMap::Update(const RenderList& list, Vector3 centre, std::uint32_t layers, const SceneLighting& lighting,
                         bool atOnce) {
  atOnce = atOnce || !shown_.cube.Id();  // nothing to show meanwhile
  // Faces under way are finished before new changes are looked at. Those changes are not lost,
  // since signature_ dates from when the faces were begun and is compared again later.
  if (nextFace_ >= 0) {
    DrawNextFaces(atOnce, list, layers, lighting);
    if (!atOnce) return;
  }
  const std::uint64_t signature = SceneSignature(list, layers, {kPositionGrain, kPositionGrain});
  // A centre 1.4 m away keeps the old faces, 1.5 m redraws them. Invalidate zeroes the signature
  // so that this comparison fails.
  if (shown_.cube.Id() && signature == signature_ && (centre - shown_.centre).Length() < kMoveBeforeRedraw) return;
  signature_ = signature;
  Begin(drawn_, list, centre, layers);
  nextFace_ = 0;
  DrawNextFaces(atOnce, list, layers, lighting);
}

void RoomCubeMap::DrawNextFaces(bool all, const RenderList& list, std::uint32_t layers, const SceneLighting& lighting) {
  // Draws one face per call, or all that remain when `all` is set; nextFace_ must be between 0 and
  // 5 on entry.
  do DrawFace(drawn_, nextFace_++, list, layers, lighting);
  while (all && nextFace_ < 6);
  if (nextFace_ < 6) return;
  Finish(drawn_);
  // Swapped only once the mip levels exist. The old cube becomes the next one to draw into, so its
  // storage is reused.
  std::swap(shown_, drawn_);
  nextFace_ = -1;
}

void RoomCubeMap::Begin(Faces& faces, const RenderList& list, Vector3 centre, std::uint32_t layers) {
  // The centre stays fixed for all six faces even if the camera moves on meanwhile; otherwise
  // their edges would not meet.
  faces.centre = centre;
  Box room;
  for (const DrawItem& item : list.items)
    if (!item.material->transparent && OnLayers(item, layers)) GrowByItem(room, item);
  faces.low = room.low, faces.high = room.high;
  // Each cube's storage is made once, on its first use; the framebuffer and depth buffer below
  // serve both cubes.
  if (faces.cube.Id()) return;
  GLuint id = 0;
  glGenTextures(1, &id);
  faces.cube = gl::TextureId(id);
  glBindTexture(GL_TEXTURE_CUBE_MAP, id);
  glTexStorage2D(GL_TEXTURE_CUBE_MAP, static_cast<GLsizei>(Lods()) + 1, GL_RGBA8, kFaceSize, kFaceSize);
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  if (framebuffer_.Id()) return;
  glGenFramebuffers(1, &id);
  framebuffer_ = gl::FramebufferId(id);
  glGenRenderbuffers(1, &id);
  depth_ = gl::RenderbufferId(id);
  glBindRenderbuffer(GL_RENDERBUFFER, id);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, kFaceSize, kFaceSize);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.Id());
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, id);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RoomCubeMap::DrawFace(Faces& faces, int face, const RenderList& list, std::uint32_t layers,
                           const SceneLighting& lighting) {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.Id());
  glViewport(0, 0, kFaceSize, kFaceSize);
  SceneLighting plain = lighting;
  plain.environment = 0;  // never the faces being drawn
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, faces.cube.Id(), 0);
  glClearColor(0.1f, 0.1f, 0.11f, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  SceneRenderer::UseWorldDepthAndFacing();
  glFrontFace(GL_CCW);  // the faces' axes mirror the world
  // 90 degrees on a square picture lets the six views cover every direction without gap or
  // overlap.
  const Matrix4 projection = Matrix4::Perspective(90, 1, kNear, kFar);
  // With a null camera, RenderList::Shows does not treat this view as the main one, so it does not
  // hide the insides of closed cases.
  const CameraView view{nullptr, projection * FaceView(kFaces[face], faces.centre), faces.centre, layers};
  scene_.DrawOpaque(list, view, plain);
  scene_.DrawTransparent(list, view, plain);
  // Puts back the front-face order flipped above, for whatever is drawn next.
  SceneRenderer::UseWorldDepthAndFacing();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Only level 0 of each face is drawn; the smaller levels are derived from it, so this must wait
// for all six.
void RoomCubeMap::Finish(Faces& faces) {
  glBindTexture(GL_TEXTURE_CUBE_MAP, faces.cube.Id());
  glGenerateMipmap(GL_TEXTURE_CUBE_MAP);
}

}  // namespace kb
