#pragma once
// A push button: a click on it runs onClick while it is interactable.

#include "engine/ui/Selectable.h"

namespace kb {

class Button final : public Selectable, public PointerClickHandler {
  KB_COMPONENT(Button)
 public:
  ActionList onClick;

  void Fields(FieldVisitor& v) override {
    SelectableFields(v);
    v.Field("onClick", onClick);
  }

  void OnPointerClick(const PointerEvent&) override {
    if (IsInteractable()) onClick.Invoke();
  }
};

}  // namespace kb
