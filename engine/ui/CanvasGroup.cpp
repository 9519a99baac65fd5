/*
 * Both functions walk the parent chain afresh on each call and cache nothing, so a changed alpha,
 * flag or parent counts at the next call. Where no enabled group is met they give 1 and true.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/GameObject.h"

namespace kb {

float GroupAlpha(const GameObject& object) {
  float alpha = 1;
  for (const GameObject* o = &object; o; o = o->Parent())
    for (const CanvasGroup* group : o->GetComponents<CanvasGroup>())
      if (group->Enabled()) alpha *= group->alpha;
  return alpha;
}

bool GroupsAllowInteraction(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->Parent())
    for (const CanvasGroup* group : o->GetComponents<CanvasGroup>())
      if (group->Enabled() && !group->interactable) return false;
  return true;
}

}  // namespace kb
