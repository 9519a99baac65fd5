#include "store/InventoryItem.h"

#include "engine/scene/ComponentRegistry.h"
#include "store/InventoryScreen.h"

namespace kb {

KB_REGISTER_COMPONENT(InventoryItem);

// The screen may be rebuilt while cards live, so each press asks for the screen anew.
void InventoryItem::Init() {
  const Ref<InventoryItem> self(this);
  if (selectButton)
    selectButton->onClick.Add([self] {
      if (InventoryScreen* screen = InventoryScreen::instance.Get(); screen && self)
        screen->SelectItemElement(self->pageIndex, self->itemIndex);
    });
  if (previewButton)
    previewButton->onClick.Add([self] {
      if (InventoryScreen* screen = InventoryScreen::instance.Get(); screen && self)
        screen->PreviewItemElement(self->pageIndex, self->itemIndex);
    });
}

}  // namespace kb
