// Building the shop's screen: the top bar with the money and the basket button, the menu of
// pages with the search field, an empty object per page (its cards come when it is first
// opened), and the basket view.

#include "core/BalanceLabel.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/log/Log.h"
#include "shell/LocalizedText.h"
#include "engine/scene/World.h"
#include "engine/ui/GridLayoutGroup.h"
#include "store/Shop.h"
#include "store/ScreenWidgets.h"

namespace kb {

namespace {

constexpr float kMenuRowHeight = 60;
// Two columns take 2 * 400 + 8 = 808 units besides the padding, three take 3 * 400 + 2 * 8 = 1216.
constexpr float kMenuCellWidth = 400;
constexpr float kMenuIconSize = 40;
// Must hold both rows of the footer: the count and price reach 8 + 44 = 52 down from its top, the
// buttons 14 + 56 = 70 up from its bottom, which leaves 10 between them.
constexpr float kFooterHeight = 132;

}  // namespace

// Needs catalogue_ to be set, as the menu and the pages read it without a check. Meant to run
// once: BuildPage appends to pages_, so a second run would leave two views for a page.
void Shop::SpawnContent() {
  World& world = *GetWorld();
  GameObject& root = *Owner();
  MakePanel(world, "Background", &root, WidgetBox::Fill(), ScreenStyle::kBackground);
  BuildTopBar(root);
  GameObject* views = MakeWidget(world, "Views", &root, WidgetBox::Between(ScreenStyle::kBarHeight, 0));
  BuildMenu(*views);
  GameObject* pages = MakeWidget(world, "Pages", views, WidgetBox::Fill());
  Pages = pages;
  // Built in catalogue order, so that the index a menu button passes to OpenPage fits both
  // PagesArray and pages_.
  for (std::size_t i = 0; i < catalogue_->PagesArray.size(); ++i) BuildPage(*pages, static_cast<int>(i));
  // The container is hidden as well as each page in it, so showing a page takes switching on both.
  // The basket hides itself too, which leaves the menu as the view to start on.
  pages->SetActive(false);
  BuildBasket(*views);
  // Comes last, when the basket button's label and the basket's list, count and price have all
  // been created.
  AfterBasketChange();
}

void Shop::BuildTopBar(GameObject& root) {
  World& world = *GetWorld();
  GameObject* bar = MakePanel(world, "TopBar", &root, WidgetBox::Top(ScreenStyle::kBarHeight), ScreenStyle::kBar)->Owner();
  MakeLocalizedLabel(world, "Title", bar, {{0, 0}, {0.5f, 1}, {0, 0.5f}, {16, 0}, {-16, 0}}, "Shop_Title",
                     ScreenStyle::kTitleSize);
  Text* money = MakeLabel(world, "Balance", bar, WidgetBox::At({1, 0.5f}, {220, 44}, {-316, 0}), "",
                          ScreenStyle::kTitleSize, Alignment::MiddleRight);
  money->Owner()->AddComponent<BalanceLabel>()->BalanceScript = BalanceScript;
  Button* basket = MakeButton(world, "Basket", bar, WidgetBox::At({1, 0.5f}, {170, 44}, {-98, 0}), ScreenStyle::kButton,
                              "Shop_Basket");
  MenuBasketButton = basket;
  // MakeButton hands back only the button, so its translated label is looked up among the children
  // and kept.
  basketButtonLabel_ = basket->Owner()->GetComponentInChildren<LocalizedText>();
  OnClick(basket, this, [](Shop& shop) { shop.OpenBasket(); });
}

void Shop::BuildMenu(GameObject& views) {
  World& world = *GetWorld();
  GameObject* menu = MakeWidget(world, "Menu", &views, WidgetBox::Fill());
  Menu = menu;
  InputField* search = MakeSearchField(world, "Search", menu, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {-20, 48}},
                                       "Shop_Search");
  MenuSearchInput = search;
  // The field holds a weak hold on nothing but `self`, which is tested before use because the
  // event may outlast the shop. An argument that is not text searches for the empty string.
  search->onEndEdit.Add([self = Ref<Shop>(this)](const Argument& text) {
    if (self) self->Search(text.AsString().value_or(""));
  });
  // The page buttons in as many columns as the container is wide enough for: two in the
  // browser's window, three when it fills the screen.
  ScrollRect* list = MakeScrollView(world, menu, WidgetBox::Between(68, 0));
  auto* grid = list->content->Owner()->AddComponent<GridLayoutGroup>();
  grid->cellSize = {kMenuCellWidth, kMenuRowHeight};
  grid->spacing = {8, 8};
  grid->padding = {10, 10, 4, 10};
  grid->childAlignment = Alignment::UpperCenter;
  for (std::size_t i = 0; i < catalogue_->PagesArray.size(); ++i) BuildMenuEntry(*list->content->Owner(), static_cast<int>(i));
}

// The page's icon at the left (none when the page has no picture), its translated name beside.
void Shop::BuildMenuEntry(GameObject& list, int pageIndex) {
  World& world = *GetWorld();
  const ShopPage& page = catalogue_->PagesArray[static_cast<std::size_t>(pageIndex)];
  // The page's name serves as the object's name and, below, as part of the text key. The button's
  // own caption is left empty because the label is made separately, beside the icon.
  Button* button = MakeButton(world, page.Name, &list, WidgetBox::Fill(), ScreenStyle::kCard, "");
  Image* icon = MakePanel(world, "Icon", button->Owner(), WidgetBox::At({0, 0.5f}, {kMenuIconSize, kMenuIconSize},
                                                                       {12 + kMenuIconSize / 2, 0}),
                          ItemInMenuColor);
  // Keeps the icon from catching the pointer, so that a tap on it counts for the button beneath.
  icon->raycastTarget = false;
  const AssetLibrary* assets = world.Assets();
  // A page without an icon name is hidden quietly. One whose picture cannot be found, or that is
  // built with no asset library at hand, also gets a warning.
  const bool pictured = !page.Icon.empty() && assets && assets->HasPicture(page.Icon);
  if (!page.Icon.empty() && !pictured) Log::Warning("Shop: the page " + page.Name + " has no picture " + page.Icon);
  if (pictured) icon->SetSprite(page.Icon);
  else icon->Owner()->SetActive(false);
  // The text starts 24 + 40 = 64 units in and is 72 narrower than the button, so it ends 8 short
  // of the right edge. A page named Fans needs the text key Shop_FansPage.
  MakeLocalizedLabel(world, "Label", button->Owner(), {{0, 0}, {1, 1}, {0, 0.5f}, {24 + kMenuIconSize, 0}, {-32 - kMenuIconSize, 0}},
                     "Shop_" + page.Name + "Page", ScreenStyle::kTextSize);
  // The index is captured by value, since the parameter is gone by the time of the click.
  OnClick(button, this, [pageIndex](Shop& shop) { shop.OpenPage(pageIndex); });
}

// A bar at the top of a view: the back button and the view's heading (a translated key,
// then `heading` as it is).
GameObject* Shop::MakeViewHeader(GameObject& view, const std::string& headingKey, const std::string& heading) {
  World& world = *GetWorld();
  GameObject* header = MakePanel(world, "Header", &view, WidgetBox::Top(ScreenStyle::kBarHeight), ScreenStyle::kBar)->Owner();
  Button* back = MakeButton(world, "Back", header, WidgetBox::At({0, 0.5f}, {120, 44}, {70, 0}), ScreenStyle::kQuiet,
                            "Shop_Back");
  OnClick(back, this, [](Shop& shop) { shop.ReturnToMenu(); });
  // Starts 146 units in, past the back button, and is 160 narrower than the bar, so it ends 14
  // short of the right edge.
  const WidgetBox place{{0, 0}, {1, 1}, {0, 0.5f}, {146, 0}, {-160, 0}};
  Text* label = headingKey.empty() ? MakeLabel(world, "Heading", header, place, heading, ScreenStyle::kTitleSize)
                                   : MakeLocalizedLabel(world, "Heading", header, place, headingKey, ScreenStyle::kTitleSize);
  // The label was already made from its key alone, so the text has to be composed again once the
  // postfix is set. The basket passes an empty postfix.
  if (auto* localized = label->Owner()->GetComponent<LocalizedText>()) {
    localized->Postfix = heading;
    localized->Localize();
  }
  return header;
}

// The page's heading is its name as it is; the menu shows it translated.
void Shop::BuildPage(GameObject& pages, int pageIndex) {
  World& world = *GetWorld();
  const ShopPage& data = catalogue_->PagesArray[static_cast<std::size_t>(pageIndex)];
  GameObject* page = MakeWidget(world, "Page: " + data.Name, &pages, WidgetBox::Fill());
  MakeViewHeader(*page, "", data.Name);
  // This reference holds only until the next page is appended to pages_, so it must not be kept
  // beyond this call.
  PageView& view = pages_.emplace_back();
  view.page = page;
  view.list = MakeScrollList(world, page, WidgetBox::Between(ScreenStyle::kBarHeight, 0), 10);
  // One slot per shop entry, in the same order, so an entry's index serves for both lists.
  view.entries.resize(data.entries.size());
  page->SetActive(false);
}

void Shop::BuildBasket(GameObject& views) {
  World& world = *GetWorld();
  GameObject* basket = MakeWidget(world, "Basket", &views, WidgetBox::Fill());
  Basket = basket;
  MakeViewHeader(*basket, "Shop_BasketHeading", "");
  ScrollRect* list = MakeScrollList(world, basket, WidgetBox::Between(ScreenStyle::kBarHeight, kFooterHeight), 8);
  basketList_ = list->content->Owner();
  Text* empty = MakeLocalizedLabel(world, "Empty", basket, WidgetBox::Between(ScreenStyle::kBarHeight, kFooterHeight),
                                   "Shop_BasketEmpty", ScreenStyle::kTitleSize, Alignment::MiddleCenter);
  empty->color = ScreenStyle::kDim;
  // The message takes up the same area as the list, so its object is kept apart to be shown or
  // hidden by itself.
  BasketMT = empty->Owner();

  GameObject* footer = MakePanel(world, "Footer", basket, {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, kFooterHeight}},
                                 ScreenStyle::kBar)->Owner();
  BasketOrderCountText = MakeLabel(world, "Count", footer, {{0, 1}, {0.5f, 1}, {0, 1}, {16, -8}, {-16, 44}}, "",
                                   ScreenStyle::kTextSize);
  GameObject* total = MakeWidget(world, "Total", footer, {{0.5f, 1}, {1, 1}, {1, 1}, {-16, -8}, {-16, 44}});
  BasketOrderPriceText = MakeLabel(world, "Price", total, WidgetBox::Fill(), "", ScreenStyle::kTitleSize,
                                   Alignment::MiddleRight);
  // Each button is 24 narrower than half the footer and sits 16 from its outer edge, so both stop
  // 8 short of the middle and 16 stays between them.
  Button* clear = MakeButton(world, "Clear", footer, {{0, 0}, {0.5f, 0}, {0, 0}, {16, 14}, {-24, 56}}, ScreenStyle::kQuiet,
                             "Shop_BasketClear");
  ClearBasketButton = clear;
  OnClick(clear, this, [](Shop& shop) { shop.ClearBasket(); });
  Button* order = MakeButton(world, "Order", footer, {{0.5f, 0}, {1, 0}, {1, 0}, {-16, 14}, {-24, 56}},
                             ItemInMenuColor, "Shop_BasketOrder");
  ContuneOrderButton = order;
  OnClick(order, this, [](Shop& shop) { shop.ContuneOrder(); });

  // Created after the list and the footer and filling the whole basket view, it covers both when
  // switched on.
  Image* done = MakePanel(world, "Confirmation", basket, WidgetBox::Fill(), {0.05f, 0.3f, 0.15f, 0.92f});
  MakeLocalizedLabel(world, "Label", done->Owner(), WidgetBox::Fill(20), "Shop_BuyContune", 30, Alignment::MiddleCenter);
  BasketContune = done->Owner();
  BasketContune->SetActive(false);
  basket->SetActive(false);
}

}  // namespace kb
