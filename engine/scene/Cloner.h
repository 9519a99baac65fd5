#pragma once
// Deep copies of object trees. References that point inside the copied tree are remapped
// to the copy; references to anything outside keep their target.

#include <memory>

#include "engine/scene/GameObject.h"

namespace kb {

// A detached copy (no world), with the original's names, placement, activity and every
// component's fields. Components of unregistered types are left out, with a log line.
std::unique_ptr<GameObject> CloneTree(const GameObject& original);

}  // namespace kb
