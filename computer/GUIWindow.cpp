/*
 * Switches a program window between its own size and its parent's full area. OnCreate records the
 * normal size once, while the position is recorded at each maximising, so the window returns to
 * where it was last dragged. Expand also sets the drag lock of the DragWindow on the same object,
 * and calls onExpand last, when the new layout is in place.
 */
#include "computer/GUIWindow.h"

#include "computer/DragWindow.h"
#include "engine/scene/ComponentRegistry.h"

namespace kb {

KB_REGISTER_COMPONENT(GUIWindow);

void GUIWindow::Fields(FieldVisitor& v) {
  v.Field("mainWindow", mainWindow);
  v.Field("isExpand", isExpand);
  v.Field("NeedOffset", NeedOffset);
  v.Field("OffsetTop", OffsetTop);
  v.Field("OffsetDown", OffsetDown);
  v.Field("OffsetLeft", OffsetLeft);
  v.Field("OffsetRight", OffsetRight);
  v.Field("onExpand", onExpand);
  v.Method("Expand", this, &GUIWindow::Expand);
}

void GUIWindow::OnCreate() {
  if (const RectTransform* rect = mainWindow.Get()) defaultSize_ = rect->sizeDelta;
}

void GUIWindow::Expand() {
  RectTransform* rect = mainWindow.Get();
  if (!rect) return;
  isExpand = !isExpand;
  if (auto* window = rect->Owner()->GetComponent<DragWindow>()) {
    window->OnTop();
    window->SetDragLocked(isExpand);
  }
  if (isExpand) {
    // Saved before the anchors change, because an anchored position is measured from them.
    restorePosition_ = rect->anchoredPosition;
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->SetSizeDelta({1, 1});
    rect->SetAnchoredPosition({});
    // The margins come after the size and position, which would otherwise overwrite them.
    if (NeedOffset) {
      rect->SetOffsetMax({OffsetRight, OffsetTop});
      rect->SetOffsetMin({OffsetLeft, OffsetDown});
    }
  } else {
    // The normal state is anchored to the parent's centre, so defaultSize_ is again a plain width
    // and height.
    rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
    rect->SetSizeDelta(defaultSize_);
    rect->SetAnchoredPosition(restorePosition_);
  }
  const Vector3 local = rect->Owner()->LocalPosition();
  rect->Owner()->SetLocalPosition({local.x, local.y, 0});
  onExpand.Invoke(isExpand);
}

}  // namespace kb
