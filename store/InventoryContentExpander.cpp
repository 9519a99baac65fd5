#include "store/InventoryContentExpander.h"

#include "engine/scene/ComponentRegistry.h"

namespace kb {

KB_REGISTER_COMPONENT(InventoryContentExpander);

void InventoryContentExpander::Begin() {
  if (touching_) return;
  touching_ = true;
  onStartDrag.Invoke();
}

void InventoryContentExpander::End() {
  if (!touching_) return;
  touching_ = false;
  onEndDrag.Invoke();
}

}  // namespace kb
