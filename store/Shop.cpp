// The shop's fields, start-up, and moving between its views: menu, page, search, basket.

#include "store/Shop.h"

#include "core/Balance.h"
#include "engine/log/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "store/SearchWords.h"
#include "store/ScreenWidgets.h"

namespace kb {

// Moves between the views by switching the containers Menu, Pages and Basket on and off. Pages
// holds the lasting catalogue pages and also the search page, which is built for each search and
// destroyed when it is left. OnCreate sets up the catalogue, then the basket over its items, then
// the widgets. OpenBasket notes in two flags where it was opened from, and ReturnToMenu uses them
// up to go back there.
KB_REGISTER_COMPONENT(Shop);

void Shop::Fields(FieldVisitor& v) {
  v.Field("PagesFile", PagesFile);
  v.Field("InventoryScript", InventoryScript);
  v.Field("BalanceScript", BalanceScript);
  v.Field("ItemInBasketColor", ItemInBasketColor);
  v.Field("ItemInMenuColor", ItemInMenuColor);
  v.Field("LastSearch", LastSearch);
  v.Field("LastOpenPage", LastOpenPage);
  v.Field("Price", Price);
  v.Field("Count", Count);
  v.Method("OpenPage", this, &Shop::OpenPage);
  v.Method("ReturnToMenu", this, &Shop::ReturnToMenu);
  v.Method("Search", this, &Shop::Search);
  v.Method("OpenBasket", this, &Shop::OpenBasket);
  v.Method("ClearBasket", this, &Shop::ClearBasket);
  v.Method("ContuneOrder", this, &Shop::ContuneOrder);
  v.Method("UpdateOrderInfo", this, &Shop::UpdateOrderInfo);
}

void Shop::OnCreate() {
  Inventory* stock = Stock();
  AssetLibrary* assets = GetWorld()->Assets();
  // A purchase before the first-start stock is written would be overwritten by it.
  if (stock) stock->Init();
  if (stock && assets) catalogue_ = ShopCatalogue::Load(*assets, PagesFile, *stock);
  // Also reached when there is no inventory or no asset library. The empty catalogue keeps
  // catalogue_ non-null, since Chosen and Search follow it without a check.
  if (!catalogue_) {
    Log::Error("Shop: the shop's pages " + PagesFile + " did not load; the shop is empty");
    catalogue_ = std::make_shared<ShopCatalogue>();
  }
  // Reads the catalogue's items, so it comes after the fallback above. Until this runs basket_ is
  // empty, which OnEnable tests for.
  basket_.emplace(GetWorld()->Prefs(), catalogue_->items);
  SpawnContent();
}

void Shop::OnStart() { StartSequence(RefreshEverySecond(), "UpdateOrderInfo"); }

// Another shop (another computer's browser) may have changed the basket meanwhile.
void Shop::OnEnable() {
  if (basket_) AfterBasketChange();
  // Before the start this is skipped, as OnStart launches the refresh itself.
  if (Started()) StartSequence(RefreshEverySecond(), "UpdateOrderInfo");
}

// ---- the views ----

void Shop::OpenPage(int pageIndex) {
  // A bad index returns before anything is touched, so the current view stays as it was.
  if (pageIndex < 0 || static_cast<std::size_t>(pageIndex) >= pages_.size()) {
    Log::Warning("Shop: there is no page " + std::to_string(pageIndex));
    return;
  }
  SpawnPageCards(pageIndex);
  // Pages and search results share one container, so whatever it showed is taken down before the
  // wanted page is switched on.
  RemoveSearchPage();
  HideEveryPage();
  PageView& page = pages_[static_cast<std::size_t>(pageIndex)];
  page.page->SetActive(true);
  if (page.list) page.list->SetVerticalNormalizedPosition(1);
  if (Menu) Menu->SetActive(false);
  if (Basket) Basket->SetActive(false);
  ShowPages();
  LastOpenPage = pageIndex;
}

// Goes one step back. With page 2 open, OpenBasket sets ReturnToPages; the first call here opens
// page 2 again, and the next one shows the menu, because the flag is cleared before OpenPage runs.
void Shop::ReturnToMenu() {
  if (Basket) Basket->SetActive(false);
  if (ReturnToPages) {
    ReturnToPages = false;
    OpenPage(LastOpenPage);
    return;
  }
  if (ReturnToSearch) {
    ReturnToSearch = false;
    // Builds the results anew, since OpenBasket destroyed the search page.
    Search(LastSearch);
    return;
  }
  // Back from a search: the menu's field is ready for the next one.
  if (SearchPage && MenuSearchInput) MenuSearchInput->SetTextWithoutNotify("");
  // Has to follow the test above, because it sets SearchPage to null.
  RemoveSearchPage();
  HideEveryPage();
  if (Pages) Pages->SetActive(false);
  if (Menu) Menu->SetActive(true);
}

void Shop::OpenBasket() {
  UpdateOrderInfo();
  // Both flags are worked out before Pages is hidden and the search page removed, as they depend
  // on both. At most one is true; from the menu neither is.
  const bool fromPage = Pages && Pages->ActiveSelf() && !SearchPage;
  const bool fromSearch = Pages && Pages->ActiveSelf() && SearchPage;
  ReturnToPages = fromPage;
  ReturnToSearch = fromSearch;
  if (fromSearch) RemoveSearchPage();
  if (Pages) Pages->SetActive(false);
  if (Menu) Menu->SetActive(false);
  if (Basket) Basket->SetActive(true);
}

// ---- the search ----

void Shop::Search(const std::string& input) {
  RemoveSearchPage();
  if (input.empty() || input == " " || input == "   ") return;
  LastSearch = input;
  ReturnToSearch = false;
  if (Menu) Menu->SetActive(false);
  if (Basket) Basket->SetActive(false);
  HideEveryPage();
  ShowPages();
  World& world = *GetWorld();
  GameObject* page = MakeWidget(world, "SearchPage", Pages.Get(), WidgetBox::Fill());
  SearchPage = page;
  MakeViewHeader(*page, "Shop_SearchHeading", " " + input);
  ScrollRect* list = MakeScrollList(world, page, WidgetBox::Between(ScreenStyle::kBarHeight, 0), 10);
  // Input without any word character, such as "?", gives an empty list, which matches every title,
  // so all entries are listed.
  const std::vector<std::string> inputWords = GetWords(input);
  for (std::size_t i = 0; i < catalogue_->PagesArray.size(); ++i) {
    const ShopPage& shopPage = catalogue_->PagesArray[i];
    for (std::size_t j = 0; j < shopPage.entries.size(); ++j) {
      // Just the entry's own offer is compared and shown, not its colour variants, which is why
      // the buy handler passes kNoVariant.
      const ShopOffer& offer = shopPage.entries[j].own;
      if (!СompareInputAndName(inputWords, GetWords(offer.item->NameKey))) continue;
      searchCards_.push_back(SpawnCard(*list->content->Owner(), offer, true));
      const ItemObject* item = offer.item;
      const int pageIndex = static_cast<int>(i), itemIndex = static_cast<int>(j);
      // The handler keeps copies of the loop's values, as it runs long after the loop has ended.
      searchCards_.back().buy->Owner()->GetComponent<Button>()->onClick.Add(
          [self = Ref<Shop>(this), item, pageIndex, itemIndex] {
            if (self) self->AddToItemToBasket(*item, pageIndex, itemIndex, kNoVariant, true);
          });
    }
  }
  // New cards start in the menu colour; this recolours those whose item is already in the basket.
  RefreshBuyButtons();
}

// Does no harm when no search is open. The cards go together with the page, so that
// RefreshBuyButtons does not walk over widgets that were destroyed.
void Shop::RemoveSearchPage() {
  if (SearchPage) GetWorld()->Destroy(SearchPage.Get());
  SearchPage = nullptr;
  searchCards_.clear();
}

// ---- links ----

void Shop::ShowPages() {
  if (Pages) Pages->SetActive(true);
}

void Shop::HideEveryPage() {
  for (PageView& page : pages_)
    if (page.page) page.page->SetActive(false);
}

// Gives the entry's own offer when it has no variants, else the variant selected on its card.
// pages_ and its entries must run parallel to the catalogue, as the same indices are used for
// both. The selection needs no range check here: it starts at 0 and SwithColor stores valid
// indices only.
const ShopOffer* Shop::Chosen(int pageIndex, int itemIndex) const {
  if (pageIndex < 0 || static_cast<std::size_t>(pageIndex) >= catalogue_->PagesArray.size()) return nullptr;
  const auto& entries = catalogue_->PagesArray[static_cast<std::size_t>(pageIndex)].entries;
  if (itemIndex < 0 || static_cast<std::size_t>(itemIndex) >= entries.size()) return nullptr;
  const ShopEntry& entry = entries[static_cast<std::size_t>(itemIndex)];
  if (entry.Optoins.empty()) return &entry.own;
  const int selected = pages_[static_cast<std::size_t>(pageIndex)].entries[static_cast<std::size_t>(itemIndex)].SelectedColor;
  return &entry.Optoins[static_cast<std::size_t>(selected)];
}

Inventory* Shop::Stock() const { return InventoryScript ? InventoryScript.Get() : Inventory::instance.Get(); }

// Without an inventory the answer is false, so prices are shown.
bool Shop::Creative() const {
  const Inventory* stock = Stock();
  return stock && stock->Creative;
}

}  // namespace kb
