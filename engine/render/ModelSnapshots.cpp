/*
 * Hands out the stored picture of a template, angle and size, and calls the taker again for as
 * long as it has given only null.
 */
#include "engine/render/ModelSnapshots.h"

namespace kb {

std::shared_ptr<Texture> ModelSnapshots::Take(const GameObject& templateObject, Vector3 eulerDegrees, int size) {
  if (!taker_ || size < 1) return nullptr;
  const Key key{&templateObject, eulerDegrees.x, eulerDegrees.y, eulerDegrees.z, size};
  Taken& taken = taken_[key];
  if (!taken.picture || !(taken.source == &templateObject))
    taken = {Ref<GameObject>(&templateObject), taker_(templateObject, eulerDegrees, size)};
  return taken.picture;
}

}  // namespace kb
