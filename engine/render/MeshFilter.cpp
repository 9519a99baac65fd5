#include "engine/render/MeshFilter.h"

#include "engine/assets/ModelLibrary.h"

namespace kb {

std::shared_ptr<const MeshArrays> MeshFilter::ModelMesh() const {
  if (model.empty()) return nullptr;
  if (model != foundModel_ || mesh != foundMesh_) {
    const kb::ModelMesh* found = ModelLibrary::Shared().Find(model, mesh);
    found_ = found ? found->arrays : nullptr;
    foundModel_ = model;
    foundMesh_ = mesh;
  }
  return found_;
}

}  // namespace kb
