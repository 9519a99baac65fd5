#pragma once
// What the description lines of an inventory card say. Components and case parts are
// described by the part's record on the item's model, so the card shows what the part
// really is; every other item by text keys made from its item key.

#include <string>
#include <vector>

#include "core/ContentData.h"
#include "engine/scene/GameObject.h"

namespace kb {

// A parameter name (a text key) and its value: a text key, or a text shown as it is.
struct DescriptionLine {
  std::string parameterKey;
  std::string value;
  bool valueIsKey = false;

  bool operator==(const DescriptionLine&) const = default;
};

// The lines of the record the catalogue page describes, in order; none when there is no
// model or it carries no such record.
std::vector<DescriptionLine> RecordLines(int page, const ItemObject& item, const GameObject* model);

// "InventoryItem_<item key>_Description_<k>_Property" and "_Value" for the first
// DescriptionSize lines, at most five.
std::vector<DescriptionLine> GenericLines(const ItemObject& item);

}  // namespace kb
