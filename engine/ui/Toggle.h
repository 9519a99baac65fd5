#pragma once
// An on/off switch; a click flips it. Its graphic (the check mark) is enabled while it is
// on. In a group, turning it on turns the group's others off.

#include "engine/ui/Selectable.h"
#include "engine/ui/ToggleGroup.h"

namespace kb {

class Toggle final : public Selectable, public PointerClickHandler {
  KB_COMPONENT(Toggle)
 public:
  Ref<Graphic> graphic;
  ActionList onValueChanged;  // with the new state (bool)

  void Fields(FieldVisitor& v) override;

  bool IsOn() const { return isOn_; }
  // Raises onValueChanged only when the state changes.
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }
  void SetGroup(ToggleGroup* group);

  void OnPointerClick(const PointerEvent&) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Set(bool on, bool notify);
  void ShowState();

  bool isOn_ = true;
  Ref<ToggleGroup> group_;
};

}  // namespace kb
