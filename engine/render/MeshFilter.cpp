/*
 * Fits a box around a mesh's vertices, and finds a model's mesh in the shared library, remembering
 * the last answer.
 */
#include "engine/render/MeshFilter.h"

#include <algorithm>

#include "engine/assets/ModelLibrary.h"

namespace kb {

void MeshArrays::FitBox() {
  fitted = true;
  if (vertices.empty()) {
    low = high = {};
    return;
  }
  low = high = vertices.front();
  for (const Vector3& v : vertices) {
    low = {std::min(low.x, v.x), std::min(low.y, v.y), std::min(low.z, v.z)};
    high = {std::max(high.x, v.x), std::max(high.y, v.y), std::max(high.z, v.z)};
  }
}

std::shared_ptr<const MeshArrays> MeshFilter::ModelMesh() const {
  if (model.empty()) return nullptr;
  // A failed lookup is remembered too: null is returned without asking again until either name
  // changes.
  if (model != foundModel_ || mesh != foundMesh_) {
    const kb::ModelMesh* found = ModelLibrary::Shared().Find(model, mesh);
    found_ = found ? found->arrays : nullptr;
    foundModel_ = model;
    foundMesh_ = mesh;
  }
  return found_;
}

}  // namespace kb
