#pragma once
// A generated tube mesh, such as a liquid cooler's tube; the tube generator implements it.

#include "engine/scene/Component.h"

namespace kb {

class RopeBase : public Component {
 public:
  // Recomputes the tube's point arrays from where its ends are now, then rebuilds its mesh.
  virtual void Regenerate() = 0;
};

}  // namespace kb
