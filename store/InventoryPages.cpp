// Building the page lists and their item cards, refreshing counts, and showing a page.

#include <string>

#include "core/CataloguePages.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/log/Log.h"
#include "engine/render/ModelSnapshots.h"
#include "engine/render/RawImage.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "hardware/records/Fan.h"
#include "shell/LocalizedText.h"
#include "store/InventoryContentExpander.h"
#include "store/InventoryScreen.h"
#include "store/ItemDescription.h"
#include "store/ItemDescriptionLines.h"

namespace kb {

namespace {

constexpr int kIconSize = 128;  // pixels of a drawn icon

// The title prefix of a case or board part on the case parts page; empty for other kinds.
std::string_view PartTitlePrefix(EnumItemType type) {
  switch (type) {
    case EnumItemType::GlassForCase: return "InventoryItem_CaseGlassComponent_Prefix";
    case EnumItemType::FrontForCase: return "InventoryItem_CaseFrontPanelComponent_Prefix";
    case EnumItemType::SideForCase: return "InventoryItem_CaseSidePanelComponent_Prefix";
    case EnumItemType::PSUShellForCase: return "InventoryItem_CasePSUShellComponent_Prefix";
    case EnumItemType::PCICap: return "InventoryItem_CasePCICapComponent_Prefix";
    case EnumItemType::M2ShieldForMotherboard: return "InventoryItem_MotherboardM2Radiator_Prefix";
    case EnumItemType::DIMM2: return "InventoryItem_DIMM2Component_Prefix";
    // SetItemName takes the empty result as a sign that the item has no prefix and leaves its
    // description to the generic lines.
    default: return {};
  }
}

// The card's images are optional, so an unset one is skipped.
void SetSprite(const Ref<Image>& image, const std::string& sprite) {
  if (image) image->SetSprite(sprite);
}

}  // namespace

// Pairs menu button i with catalogue group i by position alone. With 12 buttons and 10 groups, 10
// pages are made, so later code can index ContentGroup with any page index. Old entries are
// dropped first, and a missing button list or catalogue leaves no pages. It has to run before
// SpawnInventoryItems, which loops over the entries made here.
void InventoryScreen::BuildPageObjects() {
  PagesLocalObjects.clear();
  const ContentData* catalogue = Catalogue();
  if (!MenuButtonsList || !catalogue) return;
  std::size_t pages = MenuButtonsList->ChildCount();
  if (catalogue->ContentGroup.size() < pages) {
    Log::Error("InventoryScreen: " + std::to_string(pages) + " page buttons but " +
               std::to_string(catalogue->ContentGroup.size()) + " catalogue pages; the extra buttons open nothing");
    pages = catalogue->ContentGroup.size();
  }
  PagesLocalObjects.resize(pages);
  for (std::size_t i = 0; i < pages; ++i) {
    PageLocalObject& page = PagesLocalObjects[i];
    GameObject* button = MenuButtonsList->Child(i);
    page.SelectButton = button->GetComponent<Button>();
    page.ButtonAnimationComponent = button->GetComponent<AnimationPlayer>();
    // Sized now and filled later: SpawnItemElement writes straight to its item's slot, and slots
    // without a card stay empty.
    page.ItemsLocalObjects.resize(catalogue->ContentGroup[i].Items.size());
  }
}

// Makes the empty scroll lists; the cards wait for SpawnPageCards.
void InventoryScreen::SpawnInventoryItems() {
  const ContentData* catalogue = Catalogue();
  if (!catalogue || !ContentScrollerPrefab || !ItemPrefab || !PagesParent) {
    Log::Error("InventoryScreen: the catalogue, the page and card templates and the pages' parent are needed");
    return;
  }
  for (std::size_t i = 0; i < PagesLocalObjects.size(); ++i) {
    ScrollRect* scroller = SpawnList("Canvas: " + catalogue->ContentGroup[i].GroupName);
    // The pages share one template, so a failure here would repeat for the rest.
    if (!scroller) return;
    PagesLocalObjects[i].ContentScroller = scroller;
    if (auto* expander = scroller->Owner()->GetComponent<InventoryContentExpander>()) {
      // The handlers hold references to the screen and the expander and test both when a drag
      // happens, since either may be gone by then.
      const Ref<InventoryScreen> self(this);
      const Ref<InventoryContentExpander> drag(expander);
      expander->onStartDrag.Add([self, drag] {
        if (self && drag) self->SetFistDragValue(drag->ScrollValue);
      });
      expander->onEndDrag.Add([self, drag] {
        if (!self || !drag) return;
        self->SetSecondDragValue(drag->ScrollValue);
        self->Compare();
      });
    }
    // Lists start hidden; OpenPage shows the one it opens.
    scroller->Owner()->SetActive(false);
  }
}

// A page's cards are made the first time the page is shown or searched: each card looks up
// its item's model, which loads the model's template. They are made in the shown list, as
// the cards' own start-up expects.
void InventoryScreen::SpawnPageCards(int pageIndex) {
  // The index is not checked here, so callers must pass a valid one, as OpenPage does after its
  // own range test.
  PageLocalObject& page = PagesLocalObjects[static_cast<std::size_t>(pageIndex)];
  if (page.CardsSpawned || !page.ContentScroller) return;
  // Set before the loop, so the page is filled once even if some of its cards cannot be made.
  page.CardsSpawned = true;
  GameObject& list = *page.ContentScroller->Owner();
  // A page may be filled while it is hidden, so its state is saved and put back once the cards
  // exist. OpenPage relies on this and shows the list itself afterwards.
  const bool shown = list.ActiveSelf();
  list.SetActive(true);
  for (std::size_t j = 0; j < page.ItemsLocalObjects.size(); ++j)
    SpawnItemElement(*page.ContentScroller->content->Owner(), pageIndex, static_cast<int>(j), pageIndex, false);
  list.SetActive(shown);
}

// The returned scroll view sits on the first child of the new object, so showing, hiding and
// placing a page through its owner acts on that child, not on the root. A template of the wrong
// shape is logged, its copy destroyed and null returned. ContentScrollerPrefab must be set before
// the call.
ScrollRect* InventoryScreen::SpawnList(const std::string& name) {
  GameObject* list = GetWorld()->Instantiate(*ContentScrollerPrefab, PagesParent.Get());
  list->name = name;
  ScrollRect* scroller = list->ChildCount() > 0 ? list->Child(0)->GetComponent<ScrollRect>() : nullptr;
  if (!scroller || !scroller->content) {
    Log::Error("InventoryScreen: the page template " + ContentScrollerPrefab->name +
               " has no scroll view with a content at its first child");
    GetWorld()->Destroy(list);
    return nullptr;
  }
  ResetContent(scroller);
  return scroller;
}

// i and j locate the item in the catalogue, while staticIndex is the page the card reports when
// its buttons are pressed. A card is made even for an item that is out of stock; it is just
// hidden, so that UpdateInventoryItems can show it later. Null comes back when the item, the stock
// or the card component is missing.
GameObject* InventoryScreen::SpawnItemElement(GameObject& parent, int i, int j, int staticIndex, bool isSearch) {
  const ItemObject* item = Item(i, j);
  Inventory* stock = Stock();
  if (!item || !stock) return nullptr;
  const int count = stock->GetCount(*item);
  const GameObject* model = stock->FindTemplate(*item);
  GameObject* element = GetWorld()->Instantiate(*ItemPrefab, &parent);
  element->name = item->SaveKey;  // a card is found by its item key
  auto* card = element->GetComponent<InventoryItem>();
  if (!card) {
    Log::Error("InventoryScreen: the card template " + ItemPrefab->name + " has no InventoryItem");
    GetWorld()->Destroy(element);
    return nullptr;
  }
  // Can run before the indices are set, because the button handlers read them from the card at the
  // moment of the press.
  card->Init();
  card->pageIndex = staticIndex;
  card->itemIndex = j;
  card->itemScriptableObject = item;
  // Search cards are not recorded, as they would replace the page's own card in this slot.
  // UpdateInventoryItems therefore does not reach them.
  if (!isSearch)
    PagesLocalObjects[static_cast<std::size_t>(i)].ItemsLocalObjects[static_cast<std::size_t>(j)] = {element, card};

  // The page's look goes on first and ApplyBrandLook then overrides it where a special look
  // applies; the reverse order would lose the override.
  const ContentPage& page = Catalogue()->ContentGroup[static_cast<std::size_t>(i)];
  SetSprite(card->icon, item->InventoryItemIcon);
  SetSprite(card->DescriptionGradient, page.ItemsDescriptionGradient);
  SetSprite(card->OutlineGradient, page.OutlineGradient);
  if (card->count) card->count->color = page.CountColor;
  ApplyBrandLook(i, *item, model, *card);
  // False means no record lines were written, so the generic ones are added and the card gets one
  // set or the other.
  if (!SetItemName(i, j, model, *card)) AddGenericLines(*item, *card);
  if (card->count) {
    card->count->SetText(std::to_string(count));
    // A single piece or none shows no number: 1 stays blank, 3 shows "3".
    card->count->Owner()->SetActive(count != 0 && count != 1 && !item->Unlimited);
  }
  element->SetActive(count > 0 || item->Unlimited || debug);
  // Drawing a model's picture is put off for hidden cards; UpdateInventoryItems does it when the
  // card appears.
  if (element->ActiveSelf()) ShowIcon(*card);
  // An item whose model is not authored has nothing to preview.
  if (card->previewButton && !model) card->previewButton->Owner()->SetActive(false);
  return element;
}

// An item without an authored icon shows a picture of its model, drawn the first time its
// card is shown while there is a window; until then, or without a model, no icon at all
// rather than a blank square.
void InventoryScreen::ShowIcon(InventoryItem& card) const {
  // The RawImage added at the end also marks the job as done, so repeated calls return here
  // without drawing again.
  const ItemObject* item = card.itemScriptableObject;
  if (!card.icon || !item || card.icon->Owner()->GetComponent<RawImage>()) return;
  const AssetLibrary* assets = GetWorld()->Assets();
  if (!assets || assets->HasPicture(item->InventoryItemIcon)) return;
  // Only the Image component is switched off; its object stays, to carry the RawImage. If no
  // picture can be taken, nothing marks the card and the next call tries again.
  card.icon->SetEnabled(false);
  // Needs the stock to exist; SpawnItemElement and UpdateInventoryItems both return early without
  // it.
  const GameObject* model = Stock()->FindTemplate(*item);
  std::shared_ptr<Texture> picture =
      model ? GetWorld()->GetService<ModelSnapshots>().Take(*model, item->PreviewRotation, kIconSize) : nullptr;
  if (picture) card.icon->Owner()->AddComponent<RawImage>()->texture = std::move(picture);
}

// Replaces both gradients or leaves the page's own in place. The company is compared exactly, and
// only on the page it belongs to.
void InventoryScreen::ApplyBrandLook(int i, const ItemObject& item, const GameObject* model,
                                     InventoryItem& card) const {
  const auto look = [&card](const std::string& background, const std::string& outline) {
    SetSprite(card.DescriptionGradient, background);
    SetSprite(card.OutlineGradient, outline);
  };
  if (i == kFansPage) {
    const Fan* fan = model ? model->GetComponent<Fan>() : nullptr;
    // A fan counts as lit when its record lists at least one LED part; without a model the page's
    // look stays.
    if (fan && !fan->ledParts.empty()) look(FanLedOnItemBackground, FanLedOnItemOutline);
  } else if (i == kGraphicsCardsPage && item.Company == "N") {
    look(NvidiaItemBackground, NvidiaItemOutline);
  } else if (i == kProcessorsPage && item.Company == "I") {
    look(IntelItemBackground, IntelItemOutline);
  }
}

// Components and case parts are titled by their name, which reads the same in every
// language, and described by their records; everything else by its own text keys.
bool InventoryScreen::SetItemName(int i, int j, const GameObject* model, InventoryItem& card) {
  // Dereferenced without a test, because SpawnItemElement has already found the item at the same i
  // and j.
  const ItemObject& item = *Item(i, j);
  auto* title = card.title ? card.title->Owner()->GetComponent<LocalizedText>() : nullptr;
  if (!title) return false;
  // A range test, so the component pages must keep consecutive numbers between these two
  // constants.
  const bool component = i >= kMotherboardsPage && i <= kPowerSuppliesPage;
  const std::string_view prefix = i == kCasePartsPage ? PartTitlePrefix(item.itemType) : std::string_view{};
  if (!prefix.empty()) {
    // The translated prefix comes first and the untranslated name follows after a space, so the
    // name "A1" is appended as " A1".
    title->Postfix = " " + item.NameKey;
    title->Localize(std::string(prefix));
  } else if (component || i == kCasePartsPage) {
    // The name alone: a label without a key of its own shows just the name.
    title->Postfix = item.NameKey;
    if (title->key.empty()) {
      title->SetEnabled(false);
      card.title->SetText(item.NameKey);
    } else {
      title->Localize();
    }
  } else {
    // A SaveKey of "abc" looks up "InventoryItem_abc_Title".
    title->Localize("InventoryItem_" + item.SaveKey + "_Title");
  }
  // A case part without a prefix has its title by now, yet still returns false so that the caller
  // adds generic lines.
  if (!component && prefix.empty()) return false;
  AddLines(card, RecordLines(i, item, model));
  return true;
}

void InventoryScreen::AddGenericLines(const ItemObject& item, InventoryItem& card) {
  AddLines(card, GenericLines(item));
}

// Lines are named by their place on the card, so scripts can read a given line.
void InventoryScreen::AddLines(InventoryItem& card, const std::vector<DescriptionLine>& lines) {
  if (!DescriptionPrefab || !card.description) return;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    GameObject* made = GetWorld()->Instantiate(*DescriptionPrefab, card.description.Get());
    made->name = "Line " + std::to_string(k);
    auto* description = made->GetComponent<ItemDescription>();
    // An object without the component stays in place and its number is used up, so later lines
    // keep their index as their name.
    if (!description) continue;
    const DescriptionLine& line = lines[k];
    if (line.valueIsKey)
      description->SetKeys(line.parameterKey, line.value);
    else
      description->SetText(line.parameterKey, line.value);
  }
}

// Brings existing cards in line with the stock without making new ones. Pages not yet filled have
// empty slots, which are skipped; their cards read the count when they are made.
void InventoryScreen::UpdateInventoryItems() {
  Inventory* stock = Stock();
  if (!stock) return;
  for (PageLocalObject& page : PagesLocalObjects) {
    if (!page.ContentScroller) continue;
    for (ItemLocalObject& entry : page.ItemsLocalObjects) {
      InventoryItem* card = entry.itemScript.Get();
      if (!card || !card->itemScriptableObject || !entry.InventoryItemObject) continue;
      const ItemObject& item = *card->itemScriptableObject;
      const int count = stock->GetCount(item);
      entry.InventoryItemObject->SetActive(debug || count > 0 || item.Unlimited);
      if (entry.InventoryItemObject->ActiveSelf()) ShowIcon(*card);
      if (!card->count) continue;
      card->count->SetText(std::to_string(count));
      card->count->Owner()->SetActive(count >= 2 || (debug && count < 0));
    }
    // The set of visible cards may have changed, so the list goes back to its start.
    ResetContent(page.ContentScroller.Get());
  }
}

// Asking for the page already open does nothing at all, not even closing a search. Otherwise the
// old page is hidden, the new one filled and shown, and the filter set up for it last.
// lastPageIndex must keep the old value until the old page is hidden.
void InventoryScreen::OpenPage(int PageIndex) {
  if (PageIndex == lastPageIndex) return;
  if (PageIndex < 0 || static_cast<std::size_t>(PageIndex) >= PagesLocalObjects.size()) {
    Log::Warning("InventoryScreen: there is no page " + std::to_string(PageIndex));
    return;
  }
  // The search goes first: taking it away shows the page that was open before it.
  DestroySearch();
  // PageView gives null for an index outside the pages, so there may be nothing to hide.
  if (ScrollRect* shown = PageView(lastPageIndex)) {
    ResetContent(shown);
    shown->Owner()->SetActive(false);
  }
  // Each button lies one step below the last: with a step of 50, page 3 gives a y of -150. Only
  // the stored position is changed here, not the marker itself.
  if (auto* marker = ButtonSelectIndicator ? ButtonSelectIndicator->GetComponent<RectTransform>() : nullptr)
    currentIndicatorPosition = {marker->anchoredPosition.x, static_cast<float>(PageIndex) * -MenuButtonStep,
                                currentIndicatorPosition.z};
  PageLocalObject& page = PagesLocalObjects[static_cast<std::size_t>(PageIndex)];
  if (page.ContentScroller) {
    // The cards must exist before ActiveCards counts them, or a first visit would see an empty
    // page.
    SpawnPageCards(PageIndex);
    page.ContentScroller->Owner()->SetActive(true);
    if (ActiveCards(page) < 3 && ContentMaximize) ExpandContent(false);
  }
  // A page opened during the animation gets its final place at once, and clearing the flag ends
  // the process.
  if (AnimationProcess) {
    PlacePageViews();
    AnimationProcess = false;
  }
  lastPageIndex = PageIndex;
  InitFilter(PageIndex);
  if (Filter) {
    Filter->SetFilterList(PageIndex);
    Filter->ResetFilter();
    Filter->UplateInventoryWithFilter();
  }
}

// The checked way to reach a page's list: null for an index out of range and for a page whose list
// was not made.
ScrollRect* InventoryScreen::PageView(int pageIndex) const {
  if (pageIndex < 0 || static_cast<std::size_t>(pageIndex) >= PagesLocalObjects.size()) return nullptr;
  return PagesLocalObjects[static_cast<std::size_t>(pageIndex)].ContentScroller.Get();
}

// Hidden pages are placed too, so they already have the right size when opened.
void InventoryScreen::PlacePageViews() {
  for (const PageLocalObject& page : PagesLocalObjects) PlaceView(page.ContentScroller.Get());
}

// The size follows ContentMaximize, so that flag must be up to date before the call.
void InventoryScreen::PlaceView(ScrollRect* scroller) const {
  auto* rect = scroller ? scroller->Owner()->GetComponent<RectTransform>() : nullptr;
  if (!rect) return;
  rect->SetSizeDelta(ContentMaximize ? WidePageSize : NarrowPageSize);
  rect->SetAnchoredPosition({0, 0});
}

void InventoryScreen::ResetContent(ScrollRect* scroller) const {
  if (scroller && scroller->content) scroller->content->SetAnchoredPosition({0, 0});
}

// Points the filter at the page and at the table active right now, so a change of table is picked
// up the next time a page is opened.
void InventoryScreen::InitFilter(int PageIndex) {
  if (!Filter) return;
  // On page 0 just the button is disabled; the table, case and page index keep their earlier
  // values.
  if (PageIndex == 0) {
    if (Filter->FilterButton) Filter->FilterButton->SetInteractable(false);
    return;
  }
  TableManagerBase* manager = Manager();
  TableBase* table = manager ? manager->GetActiveTable() : nullptr;
  Filter->TableScript = table;
  // Without an active table both the table and the case are null, so nothing from an earlier table
  // stays behind.
  Filter->CaseScript = table ? table->CaseScript.Get() : nullptr;
  if (Filter->FilterButton) Filter->FilterButton->SetInteractable(true);
  if (Filter->GradientImage && Catalogue())
    Filter->GradientImage->SetSprite(Catalogue()->ContentGroup[static_cast<std::size_t>(PageIndex)].OutlineGradient);
  Filter->OpenedPageIndex = PageIndex;
}

// Debug shows items that are not in stock, so the cards are refreshed at once for the change to be
// seen.
void InventoryScreen::SwitchDebug() {
  debug = !debug;
  UpdateInventoryItems();
}

}  // namespace kb
