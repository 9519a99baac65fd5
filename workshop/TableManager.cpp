/*
 * Passes the case view's button actions to one table and lights the display shelves. A button
 * handler asks WorkedTable for the table at ActiveTable and does nothing more when there is none,
 * except for the photo and monitor handlers, which need no worked table. Independently of the
 * buttons, LightShelves runs on every update with the hands fetched at start.
 */
#include "workshop/TableManager.h"

#include "engine/log/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "player/AroundTheWorld.h"
#include "player/Player.h"
#include "shell/UI.h"
#include "workshop/Table.h"

namespace kb {

KB_REGISTER_COMPONENT(TableManager);

namespace {
// Without a UI the page switch is skipped and the rest of the action still runs.
void ShowPage(bool value, const char* page) {
  if (UI* ui = UI::instance.Get()) ui->PleaceTurn(value, page, true);
}
}  // namespace

void TableManager::Fields(FieldVisitor& v) {
  TableManagerBase::Fields(v);
  v.Field("PlaceOutlinePoint", PlaceOutlinePoint);
  v.Field("PlaceOnOutlineDistance", PlaceOnOutlineDistance);
  v.Method("TryTakeCaseAction", this, &TableManager::TryTakeCaseAction);
  v.Method("InstallComponentAction", this, &TableManager::InstallComponentAction);
  v.Method("RemoveComponentAction", this, &TableManager::RemoveComponentAction);
  v.Method("TurnPaintMode", this, &TableManager::TurnPaintMode);
  v.Method("TurnPhotoMode", this, &TableManager::TurnPhotoMode);
  v.Method("TurnComputerAction", this, &TableManager::TurnComputerAction);
  v.Method("ReturnMonitorScreen", this, &TableManager::ReturnMonitorScreen);
  v.Method("ReturnCaseActions", this, &TableManager::ReturnCaseActions);
}

void TableManager::OnStart() {
  // Without a player the field keeps what it had; while it is empty, LightShelves does nothing.
  if (const Player* player = Player::instance.Get()) PlayerHands = player->Hands;
}

void TableManager::OnUpdate() { LightShelves(); }

// Null both when ActiveTable points at no table and when the entry there is a TableBase of another
// kind, since the actions need Table's own methods.
Table* TableManager::WorkedTable() const {
  auto* table = dynamic_cast<Table*>(GetActiveTable());
  if (!table) Log::Warning("TableNotFound");
  return table;
}

// ---- the case view's buttons ----

void TableManager::TryTakeCaseAction() {
  if (Table* table = WorkedTable()) table->TryTakeCase();
}

void TableManager::InstallComponentAction() {
  Table* table = WorkedTable();
  if (!table) return;
  table->TryInstallComponent();
  // The camera holds still while the inventory is open.
  if (GameObject* camera = table->OrbitCamera.Get())
    if (auto* orbit = camera->GetComponent<AroundTheWorld>()) orbit->SetEnabled(false);
}

void TableManager::RemoveComponentAction(bool value) {
  Table* table = WorkedTable();
  if (!table) return;
  table->SetDisconectMode(value);
  if (StickerChangerBase* changer = StickerChangerBase::instance.Get(); changer && changer->IsOpen())
    changer->Revert();
  // Leaving remove mode also ends sticker placing. The empty name and null object leave the
  // table's stored sticker as it is; just the surfaces go off.
  if (!value) table->SetStickersSurfaceActivity(false, {}, nullptr);
}

void TableManager::TurnPaintMode(bool value) {
  if (Table* table = WorkedTable()) table->SetPaintMode(value);
}

void TableManager::TurnPhotoMode(bool value) {
  ShowPage(value, "PhotoMode");
  ShowPage(!value, "CaseActions");
}

void TableManager::TurnComputerAction() {
  if (Table* table = WorkedTable()) table->TryOnComputer();
}

void TableManager::ReturnMonitorScreen() {
  // Goes through the whole list rather than the active table, so no monitor camera stays on
  // whatever ActiveTable says. Empty entries and tables without a monitor are passed over.
  for (const Ref<TableBase>& table : Tables)
    if (MonitorBase* monitor = table ? table->MonitorScript.Get() : nullptr) monitor->SetMonitorCamera(false);
  ShowPage(false, "MonitorScreen");
  ShowPage(true, "PlayerController");
}

void TableManager::ReturnCaseActions() {
  Table* table = WorkedTable();
  if (!table) return;
  table->ExitFromTable();
  // An empty table, or one whose case was carried away, gives null here, and leaving the table is
  // then all that happens.
  if (CaseBase* computer = table->CaseOnTable()) computer->ClickToCase(false, true);
}

// ---- shelves ----

// A shelf's first child is its highlight; a computer on it is the second. Near the shelves,
// each highlight shows exactly while its shelf can take what the hands hold, or give a
// computer to empty hands, so full hands are never offered a second computer.
void TableManager::LightShelves() const {
  // With either reference missing, the highlights keep their present state.
  if (!PlaceOutlinePoint || !PlayerHands) return;
  const float distance = Distance(PlayerHands->Position(), PlaceOutlinePoint->Position());
  const bool near = distance <= PlaceOnOutlineDistance;
  const bool holding = PlayerHands->ChildCount() > 0;
  for (const Ref<GameObject>& shelf : Places) {
    GameObject* highlight = shelf ? shelf->Child(0) : nullptr;
    if (!highlight) continue;
    // The count includes the highlight itself: a free shelf has 1 child and lights for full hands,
    // a shelf with a computer has 2 and lights for empty ones.
    const std::size_t wanted = holding ? 1 : 2;
    highlight->SetActive(near && shelf->ChildCount() == wanted);
  }
}

}  // namespace kb
