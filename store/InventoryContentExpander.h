#pragma once
// Sits on a page's scroll view and tells the inventory screen where a horizontal drag of the
// list began and ended, so the screen can widen or narrow the list area. A drag that starts
// on an item card (which takes the press itself) counts as well. The scroll view has no
// elastic edge, so the list springs back sideways when the finger lifts.

#include "engine/fields/ActionList.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

namespace kb {

class InventoryContentExpander final : public Component,
                                       public PointerDownHandler,
                                       public PointerUpHandler,
                                       public DragHandler {
  KB_COMPONENT(InventoryContentExpander)
 public:
  ActionList onStartDrag;
  ActionList onEndDrag;
  float ScrollValue = 0;  // the scroll view's last horizontal position

  // Bound to the scroll view's position change.
  void UpdateValue(Vector2 value) { ScrollValue = value.x; }

  void OnPointerDown(const PointerEvent&) override { Begin(); }
  void OnPointerUp(const PointerEvent&) override { End(); }
  void OnBeginDrag(const PointerEvent&) override { Begin(); }
  void OnDrag(const PointerEvent&) override {}
  void OnEndDrag(const PointerEvent&) override { End(); }

  void Fields(FieldVisitor& v) override {
    v.Field("onStartDrag", onStartDrag);
    v.Field("onEndDrag", onEndDrag);
    v.Method("UpdateValue", this, &InventoryContentExpander::UpdateValue);
  }

 private:
  // A press on the list itself and the drag it turns into are one gesture.
  void Begin();
  void End();

  bool touching_ = false;
  float startX_ = 0;  // the content's sideways place when the touch began
};

}  // namespace kb
