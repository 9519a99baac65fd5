/*
 * Keeps the texture library's names in step with the run-time textures: names gone since the last
 * update are set to 0, then current ones are set.
 */
#include "frontend/render/RuntimePictures.h"

#include <algorithm>

#include "engine/render/RuntimeTextures.h"

namespace kb {

void RuntimePictures::Update(World& world) {
  const auto& textures = world.GetService<RuntimeTextures>().All();
  for (const std::string& name : named_)
    if (!textures.contains(name)) textures_.SetNamed(name, 0);
  named_.clear();
  for (const auto& [name, texture] : textures) {
    textures_.SetNamed(name, textures_.RunTime(texture));
    named_.push_back(name);
  }
}

}  // namespace kb
