#pragma once
// One item card of the inventory screen: its picture, title, count and description lines,
// a select button that hands the item to whatever waits for a part, and a preview button.

#include "core/ContentData.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace kb {

class InventoryItem final : public Component {
  KB_COMPONENT(InventoryItem)
 public:
  Ref<Image> icon;
  Ref<Image> DescriptionGradient;
  Ref<Image> OutlineGradient;
  Ref<Text> title;
  Ref<Text> count;
  Ref<GameObject> description;  // receives the description lines
  Ref<Button> selectButton;
  Ref<Button> previewButton;

  // Run time: the catalogue position the card stands for.
  int pageIndex = 0;
  int itemIndex = 0;
  const ItemObject* itemScriptableObject = nullptr;

  // Binds the two buttons to the inventory screen's select and preview of this card.
  void Init();

  void Fields(FieldVisitor& v) override {
    v.Field("icon", icon);
    v.Field("DescriptionGradient", DescriptionGradient);
    v.Field("OutlineGradient", OutlineGradient);
    v.Field("title", title);
    v.Field("count", count);
    v.Field("description", description);
    v.Field("selectButton", selectButton);
    v.Field("previewButton", previewButton);
    v.Field("pageIndex", pageIndex);
    v.Field("itemIndex", itemIndex);
  }
};

}  // namespace kb
