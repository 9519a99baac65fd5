#pragma once
// The shop as the browser sees it. The browser's shop tab shows an empty page named
// "ShopPage"; the shop builds its screen into that page, with its controller (deriving from
// ShopBase) on the page or under it. Each time the tab is opened the browser hands the
// controller the inventory, before the page is first shown.

#include "core/Inventory.h"
#include "engine/scene/Component.h"

namespace kb {

class ShopBase : public Component {
 public:
  Ref<Inventory> InventoryScript;
};

}  // namespace kb
