#pragma once
// A workbench table, where a computer is built. It holds at most one case under its anchor,
// shows where a case can go while the player is near, takes a new case from the inventory or
// its own case back from the player's hands, gives a case up (to stock while untouched, into
// the hands once worked on), runs the install, remove, paint and sticker modes of the
// computer on it, and switches that computer on and off with the table's monitor.

#include <string>
#include <vector>

#include "core/Inventory.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/GameObject.h"
#include "workshop/TableBase.h"
#include "workshop/TableLinks.h"

namespace kb {

class MotherboardBase;
class Slot;

class Table final : public TableBase {
  KB_COMPONENT(Table)
 public:
  // Its first child is the table's own; a case is the second.
  Ref<GameObject> CaseTransform;
  float OnOutlineDistance = 1.5f;  // the player is near below this distance
  Ref<GameObject> PutCaseOutline;
  Ref<Inventory> InventoryScript;
  Ref<TableManagerBase> TableManagerScript;

  // Run time.
  bool outlineEnable = false;  // the player was near at the last look

  // A tap on the put-case highlight: with empty hands the inventory opens to choose a case,
  // otherwise the carried computer is put down here.
  void TryPutCase(bool value);
  // The carried computer, from another table or a shelf, comes onto this table: its keys
  // move to `newIndex`. False (nothing changed) when this table saves nothing, or the move
  // is refused.
  bool SetComputerTable(int newIndex);
  // The case chosen in the inventory for this empty table.
  void ContunePutNewCase(const GameObject* templateObject, const std::string& CaseSaveKey) override;
  void TryTakeCase();
  void TryInstallComponent();
  void SetDisconectMode(bool value) override;
  void SetPaintMode(bool value);
  void SetStickersSurfaceActivity(bool value, const std::string& stickerName,
                                  const GameObject* stickerObject) override;
  // The power button: on when off and off when on, once the case and board allow it.
  void TryOnComputer();
  void SetComputerActivity(bool value, bool hardOff);
  void OFFComputer() override;
  void SyncAllComponents();
  void ExitFromTable();
  void SwithOutlineActivity(bool change) override;

  bool IsEmpty() const { return CaseObject() == nullptr; }
  // The case object under the anchor; one that is being destroyed no longer counts.
  GameObject* CaseObject() const;
  // The case controller of the case standing on this table, not of one carried away.
  CaseBase* CaseOnTable() const;
  // On an empty table, the case saved for it made again from its keys (its parts follow when
  // it starts); done at the table's start.
  void RestoreSavedCase();

  void Fields(FieldVisitor& v) override;

 protected:
  void OnStart() override;
  void OnPhysicsStep() override;

 private:
  // Links and shared steps.
  Inventory* Stock() const;
  InventoryScreenBase* InventoryScreen() const;
  TableManagerBase* Manager() const;
  PreferenceStore& Prefs() const;
  int TableIndex() const;
  const GameObject* CaseTemplate(const std::string& caseKey) const;
  static void ShowPage(bool value, const char* page, bool fullAnimation);
  void EndScreenBlur() const;
  void RefreshOutlines() const;

  // Restore and giving the case up.
  void PlaceCase(GameObject& caseObject, GameObject& parent, Vector3 eulerAngles, int layer) const;
  bool AsSold() const;
  void ChangeCaseStock(int delta) const;
  void ReturnToStock();
  void GiveToHands(GameObject& hands);

  // The parts of the computer on the table.
  std::vector<Slot*> ComputerSlots() const;
  MotherboardBase* Board() const;
  bool GlassUnsaved(const Slot& glass) const;
  void OfferGlassForRemoval(Slot& glass, bool value);
  static void OfferForRemoval(Slot& slot);
  void DropUnsavedLiquidCooler();
  bool LiquidCoolerUnsaved(const GameObject& cooler) const;
};

}  // namespace kb
