#pragma once
// The base of controls the player operates (buttons, toggles, sliders, text fields, the
// colour picker): an interactable flag, and a target graphic tinted by the control's state.
// A control responds only while it is interactable, enabled, and every canvas group above
// it lets it. A control given no target graphic takes the image on its own object, so every
// button shows its pressed and disabled states.

#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace kb {

class Selectable : public Component, public PointerDownHandler, public PointerUpHandler {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  void SetInteractable(bool on);
  bool IsInteractable() const;
  bool IsPressed() const { return pressed_; }

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;

  // How the theme draws the control's target graphic; Plain for a control whose graphic is
  // a picture of its own, which it then neither takes by itself nor restyles.
  virtual WidgetStyle ThemeStyle() const { return WidgetStyle::Button; }

 protected:
  // The base fields and the bound "SetInteractable"; subclasses list theirs after.
  void SelectableFields(FieldVisitor& v);
  void OnEnable() override;
  // Canvas groups change without telling their controls, so the tint follows every frame.
  void OnUpdate() override { RefreshTint(); }
  void OnDisable() override;

 private:
  void RefreshTint();

  bool pressed_ = false;
};

}  // namespace kb
