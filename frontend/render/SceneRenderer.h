#pragma once
// Draws the meshes a camera sees, lit: opaque ones grouped by mesh and picture, then the
// transparent ones from far to near. Without any light in the scene a default sun lights it,
// so shapes still read as solid.

#include "frontend/gl/Program.h"
#include "frontend/render/InstanceStream.h"
#include "frontend/render/RenderList.h"
#include "frontend/render/TextureLibrary.h"

namespace kb {

class SceneRenderer {
 public:
  SceneRenderer(MeshLibrary& meshes, TextureLibrary& textures, gl::DrawCounter& draws);

  // The depth test and face culling the meshes are drawn with.
  static void UseWorldDepthAndFacing();
  void DrawOpaque(const RenderList& list, const CameraView& camera);
  void DrawTransparent(const RenderList& list, const CameraView& camera);

 private:
  void Draw(const RenderList& list, const CameraView& camera, const std::vector<const DrawItem*>& items);
  void SetUniforms(const RenderList& list, const CameraView& camera);
  GLuint TextureOf(const Material& material);

  MeshLibrary& meshes_;
  TextureLibrary& textures_;
  gl::DrawCounter& draws_;
  gl::Program program_;
  InstanceStream instances_;
};

}  // namespace kb
