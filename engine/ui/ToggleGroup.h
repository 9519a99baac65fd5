#pragma once
// Keeps at most one of its toggles on: turning one on turns the others off. Without
// allowSwitchOff the one that is on cannot be turned off by clicking it.

#include <vector>

#include "engine/scene/Component.h"

namespace kb {

class Toggle;

class ToggleGroup final : public Component {
  KB_COMPONENT(ToggleGroup)
 public:
  bool allowSwitchOff = false;

  void Fields(FieldVisitor& v) override { v.Field("allowSwitchOff", allowSwitchOff); }

  // Toggles join while they are enabled.
  void Join(Toggle& toggle);
  void Leave(Toggle& toggle);
  bool AnyOnBesides(const Toggle& toggle) const;
  // `on` was just turned on: every other member goes off, raising its event if `notify`.
  void TurnOthersOff(const Toggle& on, bool notify);

 private:
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace kb
