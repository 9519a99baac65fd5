#pragma once
// What a fit test's probe touched: the slot holding the part whose probe it met.

#include "engine/scene/GameObject.h"
#include "hardware/Slot.h"
#include "player/StayColidersCheck.h"

namespace kb {

// Null when the touched probe is no part's in a slot.
inline Slot* SlotOfCollidingPart(const StayColidersCheck& probe) {
  const GameObject* other = probe.ColisionObject.Get();
  const auto* otherProbe = other ? other->GetComponent<StayColidersCheck>() : nullptr;
  const GameObject* part = otherProbe ? otherProbe->ParentObject.Get() : nullptr;
  const GameObject* holder = part ? part->Parent() : nullptr;
  return holder ? holder->GetComponent<Slot>() : nullptr;
}

}  // namespace kb
