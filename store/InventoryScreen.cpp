// The screen's fields, lifecycle, opening and closing, and the page marker.

#include "store/InventoryScreen.h"

#include <algorithm>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenOrientation.h"
#include "shell/UI.h"

namespace kb {

KB_REGISTER_COMPONENT(InventoryScreen);

namespace {

// OnEnable starts the marker's sequence under this name and OnDisable stops it by the same name.
constexpr std::string_view kIndicatorSequence = "IndicatorUpdate";

}  // namespace

void InventoryScreen::Fields(FieldVisitor& v) {
  v.Field("PlayerScript", PlayerScript);
  v.Field("LaptopScript", LaptopScript);
  v.Field("TableManager", TableManager);
  v.Field("InventoryScript", InventoryScript);
  v.Field("SearchButton", SearchButton);
  v.Field("SearchInput", SearchInput);
  v.Field("Filter", Filter);
  v.Field("debug", debug);
  v.Field("PagesParent", PagesParent);
  v.Field("MenuPage", MenuPage);
  v.Field("MenuButtonsList", MenuButtonsList);
  v.Field("MenuScroller", MenuScroller);
  v.Field("ButtonSelectIndicator", ButtonSelectIndicator);
  v.Field("indicatorSpeed", indicatorSpeed);
  v.Field("ContentScrollerPrefab", ContentScrollerPrefab);
  v.Field("ItemPrefab", ItemPrefab);
  v.Field("DescriptionPrefab", DescriptionPrefab);
  v.Field("IntelItemBackground", IntelItemBackground);
  v.Field("IntelItemOutline", IntelItemOutline);
  v.Field("NvidiaItemBackground", NvidiaItemBackground);
  v.Field("NvidiaItemOutline", NvidiaItemOutline);
  v.Field("FanLedOnItemBackground", FanLedOnItemBackground);
  v.Field("FanLedOnItemOutline", FanLedOnItemOutline);
  v.Field("NarrowPageSize", NarrowPageSize);
  v.Field("WidePageSize", WidePageSize);
  v.Field("MenuButtonStep", MenuButtonStep);
  v.Field("ContentMaximize", ContentMaximize);
  v.Field("lastPageIndex", lastPageIndex);
  v.Method("TurnInventory", this, &InventoryScreen::TurnInventory);
  v.Method("OpenPage", this, &InventoryScreen::OpenPage);
  v.Method("Search", this, &InventoryScreen::Search);
  v.Method("DestroySearch", this, &InventoryScreen::DestroySearch);
  v.Method("ExpandContent", this, &InventoryScreen::ExpandContent);
  v.Method("Compare", this, &InventoryScreen::Compare);
  v.Method("SwitchDebug", this, &InventoryScreen::SwitchDebug);
}

// ---- lifecycle ----

void InventoryScreen::OnCreate() {
  InventoryScreenBase::OnCreate();
  instance = this;
  if (!PlayerScript) return;
  BuildPageObjects();
  if (Inventory* stock = Stock()) stock->Init();
  if (MenuPage) MenuPage->SetActive(true);
  if (PagesParent) PagesParent->SetActive(true);
  if (Filter) Filter->Owner()->SetActive(false);
}

// The screen is built while it is open at load, then closes itself.
void InventoryScreen::OnStart() {
  if (!PlayerScript) return;
  // The callback tests its Ref on each call rather than using a bare this, so a call made once the
  // Ref is empty does nothing.
  if (UI* ui = UI::instance.Get())
    ui->menuButtonsAnimation = [self = Ref<InventoryScreen>(this)](bool show) {
      if (self) self->AnimateMenuButtons(show);
    };
  if (Owner()->ChildCount() > 0) Owner()->Child(0)->SetActive(true);
  Owner()->SetActive(false);
}

// Runs on each activation, the one at load included, so stock, cards and layout are refreshed
// every time. The pages are built only while the first one has no list, which stands for all of
// them.
void InventoryScreen::OnEnable() {
  if (!PlayerScript) return;
  if (Inventory* stock = Stock()) stock->Init();
  // The pages are built when the player first opens the screen, not while it is built at load.
  if (Started() && !PagesLocalObjects.empty() && !PagesLocalObjects.front().ContentScroller) {
    SpawnInventoryItems();
    OpenPage(0);
  }
  UpdateInventoryItems();
  PlacePageViews();
  if (MenuScroller) MenuScroller->SetVerticalNormalizedPosition(1);
  PlayerScript->StopRotate();
  PlayerScript->SetMove(false);
  // Passing true puts the marker on its goal at once, so it does not slide in from where the last
  // opening left it.
  StartSequence(FollowIndicator(true), std::string(kIndicatorSequence));
}

void InventoryScreen::OnDisable() { StopSequence(kIndicatorSequence); }

// ---- opening and closing ----

void InventoryScreen::TurnInventory(bool value) {
  // Opening and closing share this path: the blur and the search change at once, and CompleteTurn
  // does the rest two frames later. When opening, the object must be active before the wait,
  // because an inactive one is completed at once.
  UI* ui = UI::instance.Get();
  if (value && ui) ui->OffAllCanvas();
  if (ui) ui->SetUIBlur(value);
  DestroySearch();
  if (value) {
    Owner()->SetActive(true);
    // Both stay hidden through the wait; CompleteTurn shows the pages again, and the menu too
    // unless the screen is portrait.
    if (MenuPage) MenuPage->SetActive(false);
    if (PagesParent) PagesParent->SetActive(false);
  }
  // A screen that is already closed has no frames to wait for: an install tapped in the case
  // closes it again, after the pick closed it.
  if (!Owner()->ActiveInHierarchy()) {
    CompleteTurn(value);
    return;
  }
  // A result of 0 is treated as a sequence that did not start, so the turn is completed here and
  // not lost.
  if (StartSequence(TurnAfterTwoFrames(value), "TurnInventory") == 0) CompleteTurn(value);
}

Sequence InventoryScreen::TurnAfterTwoFrames(bool value) {
  co_await EndOfFrame();
  co_await EndOfFrame();
  CompleteTurn(value);
}

// Each turn ends here, delayed or not. When closing, "Inventory" is turned off before
// RestoreReturns turns on what the Return flags name.
void InventoryScreen::CompleteTurn(bool value) {
  if (value) {
    // On a portrait screen the menu is a drawer that opens from its toggle.
    if (MenuPage) MenuPage->SetActive(!IsPortrait(GetWorld()->ScreenSize()));
    if (PagesParent) PagesParent->SetActive(true);
  }
  if (UI* ui = UI::instance.Get()) ui->PleaceTurn(value, "Inventory", true);
  if (!value) RestoreReturns();
  AnimationProcess = false;
}

// Gives control back after a closing. The Return flags are tested independently of each other,
// while the waiting flags of the laptop and the tables are cleared whatever the Return flags say.
void InventoryScreen::RestoreReturns() {
  UI* ui = UI::instance.Get();
  TableManagerBase* manager = Manager();
  LaptopBase* laptop = LaptopScript ? LaptopScript.Get() : LaptopBase::instance.Get();
  if (ReturnToPlayerController && ui) ui->PleaceTurn(true, "PlayerController", true);
  if (ReturnToLaptopActions) {
    if (ui) ui->PleaceTurn(true, "LaptopActions", false);
    if (laptop) laptop->EnableBaseCameraOrbit();
  }
  if (ReturnToCaseActions) {
    if (ui) ui->PleaceTurn(true, "CaseActions", false);
    if (manager) {
      // The search reads WaitForSelectItem, so it must come before the loop below that clears it
      // on every table. Only the first waiting table gets its orbit control back.
      const auto waiting = std::find_if(manager->Tables.begin(), manager->Tables.end(),
                                        [](const Ref<TableBase>& table) { return table && table->WaitForSelectItem; });
      if (waiting != manager->Tables.end()) (*waiting)->EnableOrbitControl();
    }
  }
  if (laptop) laptop->WaitToSelect = false;
  // Comes after the last read of the Return flags; left set, they would bring the same places back
  // at the next closing.
  ClearReturns();
  if (manager)
    for (const Ref<TableBase>& table : manager->Tables) {
      if (!table) continue;
      table->WaitForPutCase = false;
      table->WaitForSelectItem = false;
      table->SwithOutlineActivity(false);
    }
  if (Filter) Filter->ResetFilter();
}

// ---- the page marker ----

Sequence InventoryScreen::FollowIndicator(bool force) {
  const Ref<RectTransform> marker =
      ButtonSelectIndicator ? ButtonSelectIndicator->GetComponent<RectTransform>() : nullptr;
  // Read anew every frame, so changing currentIndicatorPosition is enough to send the marker
  // elsewhere.
  const auto goal = [this] { return Vector2{currentIndicatorPosition.x, currentIndicatorPosition.y}; };
  if (marker && force) marker->SetAnchoredPosition(goal());
  while (marker) {
    // At speed 12 a frame of 0.02 s gives a step of 0.24, so a gap of 80 shrinks to 60.8. The
    // clamp makes a frame longer than 1/12 s land on the goal instead of passing it.
    const float step = std::clamp(GetWorld()->GetTime().DeltaTime() * indicatorSpeed, 0.0f, 1.0f);
    marker->SetAnchoredPosition(marker->anchoredPosition + (goal() - marker->anchoredPosition) * step);
    co_await NextFrame();
  }
}

// ---- links ----

Inventory* InventoryScreen::Stock() const {
  return InventoryScript ? InventoryScript.Get() : Inventory::instance.Get();
}

const ContentData* InventoryScreen::Catalogue() const {
  const Inventory* stock = Stock();
  return stock ? stock->Catalogue() : nullptr;
}

// Both indices are checked at both ends, so kNoPage gives null in a catalogue of fewer than 1000
// pages. The pointer leads into the catalogue's own list and holds only while that list is
// unchanged.
const ItemObject* InventoryScreen::Item(int pageIndex, int itemIndex) const {
  const ContentData* catalogue = Catalogue();
  if (!catalogue || pageIndex < 0 || static_cast<std::size_t>(pageIndex) >= catalogue->ContentGroup.size())
    return nullptr;
  const auto& items = catalogue->ContentGroup[static_cast<std::size_t>(pageIndex)].Items;
  if (itemIndex < 0 || static_cast<std::size_t>(itemIndex) >= items.size()) return nullptr;
  return &items[static_cast<std::size_t>(itemIndex)];
}

TableManagerBase* InventoryScreen::Manager() const {
  return TableManager ? TableManager.Get() : TableManagerBase::instance.Get();
}

}  // namespace kb
