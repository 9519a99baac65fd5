#pragma once
// Maximising a program window: Expand fills the window's parent (less the margins when
// NeedOffset is set) and brings it to the front; pressed again it gets its own size and
// place back. A maximised window does not move with a drag. Whatever runs in the window
// (the benchmark's layout) hears the change through onExpand, with isExpand.

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace kb {

class GUIWindow final : public Component {
  KB_COMPONENT(GUIWindow)
 public:
  Ref<RectTransform> mainWindow;
  bool isExpand = false;
  bool NeedOffset = false;
  float OffsetTop = 0, OffsetDown = 0, OffsetLeft = 0, OffsetRight = 0;
  ActionList onExpand;

  void Expand();

  void Fields(FieldVisitor& v) override;

 protected:
  void OnCreate() override;

 private:
  Vector2 defaultSize_;
  Vector2 restorePosition_;
};

}  // namespace kb
