/*
 * Merges what one object's enabled layout sources say along an axis. Min, preferred and flexible
 * are settled separately, so each may come from a different component.
 */
#include "engine/ui/LayoutSizes.h"

#include <algorithm>
#include <climits>

#include "engine/scene/GameObject.h"

namespace kb {

namespace {
struct Choice {
  float value = 0;
  int priority = INT_MIN;

  void Offer(float offered, int offeredPriority) {
    if (offered < 0) return;
    // After 90 at priority 0, an offer of 40 at priority 1 takes over although it is smaller;
    // another of 60 at priority 1 then raises it to 60.
    if (offeredPriority > priority) {
      value = offered;
      priority = offeredPriority;
    } else if (offeredPriority == priority) {
      value = std::max(value, offered);
    }
  }
};
}  // namespace

LayoutSizes QueryLayoutSizes(const GameObject& object, int axis, const TextMeasurer& measurer) {
  Choice min, preferred, flexible;
  for (const auto& component : object.Components()) {
    const auto* source = dynamic_cast<const LayoutSource*>(component.get());
    if (!source || !component->Enabled()) continue;
    const LayoutProperties p = source->LayoutAlong(axis, measurer);
    min.Offer(p.min, p.priority);
    preferred.Offer(p.preferred, p.priority);
    flexible.Offer(p.flexible, p.priority);
  }
  return {min.value, std::max(min.value, preferred.value), flexible.value};
}

}  // namespace kb
