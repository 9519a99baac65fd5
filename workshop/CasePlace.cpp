/*
 * Runs a display shelf: it brings back the computer saved at the shelf's index at start, and on a
 * tap passes a computer between the shelf and the player's hands. Whether the shelf is occupied is
 * read from its child objects, not from CaseScript, which stays set after the computer is lifted
 * off. Giving a computer to the hands leaves its keys here; taking one from another place moves
 * the keys through SetComputerPlace before the object itself is placed.
 */
#include "workshop/CasePlace.h"

#include "core/SaveKeys.h"
#include "engine/log/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "hardware/Case.h"
#include "player/OutlineActivity.h"
#include "workshop/CaseCarrying.h"

namespace kb {

KB_REGISTER_COMPONENT(CasePlace);

void CasePlace::Fields(FieldVisitor& v) {
  v.Field("InventoryScript", InventoryScript);
  v.Field("TableManagerScript", TableManagerScript);
  v.Field("CaseScript", CaseScript);
  v.Field("InstalledCaseName", InstalledCaseName);
  v.Field("PlaceID", PlaceID);
  v.Method("clickToPlace", this, &CasePlace::clickToPlace);
}

void CasePlace::OnStart() {
  PutCaseOutline = Owner()->ChildCount() > 0 ? Owner()->Child(0) : nullptr;
  // PlaceID has to be set before RestoreSavedCase, which builds its key from it.
  if (const Inventory* inventory = Stock()) PlaceID = inventory->GetPlaceIndex(Owner());
  if (OutlineActivity* outlines = OutlineActivity::instance.Get(); outlines && PutCaseOutline)
    OutlineActivity::AddTo(outlines->outlinesInScene_Install, PutCaseOutline.Get());
  RestoreSavedCase();
}

GameObject* CasePlace::CaseObject() const {
  // Child 0 is the highlight, so the search starts at 1. Destroyed children still in the list are
  // passed over and do not make the shelf occupied.
  for (std::size_t i = 1; i < Owner()->ChildCount(); ++i)
    if (GameObject* child = Owner()->Child(i); !child->IsDestroyed()) return child;
  return nullptr;
}

Inventory* CasePlace::Stock() const {
  return InventoryScript ? InventoryScript.Get() : Inventory::instance.Get();
}

TableManagerBase* CasePlace::Manager() const {
  return TableManagerScript ? TableManagerScript.Get() : TableManagerBase::instance.Get();
}

// The case restores its parts itself when it starts, from this shelf's keys.
void CasePlace::RestoreSavedCase() {
  if (PlaceID == kUnknownTableIndex || !IsEmpty()) return;
  const std::string key = MakeKey("CaseInstallOnTable: ", PlaceID);
  if (!GetWorld()->Prefs().HasKey(key)) return;
  const std::string caseKey = GetWorld()->Prefs().GetString(key);
  Log::Info(caseKey);
  Inventory* inventory = Stock();
  const ItemObject* item = inventory ? inventory->GetItemClass(caseKey) : nullptr;
  const GameObject* caseTemplate = item ? inventory->GetTemplate(*item) : nullptr;
  // The component is checked on the template because the result of GetComponent on the new copy is
  // used below without a check.
  if (!caseTemplate || !caseTemplate->GetComponent<CaseBase>()) {
    // The keys stay: the computer comes back once its case is in the catalogue again.
    Log::Warning(MakeKey("KeyNotFound: ", caseKey, " ID: ", PlaceID));
    return;
  }
  CaseBase* computer = GetWorld()->Instantiate(*caseTemplate, Owner())->GetComponent<CaseBase>();
  // The index is set before the case starts, since that is when it reads its keys.
  computer->TableID = PlaceID;
  computer->InventoryScript = inventory;
  if (MotherboardBase* board = computer->MotherboardScript.Get()) board->InventoryScript = inventory;
  if (computer->MainColider) computer->MainColider->SetActive(false);
  CaseScript = computer;
  InstalledCaseName = caseKey;
}

void CasePlace::clickToPlace() {
  GameObject* hands = carrying::Hands();
  if (!hands) return;
  GameObject* carried = carrying::Carried();
  if (!IsEmpty()) {
    // Full hands take no second computer: it would join the first and lose its origin.
    if (carried) {
      Log::Warning("Shelf " + Owner()->name + ": the hands already carry " + carried->name);
      return;
    }
    GiveToHands(*hands);
  } else if (carried) {
    TakeFromHands(*carried);
  }
}

// The computer's keys stay at this shelf's index until it is put down elsewhere.
void CasePlace::GiveToHands(GameObject& hands) {
  GameObject* caseObject = CaseObject();
  carrying::PlaceCase(*caseObject, hands, caseObject->LocalPosition(), carrying::kHeldRotation, carrying::kHeldLayer);
  carrying::SetHandsCamera(true);
  PreferenceStore& prefs = GetWorld()->Prefs();
  prefs.SetInt("LastTakedCaseTableID", PlaceID);
  prefs.SetString("LastTakedCaseName", InstalledCaseName);
}

void CasePlace::TakeFromHands(GameObject& carried) {
  Case* computer = carried.GetComponent<Case>();
  if (!computer) {
    Log::Warning("Shelf " + Owner()->name + ": " + carried.name + " is no computer");
    return;
  }
  const int oldIndex = computer->TableID;
  // A computer put back on the shelf it came from skips the move: its keys are still at this
  // index. When a move is refused, the computer stays in the hands.
  if (oldIndex != PlaceID && !SetComputerPlace(oldIndex)) return;
  if (oldIndex == PlaceID) Log::Info(MakeKey("SetComputerPlace From: ", oldIndex, " To: ", PlaceID, " LastTP: True"));
  carrying::PlaceCase(carried, *Owner(), carried.LocalPosition(), {}, carrying::kSceneLayer);
  if (computer->MainColider) computer->MainColider->SetActive(false);
  computer->TableScript = nullptr;
  computer->UpdateTableID();
  carrying::SetHandsCamera(false);
  // Runs after PlaceCase, so this shelf already counts as occupied and its highlight is left
  // alone.
  HideEmptyShelvesHighlights();
}

bool CasePlace::SetComputerPlace(int oldIndex) {
  const TableManagerBase* manager = Manager();
  // Used for the log text alone. The size is cast to int so that a negative oldIndex compares as
  // below it instead of wrapping to a large unsigned value.
  const bool fromShelf = manager && oldIndex >= static_cast<int>(manager->Tables.size());
  Log::Info(MakeKey("SetComputerPlace From: ", oldIndex, " To: ", PlaceID, " LastTP: ", fromShelf ? "True" : "False"));
  // The computer is looked up in the hands again, so this has to run before PlaceCase takes it out
  // of them.
  auto* computer = dynamic_cast<Case*>(carrying::Carried() ? carrying::Carried()->GetComponent<CaseBase>() : nullptr);
  std::string caseKey;
  // HandOver comes last in the condition because it is the step that changes keys.
  if (!computer || PlaceID == kUnknownTableIndex || !carrying::HandOver(*computer, oldIndex, PlaceID, caseKey)) return false;
  CaseScript = computer;
  InstalledCaseName = caseKey;
  return true;
}

void CasePlace::HideEmptyShelvesHighlights() const {
  const TableManagerBase* manager = Manager();
  if (!manager) return;
  for (const Ref<GameObject>& shelf : manager->Places) {
    const CasePlace* place = shelf ? shelf->GetComponent<CasePlace>() : nullptr;
    if (place && place->IsEmpty() && place->PutCaseOutline) place->PutCaseOutline->SetActive(false);
  }
}

}  // namespace kb
