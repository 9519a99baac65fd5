#pragma once
// Stand-ins for the workbench in the case tests: a table that only tracks requirements and
// records every remove-mode switch, and a plain table manager.

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "workshop/TableBase.h"
#include "workshop/TableLinks.h"

namespace kb::test {

class CaseTestTable final : public TableBase {
  KB_COMPONENT(CaseTestTable)
 public:
  std::vector<bool> modes;  // every SetDisconectMode call

  void OFFComputer() override {}
  void SetStickersSurfaceActivity(bool, const std::string&, const GameObject*) override {}
  void ContunePutNewCase(const GameObject*, const std::string&) override {}
  void SwithOutlineActivity(bool) override {}
  void SetDisconectMode(bool value) override {
    modes.push_back(value);
    TableBase::SetDisconectMode(value);
  }
};

class CaseTestTableManager final : public TableManagerBase {
  KB_COMPONENT(CaseTestTableManager)
};

}  // namespace kb::test
