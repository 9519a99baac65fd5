#pragma once
// What the inventory screen needs of its filter panel: the page and computer it filters for,
// and the operations that narrow a page's list. The filter controller implements it; a
// screen without one shows every owned item.

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "hardware/CaseBase.h"
#include "workshop/TableBase.h"

namespace kb {

class InventoryFilterBase : public Component {
 public:
  Ref<Button> FilterButton;   // opens the panel; there is nothing to filter on page 0
  Ref<Image> GradientImage;   // takes the page's outline gradient
  Ref<TableBase> TableScript;
  Ref<CaseBase> CaseScript;   // the case of that table, if it holds one
  int OpenedPageIndex = 0;

  virtual void SetFilterList(int pageIndex) = 0;
  virtual void ResetFilter() = 0;
  virtual void UplateInventoryWithFilter() = 0;
};

}  // namespace kb
