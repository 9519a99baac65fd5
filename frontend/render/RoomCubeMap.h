#pragma once
// A cube map of the room around a point, for the full lighting path's ambient light and
// reflections: the six faces drawn with the scene's own renderer (shadows, no reflections of
// its own), then mipmapped, so rough surfaces read blurrier levels. Drawn again only when
// what the room holds or how it is lit changes, or the point moves away.

#include <cstdint>

#include "frontend/gl/GlObjects.h"
#include "frontend/render/SceneRenderer.h"

namespace kb {

class RoomCubeMap {
 public:
  static constexpr int kFaceSize = 128;

  explicit RoomCubeMap(SceneRenderer& scene) : scene_(scene) {}

  // When the list or the centre changed enough since the faces shown were begun, draws new
  // faces into a second cube, one face a frame, and shows them once all six are done: a redraw
  // never costs one frame six views of the room. The first faces, and all of them when
  // `atOnce` (a frame drawn after frames that were not), are drawn at once. Leaves the
  // framebuffer unbound.
  void Update(const RenderList& list, Vector3 centre, std::uint32_t layers, const SceneLighting& lighting,
              bool atOnce);
  // Drawn again from the next update, whatever changed.
  void Invalidate() { signature_ = 0; }

  GLuint Texture() const { return shown_.cube.Id(); }
  float Lods() const;
  Vector3 Centre() const { return shown_.centre; }
  // The box of the opaque meshes around the centre when they were drawn: the room's walls.
  Vector3 RoomLow() const { return shown_.low; }
  Vector3 RoomHigh() const { return shown_.high; }

 private:
  struct Faces {
    gl::TextureId cube;
    Vector3 centre, low, high;
  };
  void Begin(Faces& faces, const RenderList& list, Vector3 centre, std::uint32_t layers);
  void DrawNextFaces(bool all, const RenderList& list, std::uint32_t layers, const SceneLighting& lighting);
  void DrawFace(Faces& faces, int face, const RenderList& list, std::uint32_t layers, const SceneLighting& lighting);
  void Finish(Faces& faces);

  SceneRenderer& scene_;
  Faces shown_, drawn_;
  int nextFace_ = -1;  // the face of drawn_ to draw next; -1 when none is being drawn
  gl::FramebufferId framebuffer_;
  gl::RenderbufferId depth_;
  std::uint64_t signature_ = 0;  // of the list when the latest faces were begun
};

}  // namespace kb
