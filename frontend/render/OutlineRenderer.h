#pragma once
// Outlines: each group's meshes are marked in the stencil buffer, then drawn again grown by
// the outline's width in screen pixels (whatever the render scale), in its colour, only where
// they were not marked. The
// outline shows through whatever stands in front, as a highlight should.

#include "frontend/gl/Program.h"
#include "frontend/render/InstanceStream.h"
#include "frontend/render/RenderList.h"

namespace kb {

class OutlineRenderer {
 public:
  OutlineRenderer(MeshLibrary& meshes, gl::DrawCounter& draws);

  // Into the bound picture, which is the screen's size times the render scale.
  void Draw(const RenderList& list, const CameraView& camera, Vector2 screen);

 private:
  // Uploads the group's meshes the camera draws, grouped by mesh; false when there are none.
  bool Prepare(const RenderList& list, const OutlineGroup& group, const CameraView& camera);
  void DrawRuns();

  MeshLibrary& meshes_;
  gl::DrawCounter& draws_;
  gl::Program program_;
  InstanceStream instances_;
  const std::vector<InstanceRun>* runs_ = nullptr;
};

}  // namespace kb
