#pragma once
// Per-object data for instanced drawing: a batch's instances go up in one buffer, and a run
// of neighbouring objects that can be drawn alike is one draw call. Attributes 3 to 9 of the
// 3D shaders read it: the model matrix's columns, the colour, and two extra vectors (for lit
// meshes the emission, and the metalness, smoothness and whether a normal map is bound).

#include <functional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4.h"
#include "frontend/gl/DrawCounter.h"
#include "frontend/render/MeshLibrary.h"
#include "frontend/render/RenderList.h"

namespace kb {

// The shaders' inputs of a mesh's position and its instance's placement.
inline constexpr const char* kPlacementAttributes = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
)";

struct Instance {
  Matrix4 model;
  Color color;
  Color extra;
  Color surface;
};

struct InstanceRun {
  const DrawItem* item = nullptr;  // the first of the run
  std::size_t first = 0, count = 0;
};

class InstanceStream {
 public:
  using InstanceOf = Instance (*)(const DrawItem&);
  // Asked in the items' order for each item after the first: whether it joins the run that
  // `first` began.
  using SameRun = std::function<bool(const DrawItem& first, const DrawItem& next)>;

  InstanceStream() : buffer_(gl::MakeBuffer()) {}

  // Uploads one instance per item, in order, and returns the runs: neighbours that
  // `sameRun` lets share a draw call.
  const std::vector<InstanceRun>& Upload(const std::vector<const DrawItem*>& items, InstanceOf instanceOf,
                                         const SameRun& sameRun);
  // Draws one run of the last upload with the given mesh, whole or the `count` indices from
  // `first` on.
  void Draw(const GpuMesh& mesh, const InstanceRun& run, gl::DrawCounter& draws) const {
    Draw(mesh, run, draws, static_cast<std::uint32_t>(mesh.firstIndex), static_cast<std::uint32_t>(mesh.indexCount));
  }
  void Draw(const GpuMesh& mesh, const InstanceRun& run, gl::DrawCounter& draws, std::uint32_t first,
            std::uint32_t count) const;

 private:
  gl::BufferId buffer_;
  std::vector<Instance> instances_;
  std::vector<InstanceRun> runs_;
};

}  // namespace kb
