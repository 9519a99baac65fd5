// The item cards: picture, name, price, description lines, colour swatches and the buy
// button; a page's cards are made when the page is first opened.

#include "core/Balance.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/render/ModelSnapshots.h"
#include "engine/render/RawImage.h"
#include "engine/scene/World.h"
#include "shell/LocalizedText.h"
#include "store/ItemDescriptionLines.h"
#include "store/Shop.h"
#include "store/ScreenWidgets.h"

namespace kb {

namespace {

// Builds a card from an offer and keeps it in step with the chosen variant. SpawnCard serves both
// the pages and the search, and each caller adds its own click handler to the buy button. A swatch
// click goes to SwithColor, which stores the choice in the entry's view and shows the variant's
// offer on the same card. The page's buy handler asks Chosen at the time of the click, so it needs
// no rewiring when the variant changes.
constexpr int kPictureSize = 128;  // pixels of a drawn picture
// Five lines of 21 units take 105. They start 46 below the card's top and so end at 151, inside
// its height of 172.6.
constexpr int kMaxLines = 5;
constexpr float kLineStep = 21;
constexpr float kSwatchSize = 30;

std::string PriceText(float price) { return FormatMoney(price) + " $"; }

// A label showing a text key's translation, or a text as it is.
Text* LineLabel(World& world, const std::string& name, GameObject* parent, const WidgetBox& box,
                const std::string& text, bool isKey) {
  return isKey ? MakeLocalizedLabel(world, name, parent, box, text, ScreenStyle::kSmallSize)
               : MakeLabel(world, name, parent, box, text, ScreenStyle::kSmallSize);
}

}  // namespace

void Shop::SpawnPageCards(int pageIndex) {
  PageView& page = pages_[static_cast<std::size_t>(pageIndex)];
  // Pages are built once; later visits reuse the cards along with their selected variants.
  if (page.built) return;
  page.built = true;
  const ShopPage& data = catalogue_->PagesArray[static_cast<std::size_t>(pageIndex)];
  for (std::size_t j = 0; j < data.entries.size(); ++j) {
    const ShopEntry& entry = data.entries[j];
    // Indexed, not appended: page.entries must already hold one view for each catalogue entry.
    EntryView& view = page.entries[j];
    view.card = SpawnCard(*page.list->content->Owner(), entry.own, false);
    const int itemIndex = static_cast<int>(j);
    // The card has to be stored in the view by now, as SwithColor does nothing for an entry
    // without one. Selecting variant 0 replaces the entry's own offer, which SpawnCard has just
    // shown, with the first variant.
    if (!entry.Optoins.empty()) {
      SpawnSwatches(view.card, pageIndex, itemIndex);
      SwithColor(pageIndex, itemIndex, 0);
    }
    view.card.buy->Owner()->GetComponent<Button>()->onClick.Add([self = Ref<Shop>(this), pageIndex, itemIndex] {
      if (!self) return;
      const ShopOffer* chosen = self->Chosen(pageIndex, itemIndex);
      // An entry without variants reports kNoVariant, which tells it apart from one whose first
      // variant, 0, is selected.
      const int variant = self->catalogue_->PagesArray[static_cast<std::size_t>(pageIndex)]
                                  .entries[static_cast<std::size_t>(itemIndex)]
                                  .Optoins.empty()
                              ? kNoVariant
                              : self->pages_[static_cast<std::size_t>(pageIndex)]
                                    .entries[static_cast<std::size_t>(itemIndex)]
                                    .SelectedColor;
      if (chosen) self->AddToItemToBasket(*chosen->item, pageIndex, itemIndex, variant, true);
    });
  }
  // Needed for the cards without variants, which have not been through SwithColor and still have
  // the plain menu colour.
  RefreshBuyButtons();
}

// Creates the widgets with blank name and price and lets ShowOffer fill them. The description
// lines are made here once from the given offer, and a later change of variant does not rebuild
// them. `isSearch` affects nothing but whether the price shows in creative mode.
Shop::CardView Shop::SpawnCard(GameObject& list, const ShopOffer& offer, bool isSearch) {
  World& world = *GetWorld();
  CardView view;
  Image* card = MakePanel(world, offer.item->NameKey, &list, WidgetBox::Fill(), ScreenStyle::kCard);
  SetRowHeight(*card->Owner(), ScreenStyle::kCardHeight);
  GameObject* root = card->Owner();
  view.card = root;
  view.picture = MakePanel(world, "Picture", root, WidgetBox::At({0, 0.5f}, {140, 140}, {82, 0}), Color::White());
  // The texts keep clear of the picture and the right-hand column. On a card 800 wide the picture
  // spans 12 to 152, the name 164 to 594, and price, swatches and buy button 610 to 790.
  view.name = MakeLabel(world, "Name", root, {{0, 1}, {1, 1}, {0, 1}, {164, -10}, {-370, 32}}, "", ScreenStyle::kTitleSize);
  view.price = MakeLabel(world, "Price", root, WidgetBox::At({1, 1}, {180, 32}, {-100, -26}), "", ScreenStyle::kTitleSize,
                         Alignment::MiddleRight);
  // Made for every card and left empty; SpawnSwatches finds it by this name.
  MakeWidget(world, "Swatches", root, WidgetBox::At({1, 1}, {180, kSwatchSize}, {-100, -66}));
  AddLines(*root, offer);
  Button* buy = MakeButton(world, "Buy", root, WidgetBox::At({1, 0}, {180, 50}, {-100, 37}), ItemInMenuColor,
                           "Shop_BasketInfoTop");
  // The image RefreshBuyButtons recolours when the item enters or leaves the basket.
  view.buy = buy->Owner()->GetComponent<Image>();
  ShowOffer(view, offer, isSearch);
  return view;
}

void Shop::SpawnSwatches(CardView& card, int pageIndex, int itemIndex) {
  World& world = *GetWorld();
  GameObject* row = card.card->FindChild("Swatches");
  const auto& options =
      catalogue_->PagesArray[static_cast<std::size_t>(pageIndex)].entries[static_cast<std::size_t>(itemIndex)].Optoins;
  // Centres are 38 units apart, a swatch of 30 and a gap of 8, counted back from the row's right
  // edge. Three variants sit at -91, -53 and -15, so the last one ends exactly at the edge. Four
  // take 144 of the row's 180 units.
  for (std::size_t k = 0; k < options.size(); ++k) {
    // Right-aligned, the first variant leftmost.
    const float x = -static_cast<float>(options.size() - 1 - k) * (kSwatchSize + 8) - kSwatchSize / 2;
    Image* frame = MakePanel(world, "Swatch " + std::to_string(k), row, WidgetBox::At({1, 0.5f}, {kSwatchSize, kSwatchSize}, {x, 0}),
                             ItemInMenuColor);
    // Inset by 4, so the frame stays visible as a border whose colour marks the selection. It
    // takes no raycasts, which lets clicks reach the button on the frame.
    MakePanel(world, "Color", frame->Owner(), WidgetBox::Fill(4), options[k].color)->raycastTarget = false;
    auto* button = frame->Owner()->AddComponent<Button>();
    button->targetGraphic = frame;
    const int variant = static_cast<int>(k);
    button->onClick.Add([self = Ref<Shop>(this), pageIndex, itemIndex, variant] {
      if (self) self->SwithColor(pageIndex, itemIndex, variant);
    });
    // Kept in variant order, as SwithColor compares a frame's position with the selected index.
    card.frames.push_back(frame);
  }
}

void Shop::SwithColor(int pageIndex, int itemIndex, int SelectedColor) {
  if (pageIndex < 0 || static_cast<std::size_t>(pageIndex) >= pages_.size()) return;
  PageView& page = pages_[static_cast<std::size_t>(pageIndex)];
  if (itemIndex < 0 || static_cast<std::size_t>(itemIndex) >= page.entries.size()) return;
  EntryView& entry = page.entries[static_cast<std::size_t>(itemIndex)];
  const auto& options =
      catalogue_->PagesArray[static_cast<std::size_t>(pageIndex)].entries[static_cast<std::size_t>(itemIndex)].Optoins;
  // Also ends the call for entries without variants and for cards not built yet. Nothing is
  // changed before this point.
  if (SelectedColor < 0 || static_cast<std::size_t>(SelectedColor) >= options.size() || !entry.card.card) return;
  // Every channel is divided, alpha included: the default basket colour becomes about 0.17, 0.51,
  // 0.32 with alpha 0.77.
  const Color dim{ItemInBasketColor.r / 1.3f, ItemInBasketColor.g / 1.3f, ItemInBasketColor.b / 1.3f,
                  ItemInBasketColor.a / 1.3f};
  for (std::size_t k = 0; k < entry.card.frames.size(); ++k)
    if (entry.card.frames[k]) entry.card.frames[k]->color = static_cast<int>(k) == SelectedColor ? ItemInMenuColor : dim;
  // Stored before RefreshBuyButtons, which finds the variant to test through Chosen.
  entry.SelectedColor = SelectedColor;
  ShowOffer(entry.card, options[static_cast<std::size_t>(SelectedColor)], false);
  RefreshBuyButtons();
}

// Search results show their price even in creative mode, as they always have.
void Shop::ShowOffer(CardView& card, const ShopOffer& offer, bool alwaysPrice) {
  // Search cards have no entry in pages_, so RefreshBuyButtons relies on this pointer for them.
  card.item = offer.item;
  if (card.name) card.name->SetText(offer.item->NameKey);
  if (card.price) {
    card.price->SetText(PriceText(offer.item->ItemPrice));
    card.price->SetEnabled(alwaysPrice || !Creative());
  }
  if (card.picture) ShowPicture(*card.picture, *offer.item);
}

// An item without an authored picture shows one drawn from its model, while there is a
// window to draw it; otherwise no picture rather than a blank square.
void Shop::ShowPicture(Image& picture, const ItemObject& item) {
  const AssetLibrary* assets = GetWorld()->Assets();
  // Null until a picture had to be drawn here once. The authored picture and the drawn one are two
  // components on the same object, and each path switches the other off, since a change of variant
  // can lead from one to the other.
  auto* drawn = picture.Owner()->GetComponent<RawImage>();
  if (assets && assets->HasPicture(item.ShopItemIcon)) {
    picture.SetEnabled(true);
    picture.SetSprite(item.ShopItemIcon);
    if (drawn) drawn->SetEnabled(false);
    return;
  }
  picture.SetEnabled(false);
  const Inventory* stock = Stock();
  const GameObject* model = stock ? stock->FindTemplate(item) : nullptr;
  // Stays null without an inventory or a template for the item, and the picture is then left
  // hidden.
  std::shared_ptr<Texture> texture =
      model ? GetWorld()->GetService<ModelSnapshots>().Take(*model, item.PreviewRotation, kPictureSize) : nullptr;
  if (!texture) {
    if (drawn) drawn->SetEnabled(false);
    return;
  }
  // Added on first need and reused afterwards, so switching variants does not pile up components.
  if (!drawn) drawn = picture.Owner()->AddComponent<RawImage>();
  drawn->SetEnabled(true);
  drawn->texture = std::move(texture);
}

// The lines the inventory's card shows for the item, read from its record, or its own text
// keys for items without one: parameter and value side by side.
void Shop::AddLines(GameObject& card, const ShopOffer& offer) {
  World& world = *GetWorld();
  const Inventory* stock = Stock();
  const GameObject* model = stock ? stock->FindTemplate(*offer.item) : nullptr;
  std::vector<DescriptionLine> lines = RecordLines(offer.cataloguePage, *offer.item, model);
  if (lines.empty()) lines = GenericLines(*offer.item);
  GameObject* column = MakeWidget(world, "Lines", &card, {{0, 1}, {1, 1}, {0, 1}, {164, -46}, {-370, kMaxLines * kLineStep}});
  // Lines past the fifth are dropped, as the column has no room for them.
  for (std::size_t k = 0; k < lines.size() && k < kMaxLines; ++k) {
    const DescriptionLine& line = lines[k];
    // Each row hangs from the column's top by its index: row 0 at 0, row 4 at 84, ending at 105,
    // the column's full height.
    GameObject* row = MakeWidget(world, "Line " + std::to_string(k), column,
                                 {{0, 1}, {1, 1}, {0.5f, 1}, {0, -static_cast<float>(k) * kLineStep}, {0, kLineStep}});
    // The parameter is always a text key and fills the left half. The value in the right half may
    // be plain text, such as a number, so the line itself says whether to translate it.
    Text* parameter = LineLabel(world, "Parametr", row, {{0, 0}, {0.5f, 1}, {0, 0.5f}, {0, 0}, {0, 0}}, line.parameterKey, true);
    parameter->color = ScreenStyle::kDim;
    LineLabel(world, "Value", row, {{0.5f, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {0, 0}}, line.value, line.valueIsKey);
  }
}

}  // namespace kb
