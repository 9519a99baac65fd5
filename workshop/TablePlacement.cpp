// Cases coming onto the table and leaving it: a new one from the inventory, the table's own
// case back from the player's hands, and a case given up to stock or into the hands.

#include <algorithm>

#include "core/CataloguePages.h"
#include "core/SaveKeys.h"
#include "custom/CustomLinks.h"
#include "custom/LitParts.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "hardware/Case.h"
#include "hardware/Slot.h"
#include "player/Player.h"
#include "shell/UI.h"
#include "workshop/BuildKeys.h"
#include "workshop/CaseCarrying.h"
#include "workshop/Table.h"

namespace kb {

namespace {

// What a case comes with from the shop.
bool IsCover(SlotType type) {
  return type == SlotType::CaseGlassPanel || type == SlotType::CaseSidePanel ||
         type == SlotType::CaseFrontPanel || type == SlotType::CasePSUShell || type == SlotType::CasePCI;
}

}  // namespace

void Table::TryPutCase(bool value) {
  // A table holding a case takes no second one.
  if (!CaseTransform || !IsEmpty()) return;
  if (PutCaseOutline) PutCaseOutline->SetActive(!value);
  TableManagerBase* manager = Manager();
  const int t = TableIndex();
  if (manager && t != kUnknownTableIndex) manager->ActiveTable = t;

  GameObject* carried = carrying::Carried();
  if (!carried) {
    InventoryScreenBase* screen = InventoryScreen();
    if (!screen) return;
    WaitForPutCase = true;
    screen->ReturnToPlayerController = true;
    screen->TurnInventory(true);
    // An empty table waits for a case: the cases are what the player came to choose.
    screen->OpenPage(kCasesPage);
    ShowPage(!value, "PlayerController", true);
    return;
  }
  const bool ownCase = CaseScript && CaseScript->Owner() == carried;
  if (!ownCase && !SetComputerTable(t)) {
    if (PutCaseOutline) PutCaseOutline->SetActive(true);
    return;
  }
  PlaceCase(*carried, *CaseTransform, {}, carrying::kSceneLayer);
  if (!ownCase) {
    CaseScript->UpdateTableID();
    if (const Player* player = Player::instance.Get(); player && player->WalkAudioSource)
      player->WalkAudioSource->Stop();
  }
  if (CaseScript->MainColider) CaseScript->MainColider->SetActive(true);
  carrying::SetHandsCamera(false);
}

// A computer carried from another table or a shelf brings its keys to this table's index.
// A table that saves nothing refuses it: the keys would stay at the old index, and a case
// put there later would restore this computer's parts a second time.
bool Table::SetComputerTable(int newIndex) {
  GameObject* carried = carrying::Carried();
  auto* computer = dynamic_cast<Case*>(carried ? carried->GetComponent<CaseBase>() : nullptr);
  if (!computer) {
    Log::Warning("Table " + Owner()->name + ": " + (carried ? carried->name : "nothing") + " is no computer to put here");
    return false;
  }
  if (!saveComponents || newIndex == kUnknownTableIndex) {
    Log::Warning("Table " + Owner()->name + " saves nothing: " + carried->name + " stays in the hands");
    return false;
  }
  const int oldIndex = computer->TableID;
  Log::Info(MakeKey("SetComputerTable From: ", oldIndex, " To: ", newIndex));
  std::string caseKey;
  if (!carrying::HandOver(*computer, oldIndex, newIndex, caseKey)) return false;
  CaseScript = computer;
  InstalledCaseName = caseKey;
  computer->TableScript = this;
  if (MotherboardBase* board = computer->MotherboardScript.Get()) board->TableScript = this;
  Log::Info(MakeKey("OldIndex: ", oldIndex));
  Log::Info("SetComplite: " + Prefs().GetString(MakeKey("CaseInstallOnTable: ", newIndex)));
  return true;
}

void Table::ContunePutNewCase(const GameObject* templateObject, const std::string& CaseSaveKey) {
  if (!CaseTransform || !IsEmpty() || !templateObject) return;
  if (!templateObject->GetComponent<CaseBase>()) {
    Log::Warning("Table " + Owner()->name + ": " + templateObject->name + " is no case");
    return;
  }
  const int t = TableIndex();
  if (saveComponents && t == kUnknownTableIndex) return;

  InstalledCaseName = CaseSaveKey;
  GameObject* copy = GetWorld()->Instantiate(*templateObject, CaseTransform.Get());
  CaseBase* computer = copy->GetComponent<CaseBase>();
  CaseScript = computer;
  computer->TableScript = this;
  computer->InventoryScript = Stock();
  // Still without its index, this pass fits only the covers it is sold with; the case's own
  // start learns the index and restores the rest once, from this table's keys.
  computer->CheckToSpawnCaseElements();

  if (InventoryScreenBase* screen = InventoryScreenBase::instance.Get()) screen->ClearReturns();
  EndScreenBlur();
  if (saveComponents) {
    // One change: the case is on the table or in stock, never both or neither.
    Prefs().Transaction([&] {
      Prefs().SetString(MakeKey("CaseInstallOnTable: ", t), CaseSaveKey);
      ChangeCaseStock(-1);
    });
  }
  if (PutCaseOutline) PutCaseOutline->SetActive(false);
  if (UI* ui = UI::instance.Get()) ui->OffAllCanvas();
  ShowPage(true, "PlayerController", true);
}

void Table::TryTakeCase() {
  if (!CaseOnTable()) return;
  const bool asSold = AsSold();
  GameObject* hands = carrying::Hands();
  // Hands that already carry something take nothing more.
  if (!asSold && (!hands || hands->ChildCount() > 0)) return;
  OFFComputer();
  if (asSold) ReturnToStock();
  else GiveToHands(*hands);
  if (PutCaseOutline) PutCaseOutline->SetActive(true);
  RefreshOutlines();
}

// Back to stock only with nothing in it but its covers: anything else would be destroyed
// unrefunded, and its keys would come back with the next case put on this table.
bool Table::AsSold() const {
  if (!CaseScript->CheckToModifyCase()) return false;
  const std::vector<Slot*> slots = ComputerSlots();
  return std::none_of(slots.begin(), slots.end(), [&](const Slot* slot) {
    return slot->IsOccupied() && (!IsCover(slot->Type) || GlassUnsaved(*slot));
  });
}

void Table::ReturnToStock() {
  CaseBase& computer = *CaseScript;
  if (const int t = TableIndex(); saveComponents && t != kUnknownTableIndex) {
    Prefs().Transaction([&] {
      Prefs().DeleteKey(MakeKey("CaseInstallOnTable: ", t));
      for (std::string_view mark : kComputerMarks) Prefs().DeleteKey(MakeKey(mark, t));
      if (const auto* lit = dynamic_cast<const Case*>(&computer)) DeleteLighting(Prefs(), t, *lit);
      for (PaintableBase* part : computer.Owner()->GetComponentsInChildren<PaintableBase>(true)) part->ClearKeys();
      ChangeCaseStock(1);
    });
  }
  computer.ClickToCase(false, false);
  GetWorld()->Destroy(computer.Owner());
  ExitFromTable();
}

// The case's keys stay under this table's index until it is put down.
void Table::GiveToHands(GameObject& hands) {
  CaseBase& computer = *CaseScript;
  if (PaintManagerBase* painter = PaintManagerBase::instance.Get()) painter->ResetEffect();
  PlaceCase(*computer.Owner(), hands, carrying::kHeldRotation, carrying::kHeldLayer);
  ExitFromTable();
  // A carried case cannot be tapped; putting it down shows its tap collider again.
  computer.ClickToCase(false, false);
  if (computer.MainColider) computer.MainColider->SetActive(false);
  carrying::SetHandsCamera(true);
  if (const int t = TableIndex(); saveComponents && t != kUnknownTableIndex) {
    Prefs().SetInt("LastTakedCaseTableID", t);
    Prefs().SetString("LastTakedCaseName", InstalledCaseName);
  }
}

// The case's template stands where a case of its model sits, on the table and in the hands.
void Table::PlaceCase(GameObject& caseObject, GameObject& parent, Vector3 eulerAngles, int layer) const {
  const GameObject* caseTemplate = CaseTemplate(InstalledCaseName);
  const Vector3 place = caseTemplate ? caseTemplate->Position() : caseObject.LocalPosition();
  carrying::PlaceCase(caseObject, parent, place, eulerAngles, layer);
}

void Table::ChangeCaseStock(int delta) const {
  Inventory* inventory = Stock();
  const ItemObject* item = inventory ? inventory->GetItemClass(InstalledCaseName) : nullptr;
  if (item) inventory->ChangeCount(*item, delta);
  else Log::Warning(MakeKey("KeyNotFound: ", InstalledCaseName, " ID: ", TableIndex()));
}

}  // namespace kb
