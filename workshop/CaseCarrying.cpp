/*
 * Moves a computer between the player's hands and the tables and shelves, and passes its saved
 * keys along. HandOver checks that the keys can move, has BuildRelocation move them, then clears
 * the links of the place the computer came from. It does not reparent the case, so the caller does
 * that with PlaceCase.
 */
#include "workshop/CaseCarrying.h"

#include "core/Inventory.h"
#include "core/SaveKeys.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "hardware/Case.h"
#include "player/Player.h"
#include "workshop/BuildRelocation.h"
#include "workshop/CasePlace.h"
#include "workshop/TableLinks.h"

namespace kb::carrying {

namespace {

// The table or shelf the computer was taken from no longer refers to it.
void LetGo(int oldIndex) {
  // One index runs over the tables and then the shelves: with 4 tables, index 3 is the last table
  // and index 5 is shelf 1. A negative index is stopped before the cast, which would turn it into
  // a huge number.
  TableManagerBase* manager = TableManagerBase::instance.Get();
  if (!manager || oldIndex < 0) return;
  const auto index = static_cast<std::size_t>(oldIndex);
  if (index < manager->Tables.size()) {
    Log::Info("It Was Table");
    if (TableBase* table = manager->Tables[index].Get()) {
      table->CaseScript = nullptr;
      table->InstalledCaseName.clear();
    }
    return;
  }
  const std::size_t place = index - manager->Tables.size();
  Log::Info(MakeKey("It Was Place: ", place));
  GameObject* shelf = place < manager->Places.size() ? manager->Places[place].Get() : nullptr;
  if (CasePlace* holder = shelf ? shelf->GetComponent<CasePlace>() : nullptr) {
    holder->CaseScript = nullptr;
    holder->InstalledCaseName.clear();
  }
}

}  // namespace

GameObject* Hands() {
  const Player* player = Player::instance.Get();
  return player ? player->Hands.Get() : nullptr;
}

GameObject* Carried() {
  GameObject* hands = Hands();
  return hands && hands->ChildCount() > 0 ? hands->Child(0) : nullptr;
}

void SetHandsCamera(bool visible) {
  const Player* player = Player::instance.Get();
  if (GameObject* camera = player ? player->HandsCamera.Get() : nullptr) camera->SetActive(visible);
}

void PlaceCase(GameObject& caseObject, GameObject& parent, Vector3 localPosition, Vector3 eulerAngles, int layer) {
  caseObject.SetParent(&parent, false);
  caseObject.SetLocalPosition(localPosition);
  caseObject.SetLocalEulerAngles(eulerAngles);
  Inventory::SetLayerRecursively(&caseObject, layer);
}

bool HandOver(Case& computer, int oldIndex, int newIndex, std::string& caseKey) {
  if (const TableBase* origin = computer.TableScript.Get(); origin && !origin->saveComponents) {
    Log::Warning("Case " + computer.Owner()->name + " was taken from a table that saves nothing: it goes back only there");
    return false;
  }
  PreferenceStore& prefs = computer.GetWorld()->Prefs();
  // Checked before the move, because relocating an index with no saved computer would write
  // defaults over the keys at newIndex.
  if (!prefs.HasKey(MakeKey("CaseInstallOnTable: ", oldIndex))) {
    Log::Warning(MakeKey("Case ", computer.Owner()->name, ": no computer is saved at ", oldIndex, ", so none can move"));
    return false;
  }
  if (!BuildRelocation(prefs, newIndex, oldIndex).SetKitbenchSavedKeys(computer)) return false;
  // Read at newIndex, as the move deletes the key at oldIndex.
  caseKey = prefs.GetString(MakeKey("CaseInstallOnTable: ", newIndex));
  LetGo(oldIndex);
  return true;
}

}  // namespace kb::carrying
