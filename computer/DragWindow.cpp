/*
 * Keeps a desktop program window under the finger, in front and coloured as selected. Being shown,
 * pressed or let go leads to OnTop, which raises the whole program object and calls onWait on the
 * frames of its siblings. BoundCheck measures with the size recorded at the first showing, so
 * OnEnable has to come before a drag. While the drag lock is set, neither moving nor bound checks
 * happen.
 */
#include "computer/DragWindow.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace kb {

KB_REGISTER_COMPONENT(DragWindow);

void MarkTask(GameObject& tasks, int index) {
  // Entry 0 is skipped, so an index of 0 matches nothing and leaves no entry marked.
  for (std::size_t i = 1; i < tasks.ChildCount(); ++i)
    if (GameObject* mark = tasks.Child(i)->Child(0)) mark->SetActive(static_cast<int>(i) == index);
}

void DragWindow::Fields(FieldVisitor& v) {
  v.Field("canvas", canvas);
  v.Field("Colorizeble", Colorizeble);
  v.Field("OnTopWhenDrag", OnTopWhenDrag);
  v.Field("Collision", Collision);
  v.Field("OffsetXPower", OffsetXPower);
  v.Field("OffsetYPower", OffsetYPower);
  v.Field("MaxXOffset", MaxXOffset);
  v.Field("MaxYOffset", MaxYOffset);
  v.Field("selectColor", selectColor);
  v.Field("waitColor", waitColor);
  v.Field("CloseButton", CloseButton);
  v.Field("TasksTransform", TasksTransform);
  v.Field("TaskIndex", TaskIndex);
  v.Method("OnTop", this, &DragWindow::OnTop);
  v.Method("onWait", this, &DragWindow::onWait);
}

void DragWindow::OnEnable() {
  // Recorded once only: a window shown again while maximised has a size delta of 1 by 1, which
  // would make the bounds wrong.
  if (!sized_)
    if (const auto* rect = Owner()->GetComponent<RectTransform>()) {
      size_ = rect->sizeDelta;
      sized_ = true;
    }
  OnTop();
}

void DragWindow::Colour(Color color) {
  if (auto* image = Owner()->GetComponent<Image>()) image->SetColor(color);
}

void DragWindow::OnTop() {
  if (!OnTopWhenDrag) return;
  GameObject* program = ProgramObject();
  program->SetAsLastSibling();
  if (GameObject* programs = program->Parent())
    for (std::size_t i = 0; i < programs->ChildCount(); ++i) {
      GameObject* sibling = programs->Child(i);
      GameObject* frame = sibling == program ? nullptr : sibling->Child(2);
      if (auto* other = frame ? frame->GetComponent<DragWindow>() : nullptr) other->onWait();
    }
  if (GameObject* tasks = TasksTransform.Get()) MarkTask(*tasks, TaskIndex);
  if (Colorizeble) Colour(selectColor);
}

void DragWindow::onWait() {
  if (Colorizeble) Colour(waitColor);
}

bool DragWindow::BoundCheck() {
  auto* rect = Owner()->GetComponent<RectTransform>();
  if (!rect) return true;
  const Vector2 at = rect->anchoredPosition;
  Vector2 to = at;
  // With MaxXOffset 600, OffsetXPower 1000 and a width of 400, a window at x 450 has its right
  // edge at 650, so it is put at 400, where the edge is at 600.
  if (at.x + size_.x / 2 > MaxXOffset) to.x = OffsetXPower - MaxXOffset;
  if (at.x - size_.x / 2 < -MaxXOffset) to.x = MaxXOffset - OffsetXPower;
  if (at.y + size_.y / 2 > MaxYOffset) to.y = OffsetYPower - MaxYOffset;
  if (at.y - size_.y / 2 < -MaxYOffset) to.y = MaxYOffset - OffsetYPower;
  if (to == at) return true;
  rect->SetAnchoredPosition(to);
  const Vector3 local = Owner()->LocalPosition();
  Owner()->SetLocalPosition({local.x, local.y, 0});
  return false;
}

void DragWindow::OnPointerDown(const PointerEvent&) {
  OnTop();
  if (Collision && !dragLocked_) BoundCheck();
}

void DragWindow::OnPointerUp(const PointerEvent&) {
  OnTop();
  if (Collision && !dragLocked_) BoundCheck();
}

void DragWindow::OnDrag(const PointerEvent& event) {
  // The lock is tested first because BoundCheck itself can move the window. The check sees the
  // position before this step is added.
  if (dragLocked_ || (Collision && !BoundCheck())) return;
  if (auto* rect = Owner()->GetComponent<RectTransform>())
    rect->SetAnchoredPosition(rect->anchoredPosition + event.canvasDelta);
}

}  // namespace kb
