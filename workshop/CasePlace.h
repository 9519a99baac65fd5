#pragma once
// A display shelf for a finished computer. The shelf's first child is its tap highlight; a
// computer on it is the second child. A tap on the highlight gives the computer to empty
// hands, or takes the carried one; the computer's keys then move to the shelf's index. A
// computer on a shelf cannot be opened: its own tap collider stays hidden there.

#include <string>

#include "core/Inventory.h"
#include "engine/scene/GameObject.h"
#include "hardware/CaseBase.h"
#include "workshop/TableLinks.h"

namespace kb {

class CasePlace final : public Component {
  KB_COMPONENT(CasePlace)
 public:
  Ref<Inventory> InventoryScript;
  Ref<TableManagerBase> TableManagerScript;

  // Run time.
  Ref<CaseBase> CaseScript;  // the computer on the shelf, or the one last taken from it
  std::string InstalledCaseName;
  Ref<GameObject> PutCaseOutline;  // the first child
  int PlaceID = kUnknownTableIndex;

  // The tap on the highlight.
  void clickToPlace();
  // The carried computer, whose keys are at `oldIndex` (where it was taken from), comes onto
  // this shelf: its keys move here. False (nothing changed) when the move is refused.
  bool SetComputerPlace(int oldIndex);

  bool IsEmpty() const { return CaseObject() == nullptr; }
  GameObject* CaseObject() const;

  void Fields(FieldVisitor& v) override;

 protected:
  // At start, once the catalogue is loaded and the manager lists the shelf.
  void OnStart() override;

 private:
  Inventory* Stock() const;
  TableManagerBase* Manager() const;
  void RestoreSavedCase();
  void GiveToHands(GameObject& hands);
  void TakeFromHands(GameObject& carried);
  void HideEmptyShelvesHighlights() const;
};

}  // namespace kb
