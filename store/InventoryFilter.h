#pragma once
// The inventory's filter panel: per catalogue page a list of parameters, each an option among
// an enumeration's values or a numeric range, and the switch "only what fits the current
// build"; it decides which cards of the open page show. Its widgets are built in code under
// the panel's own object. Settings are not saved: every page opened starts unfiltered.

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "store/InventoryFilterBase.h"
#include "store/InventoryFilterTypes.h"
#include "store/InventoryItem.h"

namespace kb {

class InventoryScreen;

struct Parametr {
  kb::ParametrType ParametrType = kb::ParametrType::CaseFormFactor;
  Ref<GameObject> ButtonObject;  // run time
  bool needThisParametr = false;
  int SelectIndex = 0;
  int Range_MinValue = 0;
  bool needMinValue = false;
  int Range_MaxValue = 0;
  bool needMaxValue = false;

  void Fields(FieldVisitor& v) { v.Field("ParametrType", ParametrType); }
};

struct FilterGroup {
  std::string PageName;
  std::vector<Parametr> Parametrs;

  void Fields(FieldVisitor& v) {
    v.Field("PageName", PageName);
    v.Field("Parametrs", Parametrs);
  }
};

class InventoryFilter final : public InventoryFilterBase {
  KB_COMPONENT(InventoryFilter)
 public:
  Ref<InventoryScreen> InventoryScript;  // when not set, the game's inventory screen
  // By catalogue page; when left empty, every page gets its parameters in their order.
  std::vector<FilterGroup> PagesFilterParametrs;

  // Run time.
  Ref<GameObject> MenuPart, SettingsPart, ParametrsTransform, SettingsTransform, OnlySupportIndicator;
  bool OnlySupport = false;
  Ref<GameObject> CurrentItemsParent;
  int CurrentItemsCount = 0;

  void SetFilterList(int PageIndex) override;
  void ResetFilter() override;
  void UplateInventoryWithFilter() override;
  void SelectParametr(int ParametrID);
  void SelectOption(int ParametrID, int option);
  // A bound typed into the lower (or upper) field; a text that is no whole number above 0
  // clears it. A bound never passes the other one.
  void SetRange(int ParametrID, bool upper, const std::string& text);
  void SetOnlySupport();
  void ReturnToMenu();
  void Open();
  void Close();
  bool CheckForShowItem(const InventoryItem& item) const;
  static int getSaveRangeValue(const std::string& str);

  void Fields(FieldVisitor& v) override;

 protected:
  void OnCreate() override;
  void OnEnable() override;

 private:
  void Build();
  const FilterGroup* Group(int pageIndex) const;
  FilterGroup* Group(int pageIndex);
  std::string ButtonLabel(const Parametr& parametr) const;
  void ShowLabel(const Parametr& parametr) const;
  void BuildOptions(int ParametrID);
  void BuildRange(int ParametrID);
  void ClearSettings();
  InventoryScreen* Screen() const;

  bool built_ = false;
};

}  // namespace kb
