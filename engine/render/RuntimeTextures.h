#pragma once
// Pictures made at run time that meshes show through a material's picture name (a painted
// part's palette). The maker names its texture here and keeps it; the window uploads its
// pixels again whenever they change. The names start with '#', which no asset picture has.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Texture.h"
#include "engine/scene/World.h"

namespace kb {

class RuntimeTextures final : public WorldService {
 public:
  explicit RuntimeTextures(World&) {}

  // The name a material shows the texture by, until Remove.
  std::string Add(std::shared_ptr<Texture> texture) {
    std::string name = std::string(kPrefix) + std::to_string(++last_);
    textures_.emplace(name, std::move(texture));
    return name;
  }
  void Remove(const std::string& name) { textures_.erase(name); }
  const Texture* Find(std::string_view name) const {
    const auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second.get();
  }
  const std::map<std::string, std::shared_ptr<Texture>, std::less<>>& All() const { return textures_; }

  static bool IsName(std::string_view name) { return name.starts_with(kPrefix); }

 private:
  static constexpr std::string_view kPrefix = "#runtime";
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
  int last_ = 0;
};

}  // namespace kb
