/*
 * Filters trigger events by the layer of the other collider's object and passes that object to the
 * bound actions.
 */
#include "engine/behaviours/TriggerActions.h"

#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace kb {

KB_REGISTER_COMPONENT(TriggerActions);

bool TriggerActions::Counts(const Collider& other) const {
  const int layer = other.Owner()->layer;
  // With layerMask 5, layer 2 gives 5 >> 2 = 1 and counts, while layer 1 gives 2, whose low bit is
  // 0.
  return (static_cast<unsigned>(layerMask) >> layer) & 1u;
}

void TriggerActions::OnTriggerEnter(Collider& other) {
  if (Counts(other)) onEnter.Invoke(Argument(other.Owner()));
}

void TriggerActions::OnTriggerExit(Collider& other) {
  if (Counts(other)) onExit.Invoke(Argument(other.Owner()));
}

}  // namespace kb
