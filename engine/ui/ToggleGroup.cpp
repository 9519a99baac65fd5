/*
 * Tracks the joined toggles and turns the others off on request, dropping dead references whenever
 * one joins or leaves.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/ui/Toggle.h"

namespace kb {

void ToggleGroup::Join(Toggle& toggle) {
  Leave(toggle);
  toggles_.emplace_back(&toggle);
}

void ToggleGroup::Leave(Toggle& toggle) {
  std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t.Get() == &toggle; });
}

bool ToggleGroup::AnyOnBesides(const Toggle& toggle) const {
  for (const Ref<Toggle>& t : toggles_)
    if (t && t.Get() != &toggle && t->IsOn()) return true;
  return false;
}

void ToggleGroup::TurnOthersOff(const Toggle& on, bool notify) {
  // A copy, because listeners run by SetIsOn may make toggles join or leave, which would change
  // toggles_ during the loop.
  const std::vector<Ref<Toggle>> members = toggles_;
  for (const Ref<Toggle>& t : members) {
    if (!t || t.Get() == &on) continue;
    if (notify) t->SetIsOn(false);
    else t->SetIsOnWithoutNotify(false);
  }
}

}  // namespace kb
