#pragma once
// The shop: a screen built in code into whatever container widget it is put on (the
// browser's shop tab, or a page of its own). Four views: the menu of shop pages with the
// search field, one page of item cards, the search results, and the basket. A card shows the
// item's picture, name, price and description lines, its colour variants as swatches, and a
// buy button that puts the chosen item into the basket. The money shows in the top bar.
// Pages and entries come from the shop's own list (`ShopCatalogue`); the counts in the
// basket and the checkout from `Basket`.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "computer/ChromeShop.h"
#include "core/Inventory.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/sequence/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "store/Basket.h"
#include "store/ShopCatalogue.h"

namespace kb {

class Balance;
class LocalizedText;

class Shop final : public ShopBase {
  KB_COMPONENT(Shop)
 public:
  static constexpr int kNoVariant = 999;

  std::string PagesFile = "shop.json";
  // InventoryScript (the browser hands it over): when not set, the game's inventory.
  Ref<Balance> BalanceScript;      // when not set, the game's balance
  Color ItemInBasketColor{0.22f, 0.66f, 0.42f, 1};
  Color ItemInMenuColor{0.24f, 0.52f, 0.96f, 1};

  // Run time: the views and the state of the navigation.
  Ref<GameObject> Menu, Pages, Basket, BasketMT, BasketContune;
  Ref<InputField> MenuSearchInput;
  Ref<Text> BasketOrderCountText, BasketOrderPriceText;
  Ref<Button> MenuBasketButton, ClearBasketButton, ContuneOrderButton;
  bool ReturnToPages = false;
  bool ReturnToSearch = false;
  float Price = 0;
  int Count = 0;
  Ref<GameObject> SearchPage;
  std::string LastSearch;
  int LastOpenPage = 0;

  void OpenPage(int pageIndex);
  void ReturnToMenu();
  void Search(const std::string& input);
  void SwithColor(int pageIndex, int itemIndex, int SelectedColor);
  void OpenBasket();
  void AddToItemToBasket(const ItemObject& item, int indexI, int indexJ, int colorOption, bool makeNew);
  void MinusItemInBasket(const ItemObject& item);
  void RemoveFromBasket(const ItemObject& item);
  void ClearBasket();
  void ContuneOrder();
  void UpdateOrderInfo();
  // Whether the basket holds the item (any item, without a key).
  bool CheckToExistBasket(const std::string& SaveKey = {}) const;

  const ShopCatalogue* Catalogue() const { return catalogue_.get(); }

  void Fields(FieldVisitor& v) override;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnEnable() override;

 private:
  struct CardView {
    Ref<GameObject> card;
    Ref<Image> picture;
    Ref<Text> name;
    Ref<Text> price;
    Ref<Image> buy;
    std::vector<Ref<Image>> frames;  // the swatches' selection frames
    const ItemObject* item = nullptr;  // the item it offers now
  };
  struct EntryView {
    CardView card;
    int SelectedColor = 0;
  };
  struct PageView {
    Ref<GameObject> page;
    Ref<ScrollRect> list;
    bool built = false;
    std::vector<EntryView> entries;
  };
  struct LineView {
    Ref<GameObject> line;
    Ref<Text> count;
    Ref<Text> price;
  };

  // Building (ShopScreen.cpp, ShopCards.cpp).
  void SpawnContent();
  void BuildTopBar(GameObject& root);
  void BuildMenu(GameObject& views);
  void BuildMenuEntry(GameObject& list, int pageIndex);
  void BuildPage(GameObject& pages, int pageIndex);
  void BuildBasket(GameObject& views);
  GameObject* MakeViewHeader(GameObject& view, const std::string& headingKey, const std::string& heading);
  void SpawnPageCards(int pageIndex);
  CardView SpawnCard(GameObject& list, const ShopOffer& offer, bool isSearch);
  void SpawnSwatches(CardView& card, int pageIndex, int itemIndex);
  void ShowOffer(CardView& card, const ShopOffer& offer, bool alwaysPrice);
  void ShowPicture(Image& picture, const ItemObject& item);
  void AddLines(GameObject& card, const ShopOffer& offer);

  // The basket view (ShopBasket.cpp).
  Sequence RefreshEverySecond();
  Sequence ShowConfirmation();
  void SyncBasketLines();
  LineView SpawnLine(const ItemObject& item);
  void ShowLine(LineView& line, const ItemObject& item, int count);
  void RefreshBuyButtons();
  void AfterBasketChange();
  void ShowBasketCount();

  const ShopOffer* Chosen(int pageIndex, int itemIndex) const;
  Inventory* Stock() const;
  bool Creative() const;
  void ShowPages();
  void HideEveryPage();
  void RemoveSearchPage();

  std::shared_ptr<const ShopCatalogue> catalogue_;
  std::optional<kb::Basket> basket_;
  std::vector<PageView> pages_;
  std::vector<CardView> searchCards_;
  std::map<std::string, LineView, std::less<>> lines_;  // by item key
  Ref<GameObject> basketList_;
  Ref<LocalizedText> basketButtonLabel_;
  int shownBasketCount_ = 0;  // the number the basket button shows
};

}  // namespace kb
