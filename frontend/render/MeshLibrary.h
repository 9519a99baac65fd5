#pragma once
// The meshes on the graphics card, built the first time a shape is drawn and kept.

#include <map>
#include <vector>

#include "frontend/gl/GlObjects.h"
#include "frontend/render/MeshBuilder.h"

namespace kb {

struct GpuMesh {
  gl::VertexArrayId vertexArray;  // attributes 0 to 2: position, normal, uv
  gl::BufferId vertices;
  gl::BufferId indices;
  GLsizei firstIndex = 0, indexCount = 0;  // the whole mesh's
  std::vector<MeshCell> cells;  // a large mesh's, see MeshCells.h; none: drawn whole
};

class MeshLibrary {
 public:
  const GpuMesh& Get(const MeshKey& key);

 private:
  std::map<MeshKey, GpuMesh> meshes_;
};

}  // namespace kb
