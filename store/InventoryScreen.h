#pragma once
// The inventory screen: what the player owns, one scroll list per catalogue page behind a
// column of page buttons, a search that replaces the pages by one result list, a 3D preview
// of any item, and the place where every installation starts. A table waiting for a case,
// a table in install mode and the laptop open it; a picked item goes to whichever of them
// waits, by the item's kind. Catalogue and stock belong to the inventory (`Inventory`);
// this is its screen half, on the screen's own object.

#include <string>
#include <vector>

#include "core/Inventory.h"
#include "engine/animation/AnimationPlayer.h"
#include "engine/math/Vector.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "player/Player.h"
#include "store/InventoryFilterBase.h"
#include "store/InventoryItem.h"
#include "store/ItemDescriptionLines.h"
#include "workshop/TableLinks.h"

namespace kb {

class Case;

struct ItemLocalObject {
  Ref<GameObject> InventoryItemObject;
  Ref<InventoryItem> itemScript;
};

// One page button and the page list it opens.
struct PageLocalObject {
  Ref<Button> SelectButton;
  Ref<AnimationPlayer> ButtonAnimationComponent;
  Ref<ScrollRect> ContentScroller;  // none until the pages are built
  std::vector<ItemLocalObject> ItemsLocalObjects;  // one per catalogue item of the page
  bool CardsSpawned = false;                        // the page has been shown once
};

class InventoryScreen final : public InventoryScreenBase {
  KB_COMPONENT(InventoryScreen)
 public:
  static inline Ref<InventoryScreen> instance;
  static constexpr int kNoPage = 999;

  // Without a player the screen is a passive copy (as in the menu): it does nothing.
  Ref<Player> PlayerScript;
  Ref<LaptopBase> LaptopScript;
  Ref<TableManagerBase> TableManager;
  Ref<Inventory> InventoryScript;  // the catalogue and the stock
  Ref<GameObject> SearchButton;
  Ref<InputField> SearchInput;
  Ref<InventoryFilterBase> Filter;  // may be absent
  bool debug = false;               // every item shows, whatever its stock
  Ref<GameObject> PagesParent;
  Ref<GameObject> MenuPage;
  Ref<GameObject> MenuButtonsList;  // its children are the page buttons, in page order
  Ref<ScrollRect> MenuScroller;
  Ref<GameObject> ButtonSelectIndicator;
  float indicatorSpeed = 12;
  Ref<GameObject> ContentScrollerPrefab;  // a list: its child 0 is the scroll view
  Ref<GameObject> ItemPrefab;             // a card with an InventoryItem
  Ref<GameObject> DescriptionPrefab;      // a line with an ItemDescription
  // Brand looks: pictures for the card's background and outline.
  std::string IntelItemBackground, IntelItemOutline;
  std::string NvidiaItemBackground, NvidiaItemOutline;
  std::string FanLedOnItemBackground, FanLedOnItemOutline;
  // Layout of the list area (canvas units): narrow beside the full menu, wide beside the
  // shrunk one; and the step of the marker from one page button to the next.
  Vector2 NarrowPageSize{-350, -100};
  Vector2 WidePageSize{-100, -100};
  float MenuButtonStep = 80;

  // Run time.
  std::vector<PageLocalObject> PagesLocalObjects;
  Ref<ScrollRect> SearchScroll;
  std::vector<std::string> ItemNameWords;
  std::vector<std::string> InputWords;
  bool ContentMaximize = false;  // the list area is widened
  float FirstScrollValue = 0;
  float SecondScrollValue = 0;
  bool AnimationProcess = false;  // a widen, narrow or menu clip is running
  int lastPageIndex = kNoPage;
  Vector3 currentIndicatorPosition;

  void TurnInventory(bool value) override;
  void OpenPage(int PageIndex) override;
  void Search();
  void DestroySearch();
  void SelectItemElement(int pageIndex, int itemIndex);
  void PreviewItemElement(int pageIndex, int itemIndex);
  void SpawnInventoryItems();
  void UpdateInventoryItems();
  void ExpandContent(bool value);
  void Compare();
  void SetFistDragValue(float value);
  void SetSecondDragValue(float value);
  void AnimateMenuButtons(bool show);
  void InitFilter(int PageIndex);
  void SwitchDebug();

  void Fields(FieldVisitor& v) override;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Building.
  void BuildPageObjects();
  // A list from the page template under the pages' parent; null (logged) when it is no list.
  ScrollRect* SpawnList(const std::string& name);
  void SpawnPageCards(int pageIndex);
  GameObject* SpawnItemElement(GameObject& parent, int i, int j, int staticIndex, bool isSearch);
  // The card's title, and whether it made its own description lines.
  bool SetItemName(int i, int j, const GameObject* model, InventoryItem& card);
  void AddGenericLines(const ItemObject& item, InventoryItem& card);
  void AddLines(InventoryItem& card, const std::vector<DescriptionLine>& lines);
  void ApplyBrandLook(int i, const ItemObject& item, const GameObject* model, InventoryItem& card) const;
  void ShowIcon(InventoryItem& card) const;
  ScrollRect* PageView(int pageIndex) const;
  void PlacePageViews();
  void PlaceView(ScrollRect* scroller) const;
  void ResetContent(ScrollRect* scroller) const;

  // Widening and the marker.
  int ActiveCards(const PageLocalObject& page) const;
  ScrollRect* FirstActivePage() const;
  Sequence ClearAnimationAfterFrames();
  Sequence FollowIndicator(bool force);
  Sequence TurnAfterTwoFrames(bool value);
  void CompleteTurn(bool value);
  void RestoreReturns();
  Sequence ResetSearchContentNextFrame();

  // The dispatch of a picked item.
  void OfferToLaptop(const ItemObject& item, const GameObject* model);
  void OfferToTable(TableBase& table, const ItemObject& item, const GameObject* model);
  void OfferToComputer(TableBase& table, const ItemObject& item, const GameObject* model);

  // Links.
  Inventory* Stock() const;
  const ContentData* Catalogue() const;
  const ItemObject* Item(int pageIndex, int itemIndex) const;
  TableManagerBase* Manager() const;
  void RemoveSearchList();
};

}  // namespace kb
