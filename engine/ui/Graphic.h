#pragma once
// Something a widget draws: a label or a picture. Graphics that are raycast targets are what
// touches land on; a touch then goes to the first handler on the object or above it.

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/WidgetStyle.h"

namespace kb {

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  void SetColor(Color value) { color = value; }
  void SetAlpha(float alpha) { color.a = alpha; }

  // A control that shows its state (pressed, disabled) on this graphic tints it; the tint is
  // apart from the colour, so game code may set the colour meanwhile.
  void SetTint(Color tint) { tint_ = tint; }
  // The control drawn by this graphic tells it what it is and whether a finger holds it,
  // for the theme's look (a button's raised or pressed face).
  void SetControlLook(WidgetStyle style, bool pressed) {
    controlStyle_ = style;
    pressed_ = pressed;
  }
  WidgetStyle ControlStyle() const { return controlStyle_; }
  bool ShownPressed() const { return pressed_; }
  // The colour it is drawn in: colour times tint, alpha faded by the canvas groups above.
  Color DrawnColor() const;

 protected:
  void GraphicFields(FieldVisitor& v);

 private:
  Color tint_ = Color::White();
  WidgetStyle controlStyle_ = WidgetStyle::Auto;  // Auto: no control draws with it
  bool pressed_ = false;
};

}  // namespace kb
