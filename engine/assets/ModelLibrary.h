#pragma once
// The part models under the content folder, each read the first time something asks for one
// of its meshes and kept for the program's life (a few kilobytes each). A file that is
// missing or broken, or a mesh it does not have, is logged once and found as nothing, so
// the asker draws its primitive instead. One library serves the whole program: copies of
// objects carry only the model's name, and the window draws them without the assets.

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/assets/ModelFile.h"

namespace kb {

class ModelLibrary {
 public:
  static ModelLibrary& Shared();

  // The content folder model names are relative to ("models/Case.glb"); a new one forgets
  // what was read from the old.
  void SetRoot(const std::filesystem::path& root);
  // Null when the model or the mesh is not there.
  const ModelMesh* Find(std::string_view model, std::string_view mesh);

 private:
  std::filesystem::path root_;
  std::map<std::string, std::optional<ModelFile>, std::less<>> files_;  // empty: failed
  std::set<std::string, std::less<>> missingMeshes_;  // "model#mesh", logged already
};

}  // namespace kb
