#pragma once
// The pictures game code makes at run time for meshes (RuntimeTextures): each frame the
// texture library answers their names with their uploaded textures, whose pixels it sends
// again only when they changed since the last upload.

#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "frontend/render/TextureLibrary.h"

namespace kb {

class RuntimePictures {
 public:
  explicit RuntimePictures(TextureLibrary& textures) : textures_(textures) {}

  void Update(World& world);

 private:
  TextureLibrary& textures_;
  std::vector<std::string> named_;  // names given to the library by the last update
};

}  // namespace kb
