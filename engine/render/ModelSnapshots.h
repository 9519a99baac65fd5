#pragma once
// Pictures of templates for item icons: the template's meshes turned by an angle, seen from
// the front, framed to fill the square and lit evenly on a transparent background. The window
// installs a taker that draws them; headless there is none and a request gives null, so the
// caller keeps whatever picture it had. Pictures are kept, so every card of one item shares one.

#include <functional>
#include <map>
#include <memory>
#include <tuple>

#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace kb {

class ModelSnapshots final : public WorldService {
 public:
  // Draws the detached tree without adding it to the world or running any of it.
  using Taker = std::function<std::shared_ptr<Texture>(const GameObject& root, Vector3 eulerDegrees, int size)>;

  explicit ModelSnapshots(World&) {}

  void SetTaker(Taker taker) { taker_ = std::move(taker); }
  // A `size`×`size` picture; the same one for the same template, angle and size.
  std::shared_ptr<Texture> Take(const GameObject& templateObject, Vector3 eulerDegrees, int size);

 private:
  using Key = std::tuple<const GameObject*, float, float, float, int>;
  struct Taken {
    Ref<GameObject> source;  // a new template at a freed one's address is not it
    std::shared_ptr<Texture> picture;
  };

  Taker taker_;
  std::map<Key, Taken> taken_;
};

}  // namespace kb
