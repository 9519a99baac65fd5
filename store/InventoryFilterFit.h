#pragma once
// "Only what fits": whether an item can go into the build on the active table right now.

#include "core/ContentData.h"
#include "engine/scene/GameObject.h"

namespace kb {

class CaseBase;
class TableBase;

// `model` is the item's template (may be null); `table` the active table and `caseBase` its
// case, either may be null.
bool FitsTheBuild(const ItemObject& item, const GameObject* model, const TableBase* table, const CaseBase* caseBase);

}  // namespace kb
