/*
 * Keeps a control's graphic in step with its state. RefreshTint works the look out afresh from the
 * interactable state and pressed_, so handlers just change the state and call it.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace kb {

void Selectable::SelectableFields(FieldVisitor& v) {
  v.Field("interactable", interactable);
  v.Field("targetGraphic", targetGraphic);
  v.Field("normalColor", normalColor);
  v.Field("pressedColor", pressedColor);
  v.Field("disabledColor", disabledColor);
  v.Method("SetInteractable", this, &Selectable::SetInteractable);
}

void Selectable::SetInteractable(bool on) {
  interactable = on;
  RefreshTint();
}

bool Selectable::IsInteractable() const {
  return interactable && IsActiveAndEnabled() && GroupsAllowInteraction(*Owner());
}

void Selectable::OnPointerDown(const PointerEvent&) {
  pressed_ = true;
  RefreshTint();
}

void Selectable::OnPointerUp(const PointerEvent&) {
  pressed_ = false;
  RefreshTint();
}

void Selectable::OnEnable() {
  if (!targetGraphic && ThemeStyle() != WidgetStyle::Plain) targetGraphic = Owner()->GetComponent<Image>();
  RefreshTint();
}

// Sets the normal look directly, since RefreshTint would give a control that is not interactable
// its disabled colour. Clearing pressed_ keeps it from coming back looking held.
void Selectable::OnDisable() {
  pressed_ = false;
  if (Graphic* graphic = targetGraphic.Get()) {
    graphic->SetTint(normalColor);
    graphic->SetControlLook(ThemeStyle(), false);
  }
}

void Selectable::RefreshTint() {
  Graphic* graphic = targetGraphic.Get();
  if (!graphic) return;
  const bool interactable = IsInteractable();
  // Disabled outranks pressed: a control switched off while held shows disabledColor and the
  // unpressed look.
  if (!interactable) graphic->SetTint(disabledColor);
  else graphic->SetTint(pressed_ ? pressedColor : normalColor);
  graphic->SetControlLook(ThemeStyle(), interactable && pressed_);
}

}  // namespace kb
