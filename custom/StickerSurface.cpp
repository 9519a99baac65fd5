/*
 * Keeps a surface's sticker objects and their saved preference keys under the same positions:
 * entry n of StickerObjectArray belongs to the keys numbered n. At start the surface hides itself,
 * settles its table index and restores the saved stickers, in that order, because the index is
 * part of every key. A new sticker goes to the editor, which calls back into SaveNewSticker to
 * append it. A tap wired by BindRemoval leads to RemoveSticker, which renumbers keys and array at
 * once and leaves the object to slide out and be destroyed later.
 */
#include "custom/StickerSurface.h"

#include "core/Inventory.h"
#include "core/TypedPrefs.h"
#include "custom/CustomKeys.h"
#include "custom/StickerChanger.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "hardware/CaseBase.h"
#include "hardware/Slot.h"
#include "player/Interactable.h"
#include "player/OutlineActivity.h"
#include "workshop/TableLinks.h"

namespace kb {

KB_REGISTER_COMPONENT(StickerSurface);

namespace {
constexpr int kSlideSteps = 20;

// Compares object identity; -1 means no entry holds the sticker.
int Position(const std::vector<Ref<GameObject>>& stickers, const GameObject* sticker) {
  for (std::size_t n = 0; n < stickers.size(); ++n)
    if (stickers[n].Get() == sticker) return static_cast<int>(n);
  return -1;
}

void CopyKey(PreferenceStore& prefs, const std::string& from, const std::string& to) {
  // Keeps the stored type, so an int stays an int. A missing source deletes the target, which
  // would otherwise keep the value of the sticker that held that position before.
  const std::optional<PreferenceStore::Value> value = prefs.GetValue(from);
  if (!value) prefs.DeleteKey(to);
  else if (const int* number = std::get_if<int>(&*value)) prefs.SetInt(to, *number);
  else if (const float* real = std::get_if<float>(&*value)) prefs.SetFloat(to, *real);
  else prefs.SetString(to, std::get<std::string>(*value));
}

void ChangeStock(const std::string& stickerName, int delta) {
  Inventory* inventory = Inventory::instance.Get();
  // Without an inventory or a matching item only a warning is logged; the caller's key changes
  // still go ahead.
  const ItemObject* item = inventory ? inventory->GetItemClass(stickerName) : nullptr;
  if (item) inventory->ChangeCount(*item, delta);
  else Log::Warning("StickerSurface: no item " + stickerName + " to count");
}
}  // namespace

void StickerSurface::Fields(FieldVisitor& v) {
  v.Field("SurfaceName", SurfaceName);
  v.Field("tableIndex", tableIndex);  // a cover's surface takes its case's at start
  v.Field("SurfaceAxis", SurfaceAxis);
  v.Field("maxXOffset", maxXOffset);
  v.Field("maxYOffset", maxYOffset);
  v.Field("SlideDistance", SlideDistance);
  v.Field("UnScalePoint", UnScalePoint);
  v.Field("Rotation", Rotation);
  v.Field("Scale", Scale);
  v.Method("SetSurfaceActivity", this, &StickerSurface::SetSurfaceActivity);
  v.Method("SetRemoveOutlines", this, &StickerSurface::SetRemoveOutlines);
}

// A cover's surface restores under its case's index: a new copy (or a fit test's trial copy)
// must not show another table's stickers, and a case whose index is unknown restores none.
void StickerSurface::OnStart() {
  SetSurfaceActivity(false);
  // A surface with no case above it keeps the tableIndex from its fields.
  if (const CaseBase* computer = Owner()->GetComponentInParent<CaseBase>()) {
    if (computer->TableID == CaseBase::kNoTableID) return;
    tableIndex = computer->TableID;
  }
  SpawnSavedStickers();
}

void StickerSurface::SetSurfaceActivity(bool value) {
  // Switches single components and leaves the object itself active; a component the object lacks
  // is skipped.
  GameObject& self = *Owner();
  if (auto* renderer = self.GetComponent<MeshRenderer>()) renderer->SetEnabled(value);
  if (auto* collider = self.GetComponent<BoxCollider>()) collider->SetEnabled(value);
  if (auto* outline = self.GetComponent<Outline>()) outline->SetEnabled(value);
}

// Once: the stickers placed since would come twice.
void StickerSurface::SpawnSavedStickers() {
  if (!StickerObjectArray.empty()) return;
  const PreferenceStore& prefs = GetWorld()->Prefs();
  // A negative stored count would turn into a huge size in the cast below.
  const int count = std::max(0, prefs.GetInt(StickerCountKey(tableIndex, SurfaceName), 0));
  // Every saved position gets an entry, even if its sticker can't be made. With a count of 3 and
  // the item of position 1 gone, entry 1 stays null and the next sticker is saved at 3, not over
  // the keys of 2.
  StickerObjectArray.assign(static_cast<std::size_t>(count), nullptr);
  const Inventory* inventory = Inventory::instance.Get();
  for (int n = 0; n < count; ++n) {
    const std::string nameKey = StickerKey(tableIndex, SurfaceName, n, "StickerName");
    if (!prefs.HasKey(nameKey)) continue;
    const std::string name = prefs.GetString(nameKey);
    const ItemObject* item = inventory ? inventory->GetItemClass(name) : nullptr;
    const GameObject* sticker = item ? inventory->GetTemplate(*item) : nullptr;
    Log::Info(name + std::to_string(n));
    // The logged word answers whether the template is missing.
    Log::Info(sticker ? "False" : "True");
    // A sticker whose item is gone keeps its keys and stays off the surface.
    if (!sticker) continue;
    GameObject* copy = GetWorld()->Instantiate(*sticker, StickerParent());
    StickerObjectArray[static_cast<std::size_t>(n)] = copy;
    copy->SetLocalPosition(GetVector3(prefs, StickerKey(tableIndex, SurfaceName, n, "StickerPosition")));
    copy->SetLocalEulerAngles(Rotation + GetVector3(prefs, StickerKey(tableIndex, SurfaceName, n, "StickerRotation")));
    // Three factors: the template's scale, the surface's and the player's. On one axis, 2 * 0.5 *
    // 1.5 gives 1.5. A sticker without a saved scale uses 1.
    copy->SetLocalScale(sticker->LocalScale() * Scale *
                        prefs.GetFloat(StickerKey(tableIndex, SurfaceName, n, "StickerScale"), 1.0f));
    BindRemoval(name, *copy);
  }
}

void StickerSurface::SetStickerChanger(const std::string& stickerName, GameObject* sticker) {
  // The shared instance is held by its base type, while Open belongs to StickerChanger. A null
  // instance or another type gives null and ends in the warning.
  auto* changer = dynamic_cast<StickerChanger*>(StickerChangerBase::instance.Get());
  if (!changer || !sticker) {
    Log::Warning("StickerSurface: no sticker editor for " + stickerName);
    return;
  }
  changer->Open(*this, stickerName, *sticker);
}

void StickerSurface::SaveNewSticker(const std::string& stickerName, GameObject* sticker, Vector3 rotation,
                                    float scale) {
  if (!sticker) return;
  PreferenceStore& prefs = GetWorld()->Prefs();
  // Read before the push, so it is the new sticker's own position.
  const int n = static_cast<int>(StickerObjectArray.size());
  StickerObjectArray.push_back(sticker);
  // Stock and keys change in one transaction. A field added here must also be in kStickerFields,
  // the list RemoveSticker uses to move and delete keys.
  prefs.Transaction([&] {
    ChangeStock(stickerName, -1);
    prefs.SetInt(StickerCountKey(tableIndex, SurfaceName), n + 1);
    prefs.SetString(StickerKey(tableIndex, SurfaceName, n, "StickerName"), stickerName);
    SetVector3(prefs, StickerKey(tableIndex, SurfaceName, n, "StickerPosition"), sticker->LocalPosition());
    // The scale is the player's factor, not the object's local scale; SpawnSavedStickers
    // multiplies it by the template's and the surface's scale again.
    prefs.SetFloat(StickerKey(tableIndex, SurfaceName, n, "StickerScale"), scale);
    SetVector3(prefs, StickerKey(tableIndex, SurfaceName, n, "StickerRotation"), rotation);
  });
  BindRemoval(stickerName, *sticker);
}

// The tap finds the sticker's position when it comes: removing an earlier one moves it down.
void StickerSurface::BindRemoval(const std::string& stickerName, GameObject& sticker) {
  GameObject* highlight = sticker.Child(kRemoveHighlight);
  auto* tap = highlight ? highlight->GetComponent<Interactable>() : nullptr;
  if (!tap) {
    Log::Warning("StickerSurface: sticker " + stickerName + " has no remove highlight to tap");
    return;
  }
  // Leaves the tap with a single listener, so one tap can't run the removal twice.
  tap->OnClick.RemoveAllListeners();
  // The name is copied because the caller's string may be cleared, as the editor does on closing.
  // The sticker is held by Ref, so a tap after its destruction does nothing.
  tap->OnClick.Add([this, stickerName, target = Ref<GameObject>(&sticker)] {
    if (target) RemoveSticker(stickerName, target.Get());
  });
}

void StickerSurface::RemoveSticker(const std::string& stickerName, GameObject* sticker) {
  const int n = Position(StickerObjectArray, sticker);
  // The entry is erased before the slide begins, so a second tap on a sticker already sliding out
  // ends here and doesn't return it to stock twice.
  if (n < 0) return;
  PreferenceStore& prefs = GetWorld()->Prefs();
  // With four stickers and n = 1, last is 3: keys 2 move to 1, keys 3 move to 2, keys 3 are
  // deleted and the count becomes 3. The loop must go upwards, so that each position is copied
  // down before it is overwritten.
  const int last = static_cast<int>(StickerObjectArray.size()) - 1;
  prefs.Transaction([&] {
    ChangeStock(stickerName, 1);
    // Every later sticker moves down one position with its keys; the last position is emptied.
    for (int k = n; k < last; ++k)
      for (std::string_view what : kStickerFields) {
        const std::string from = StickerKey(tableIndex, SurfaceName, k + 1, what);
        const std::string to = StickerKey(tableIndex, SurfaceName, k, what);
        CopyKey(prefs, from, to);
      }
    // When the last sticker is the one removed, the loop above does nothing and this alone clears
    // its keys.
    for (std::string_view what : kStickerFields) prefs.DeleteKey(StickerKey(tableIndex, SurfaceName, last, what));
    prefs.SetInt(StickerCountKey(tableIndex, SurfaceName), last);
  });
  StickerObjectArray.erase(StickerObjectArray.begin() + n);
  // The sticker is still a child here, since Slide destroys it only at the end, so a count of 1
  // means no other remains.
  if (StickerParent()->ChildCount() == 1) {
    TableManagerBase* manager = TableManagerBase::instance.Get();
    const auto& tables = manager ? manager->Tables : std::vector<Ref<TableBase>>{};
    // The sign is tested before the cast, which would turn a negative index into a huge one.
    // Without a manager the list is empty and the size test fails.
    if (tableIndex >= 0 && static_cast<std::size_t>(tableIndex) < tables.size() && tables[tableIndex])
      for (const Ref<Slot>& slot : tables[tableIndex]->LastComponent_Need_Red)
        if (slot) {
          Log::Info("S");
          slot->SetRemoveOutline(true);
        }
  }
  // Keys, count and stock are already settled, so the removal stands even if the slide never
  // finishes.
  StickerInstallAnimation(sticker, false);
}

void StickerSurface::SetRemoveOutlines(bool value) {
  OutlineActivity* outlines = OutlineActivity::instance.Get();
  GameObject* parent = StickerParent();
  for (std::size_t i = 0; i < parent->ChildCount(); ++i) {
    GameObject* highlight = parent->Child(i)->Child(kRemoveHighlight);
    if (!highlight) continue;
    highlight->SetActive(value);
    // Highlights are switched even without an OutlineActivity; only the list upkeep is skipped.
    if (!outlines) continue;
    if (value) OutlineActivity::AddTo(outlines->outlinesInScene_Remove, highlight);
    else OutlineActivity::RemoveOneFrom(outlines->outlinesInScene_Remove, highlight);
  }
  // Once after the loop, rather than for each sticker.
  if (outlines) outlines->UpdateOutlines();
}

void StickerSurface::StickerInstallAnimation(GameObject* sticker, bool install) {
  if (sticker) StartSequence(Slide(sticker, install));
}

// Slides SlideDistance along local x over 20 physics steps: in from there, or out to there.
Sequence StickerSurface::Slide(Ref<GameObject> sticker, bool install) {
  // The resting place is read once, before the first move. The caller has already ruled out a null
  // sticker.
  const Vector3 at = sticker->LocalPosition();
  const Vector3 away = at + Vector3{SlideDistance, 0, 0};
  const Vector3 from = install ? away : at, to = install ? at : away;
  for (int k = 0; k <= kSlideSteps; ++k) {
    // Other code can destroy the sticker between steps, so the reference is tested again after
    // each wait.
    if (!sticker) co_return;
    const float t = static_cast<float>(k) / kSlideSteps;
    // Sliding out by 20 from x = 0, step 5 has t = 0.25 and x = 5; sliding in, the same step has x
    // = 15.
    sticker->SetLocalPosition(from + (to - from) * t);
    co_await NextPhysicsStep();
  }
  if (!sticker) co_return;
  // Sets the exact end point, free of interpolation rounding.
  sticker->SetLocalPosition(to);
  if (install) co_return;
  GameObject* highlight = sticker->Child(kRemoveHighlight);
  if (OutlineActivity* outlines = OutlineActivity::instance.Get(); outlines && highlight) {
    // The highlight leaves the outline list while it still exists; it goes with the sticker below.
    OutlineActivity::RemoveOneFrom(outlines->outlinesInScene_Remove, highlight);
    outlines->UpdateOutlines();
  }
  // Counted before Destroy, while the sticker itself is still among the children.
  const bool wasLast = StickerParent()->ChildCount() == 1;
  GetWorld()->Destroy(sticker.Get());
  if (wasLast) AfterLastSticker();
}

// A cover waiting for its stickers to come off can come off now.
void StickerSurface::AfterLastSticker() {
  TableManagerBase* manager = TableManagerBase::instance.Get();
  // Looks at the active table, not at this surface's tableIndex; without a table or a case there
  // is nothing to release.
  TableBase* table = manager ? manager->GetActiveTable() : nullptr;
  CaseBase* computer = table ? table->CaseScript.Get() : nullptr;
  if (!computer) return;
  for (SlotType kind : {SlotType::CaseGlassPanel, SlotType::CaseFrontPanel, SlotType::CaseSidePanel})
    if (Slot* slot = computer->RequirementSlot(kind); slot && table->CheckForExistSlot(*slot))
      slot->SetRemoveOutline(true);
}

}  // namespace kb
