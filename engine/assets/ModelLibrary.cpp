/*
 * Finds a mesh by model and mesh name, reading the model's file on the first request and answering
 * later ones from a cache. Find calls Load on a miss, and Load hands the file's bytes to
 * ReadModel. Failures are cached too, so a broken file is tried again only after SetRoot changes
 * the folder.
 */
#include "engine/assets/ModelLibrary.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "engine/log/Log.h"

namespace kb {

namespace {

// Names stay inside the content folder: relative, no "..", plain characters.
bool IsModelName(std::string_view name) {
  const std::filesystem::path path(name);
  if (name.empty() || path.is_absolute() || path.extension() != ".glb") return false;
  for (const auto& part : path)
    if (part == ".." || part == ".") return false;
  // On Linux a backslash is an ordinary character, so "..\a.glb" would pass the loop above as a
  // single part.
  return name.find('\\') == std::string_view::npos;
}

std::optional<ModelFile> Load(const std::filesystem::path& root, const std::string& name) {
  if (!IsModelName(name)) {
    Log::Warning("Model \"" + name + "\" is not a .glb file under the content folder; drawn as its primitive");
    return std::nullopt;
  }
  const std::filesystem::path file = root / name;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::Warning("Model " + name + " not found at " + file.string() + "; drawn as its primitive");
    return std::nullopt;
  }
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string error;
  std::optional<ModelFile> model = ReadModel(bytes, error);
  if (!model) Log::Warning("Model " + name + " cannot be read (" + error + "); drawn as its primitive");
  return model;
}

}  // namespace

ModelLibrary& ModelLibrary::Shared() {
  static ModelLibrary library;
  return library;
}

// Changing the root destroys the cached models, so pointers returned by Find must not be kept
// across it; setting the same root again leaves them valid.
void ModelLibrary::SetRoot(const std::filesystem::path& root) {
  if (root == root_) return;
  root_ = root;
  files_.clear();
  missingMeshes_.clear();
}

const ModelMesh* ModelLibrary::Find(std::string_view model, std::string_view mesh) {
  auto file = files_.find(model);
  // A failed Load is stored as an empty optional, which later calls find here instead of reading
  // the file again.
  if (file == files_.end()) file = files_.emplace(std::string(model), Load(root_, std::string(model))).first;
  if (!file->second) return nullptr;
  if (const auto found = file->second->meshes.find(mesh); found != file->second->meshes.end()) return &found->second;
  const std::string key = std::string(model) + "#" + std::string(mesh);
  if (missingMeshes_.insert(key).second)
    Log::Warning("Model " + std::string(model) + " has no mesh \"" + std::string(mesh) + "\"; drawn as its primitive");
  return nullptr;
}

}  // namespace kb
