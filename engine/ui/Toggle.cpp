/*
 * Holds a switch's state and keeps its check mark and group in agreement with it. Clicks and
 * setters meet in Set; enabling and disabling join and leave the group.
 */
#include "engine/ui/Toggle.h"

#include "engine/scene/GameObject.h"

namespace kb {

void Toggle::Fields(FieldVisitor& v) {
  SelectableFields(v);
  v.Field("isOn", isOn_);
  v.Field("graphic", graphic);
  v.Field("group", group_);
  v.Field("onValueChanged", onValueChanged);
  v.Method("SetIsOn", this, &Toggle::SetIsOn);
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.Get()) old->Leave(*this);
  group_ = group;
  if (group && IsActiveAndEnabled()) group->Join(*this);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* group = group_.Get()) {
    group->Join(*this);
    // A toggle that comes up already on wins over the members that joined earlier, without raising
    // their events.
    if (isOn_) group->TurnOthersOff(*this, false);
  }
  ShowState();
}

void Toggle::OnDisable() {
  Selectable::OnDisable();
  if (ToggleGroup* group = group_.Get()) group->Leave(*this);
}

void Toggle::OnPointerClick(const PointerEvent&) {
  if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::Set(bool on, bool notify) {
  ToggleGroup* group = IsActiveAndEnabled() ? group_.Get() : nullptr;
  if (on == isOn_) return;
  // The last toggle on in a group that may not be empty stays on.
  if (!on && group && !group->allowSwitchOff && !group->AnyOnBesides(*this)) return;
  // Stored before the others go off: each of them asks AnyOnBesides, and must find this one on to
  // be allowed off.
  isOn_ = on;
  ShowState();
  if (on && group) group->TurnOthersOff(*this, notify);
  if (notify) onValueChanged.Invoke(Argument(on));
}

void Toggle::ShowState() {
  if (Graphic* check = graphic.Get()) check->SetEnabled(isOn_);
}

}  // namespace kb
