#include "workshop/Table.h"

#include "core/SaveKeys.h"
#include "engine/log/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "hardware/MotherboardBase.h"
#include "hardware/Slot.h"
#include "player/OutlineActivity.h"
#include "player/Player.h"
#include "shell/UI.h"

namespace kb {

KB_REGISTER_COMPONENT(Table);

void Table::Fields(FieldVisitor& v) {
  v.Field("CaseTransform", CaseTransform);
  v.Field("OnOutlineDistance", OnOutlineDistance);
  v.Field("OrbitCamera", OrbitCamera);
  v.Field("PutCaseOutline", PutCaseOutline);
  v.Field("InventoryScript", InventoryScript);
  v.Field("TableManagerScript", TableManagerScript);
  v.Field("MonitorScript", MonitorScript);
  v.Field("ignoreComponentsMising", ignoreComponentsMising);
  v.Field("fastBoot", fastBoot);
  v.Field("autoScrew", autoScrew);
  v.Field("saveComponents", saveComponents);
  v.Method("TryPutCase", this, &Table::TryPutCase);
  v.Method("TryTakeCase", this, &Table::TryTakeCase);
  v.Method("TryInstallComponent", this, &Table::TryInstallComponent);
  v.Method("SetDisconectMode", this, &Table::SetDisconectMode);
  v.Method("SetPaintMode", this, &Table::SetPaintMode);
  v.Method("TryOnComputer", this, &Table::TryOnComputer);
  v.Method("OFFComputer", this, &Table::OFFComputer);
  v.Method("SyncAllComponents", this, &Table::SyncAllComponents);
  v.Method("ExitFromTable", this, &Table::ExitFromTable);
  v.Method("SetOrbitCamera", static_cast<TableBase*>(this), &TableBase::SetOrbitCamera);
  v.Method("SwithOutlineActivity", this, &Table::SwithOutlineActivity);
}

// ---- lifecycle ----

// At start rather than at creation: by then the catalogue is loaded and the manager lists
// this table, whatever order the scene gives their objects.
void Table::OnStart() {
  RestoreSavedCase();
  if (OutlineActivity* outlines = OutlineActivity::instance.Get(); outlines && PutCaseOutline)
    OutlineActivity::AddTo(outlines->outlinesInScene_Install, PutCaseOutline.Get());
}

void Table::OnPhysicsStep() {
  const Player* player = Player::instance.Get();
  if (!player || !CaseTransform) return;
  const bool near = Distance(CaseTransform->Position(), player->Owner()->Position()) < OnOutlineDistance;
  if (near != outlineEnable) SwithOutlineActivity(true);
}

void Table::SwithOutlineActivity(bool change) {
  if (change) outlineEnable = !outlineEnable;
  // Near a table that holds a case, or one the inventory is open for, the highlight keeps its state.
  const bool offersPlace = IsEmpty() && !WaitForPutCase && !WaitForSelectItem;
  if (PutCaseOutline && (!outlineEnable || offersPlace)) PutCaseOutline->SetActive(outlineEnable);
  RefreshOutlines();
}

void Table::ExitFromTable() {
  if (IsEmpty() && PutCaseOutline) PutCaseOutline->SetActive(true);
  EndScreenBlur();
}

// ---- the case on the table ----

GameObject* Table::CaseObject() const {
  if (!CaseTransform) return nullptr;
  for (std::size_t i = 1; i < CaseTransform->ChildCount(); ++i)
    if (GameObject* child = CaseTransform->Child(i); !child->IsDestroyed()) return child;
  return nullptr;
}

CaseBase* Table::CaseOnTable() const {
  CaseBase* computer = CaseScript.Get();
  GameObject* placed = CaseObject();
  return computer && placed && computer->Owner() == placed ? computer : nullptr;
}

void Table::RestoreSavedCase() {
  if (!CaseTransform || !IsEmpty()) return;
  const int t = TableIndex();
  if (t == kUnknownTableIndex) return;
  const std::string key = MakeKey("CaseInstallOnTable: ", t);
  if (!Prefs().HasKey(key)) return;
  const std::string caseKey = Prefs().GetString(key);
  if (caseKey.empty()) return;
  const GameObject* caseTemplate = CaseTemplate(caseKey);
  if (!caseTemplate || !caseTemplate->GetComponent<CaseBase>()) {
    // The keys stay: the case comes back once its item is in the catalogue again.
    Log::Warning(MakeKey("KeyNotFound: ", caseKey, " ID: ", t));
    return;
  }
  InstalledCaseName = caseKey;
  CaseBase* computer = GetWorld()->Instantiate(*caseTemplate, CaseTransform.Get())->GetComponent<CaseBase>();
  // The index is known before the case starts, so it restores its parts once, from this table's keys.
  computer->TableID = t;
  computer->TableScript = this;
  computer->InventoryScript = Stock();
  CaseScript = computer;
}

// The computer's slots, the case's own and those of every part in it (board, cards, panels).
std::vector<Slot*> Table::ComputerSlots() const {
  CaseBase* computer = CaseOnTable();
  return computer ? computer->Owner()->GetComponentsInChildren<Slot>(true) : std::vector<Slot*>{};
}

// The board in the case's board slot; one on its way out no longer counts.
MotherboardBase* Table::Board() const {
  const CaseBase* computer = CaseOnTable();
  if (!computer || !computer->HasMotherboard()) return nullptr;
  for (const Slot* slot : ComputerSlots())
    if (GameObject* part = slot->Type == SlotType::Motherboard ? slot->ComponentObject.Get() : nullptr)
      return part->GetComponent<MotherboardBase>();
  return nullptr;
}

// Glass whose screws came out is still attached, but no longer saved as fitted.
bool Table::GlassUnsaved(const Slot& glass) const {
  if (glass.Type != SlotType::CaseGlassPanel || !glass.IsOccupied() || !saveComponents) return false;
  return Prefs().GetInt(MakeKey("GlassInstallOnCase: ", TableIndex()), 1) == 0;
}

// ---- links ----

Inventory* Table::Stock() const {
  return InventoryScript ? InventoryScript.Get() : Inventory::instance.Get();
}

InventoryScreenBase* Table::InventoryScreen() const {
  InventoryScreenBase* screen = InventoryScreenBase::instance.Get();
  if (!screen) Log::Warning("Table " + Owner()->name + ": there is no inventory screen");
  return screen;
}

TableManagerBase* Table::Manager() const {
  return TableManagerScript ? TableManagerScript.Get() : TableManagerBase::instance.Get();
}

PreferenceStore& Table::Prefs() const { return GetWorld()->Prefs(); }

int Table::TableIndex() const {
  if (const Inventory* inventory = Stock()) return inventory->GetTableIndex(this);
  Log::Warning("TableNotFound");
  return kUnknownTableIndex;
}

const GameObject* Table::CaseTemplate(const std::string& caseKey) const {
  const Inventory* inventory = Stock();
  const ItemObject* item = inventory ? inventory->GetItemClass(caseKey) : nullptr;
  return item ? inventory->GetTemplate(*item) : nullptr;
}

void Table::ShowPage(bool value, const char* page, bool fullAnimation) {
  if (UI* ui = UI::instance.Get()) ui->PleaceTurn(value, page, fullAnimation);
}

void Table::EndScreenBlur() const {
  UI* ui = UI::instance.Get();
  if (!ui) return;
  ui->SetUIBlur(false);
  ui->SetHardcoreOptimization(false);
}

void Table::RefreshOutlines() const {
  if (OutlineActivity* outlines = OutlineActivity::instance.Get()) outlines->UpdateOutlines();
}

}  // namespace kb
