#pragma once
// A program window on a simulated desktop that the player moves with a finger. Pressed, let
// go, dragged or selected, it comes to the front of the other program windows, which take
// their waiting colour, and its task-bar entry is marked. With Collision it stays within
// ±MaxXOffset, ±MaxYOffset of its parent's centre: a step that would leave is refused and
// the window is put back inside.

#include "engine/math/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace kb {

class Button;

class DragWindow final : public Component, public PointerDownHandler, public PointerUpHandler, public DragHandler {
  KB_COMPONENT(DragWindow)
 public:
  Ref<Canvas> canvas;
  bool Colorizeble = true;
  bool OnTopWhenDrag = true;
  bool Collision = true;
  float OffsetXPower = 0, OffsetYPower = 0;
  float MaxXOffset = 600, MaxYOffset = 360;
  Color selectColor = Color::White();
  Color waitColor{0.8f, 0.8f, 0.8f, 1};
  Ref<Button> CloseButton;
  Ref<GameObject> TasksTransform;
  int TaskIndex = 0;

  void OnTop();
  void onWait();
  // Puts the window back within its bounds; true when it was already there.
  bool BoundCheck();
  // A maximised window stays where it is.
  void SetDragLocked(bool locked) { dragLocked_ = locked; }

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;

  void Fields(FieldVisitor& v) override;

 protected:
  void OnEnable() override;

 private:
  void Colour(Color color);
  // The object that holds the whole program window (this component sits on its third child).
  GameObject* ProgramObject() const { return Owner()->Parent() ? Owner()->Parent() : Owner(); }

  Vector2 size_;  // recorded when first shown
  bool dragLocked_ = false;
  bool sized_ = false;
};

// Shows the mark (first child) of task entry `index` and hides the others after the fixed
// first entry.
void MarkTask(GameObject& tasks, int index);

}  // namespace kb
