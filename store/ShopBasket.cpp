// The basket view: one line per item with plus, minus and remove, the order's count and
// price, clearing, and the checkout. The lines always show the saved counts, so a basket
// changed by another shop, or restored after a restart, reads the same here.

#include "core/Balance.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "shell/LocalizationManager.h"
#include "shell/LocalizedText.h"
#include "store/Shop.h"
#include "store/ScreenWidgets.h"

namespace kb {

namespace {

// Turns the saved basket into widgets. The handlers of a line's buttons change basket_ and then
// call AfterBasketChange, which redraws everything that depends on the counts; nothing edits a
// shown number directly. RefreshEverySecond takes the same path on a timer, which is how changes
// made elsewhere get here. The checkout goes through it too, then shows a confirmation for a short
// time.
constexpr double kConfirmationSeconds = 2;

std::string T(std::string_view key) { return LocalizationManager::GetTranslate(key, -1); }

}  // namespace

// The two indices and the colour option go to the log and nowhere else; the item's key alone
// decides what is added. With makeNew false the count stays and the view is just refreshed.
void Shop::AddToItemToBasket(const ItemObject& item, int indexI, int indexJ, int colorOption, bool makeNew) {
  Log::Info(item.SaveKey + " " + std::to_string(indexI) + " " + std::to_string(indexJ) + " " +
            std::to_string(colorOption) + " " + (makeNew ? "True" : "False"));
  if (makeNew) basket_->ModifyBasketCount(item.SaveKey, 1);
  AfterBasketChange();
}

// The line is not removed here: if the item is no longer among the basket's lines, SyncBasketLines
// destroys it.
void Shop::MinusItemInBasket(const ItemObject& item) {
  basket_->ModifyBasketCount(item.SaveKey, -1);
  AfterBasketChange();
}

void Shop::RemoveFromBasket(const ItemObject& item) {
  basket_->Remove(item.SaveKey);
  AfterBasketChange();
}

void Shop::ClearBasket() {
  basket_->Clear();
  AfterBasketChange();
}

// With a key it looks at the lines as of the last sync; without one it asks the saved basket
// itself.
bool Shop::CheckToExistBasket(const std::string& SaveKey) const {
  if (!SaveKey.empty()) return lines_.contains(SaveKey);
  return !basket_->Lines().empty();
}

void Shop::UpdateOrderInfo() {
  // Read once, so that price and count describe the same state of the basket.
  const std::vector<BasketLine> order = basket_->Lines();
  Price = kb::Basket::Price(order);
  Count = kb::Basket::Pieces(order);
  if (BasketOrderCountText) BasketOrderCountText->SetText(std::to_string(Count) + " " + T("Shop_BasketInfoCount"));
  if (BasketOrderPriceText) {
    BasketOrderPriceText->SetText(FormatMoney(Price) + " $");
    // Hides the text's parent, and so everything grouped with the price, in creative mode.
    BasketOrderPriceText->Owner()->Parent()->SetActive(!Creative());
  }
  // Reads Count, so it must come after the new value is set.
  ShowBasketCount();
  if (BasketMT) BasketMT->SetActive(Count == 0);
  if (ContuneOrderButton) ContuneOrderButton->SetInteractable(Count > 0);
  if (ClearBasketButton) ClearBasketButton->SetInteractable(Count > 0);
}

// The basket button carries the number of pieces after its name, rewritten only when the
// number changes; an empty basket shows the name alone.
void Shop::ShowBasketCount() {
  // The shown number is recorded only once the label exists, so a label made later still gets its
  // count. Both start at 0, matching a name without a postfix.
  if (!basketButtonLabel_ || Count == shownBasketCount_) return;
  shownBasketCount_ = Count;
  basketButtonLabel_->Postfix = Count > 0 ? " (" + std::to_string(Count) + ")" : "";
  basketButtonLabel_->Localize();
}

void Shop::ContuneOrder() {
  UpdateOrderInfo();
  Balance* balance = BalanceScript ? BalanceScript.Get() : Balance::instance.Get();
  const CheckoutResult result = basket_->Checkout(balance, Creative());
  // Runs whatever the result was, so the view matches the basket the checkout left behind. The
  // confirmation follows a purchase only.
  AfterBasketChange();
  if (result == CheckoutResult::Bought) StartSequence(ShowConfirmation(), "BuyContune");
}

Sequence Shop::ShowConfirmation() {
  Log::Info("BuyContune");
  if (BasketContune) BasketContune->SetActive(true);
  co_await WaitRealSeconds(kConfirmationSeconds);
  // Tested again because the widget may have been destroyed during the wait.
  if (BasketContune) BasketContune->SetActive(false);
}

// Waits before the first refresh and has no end of its own; it runs until the sequence is stopped.
Sequence Shop::RefreshEverySecond() {
  while (true) {
    co_await WaitRealSeconds(1);
    AfterBasketChange();
  }
}

// The order matters: RefreshBuyButtons colours the buttons by looking items up in lines_, which
// SyncBasketLines has to bring up to date first.
void Shop::AfterBasketChange() {
  SyncBasketLines();
  UpdateOrderInfo();
  RefreshBuyButtons();
}

void Shop::SyncBasketLines() {
  if (!basketList_) return;
  // Lines still wanted move from lines_ to kept, and what is left in lines_ afterwards is
  // destroyed. With lines A and B and a basket of B and C, B keeps its widgets, C is spawned and A
  // goes.
  std::map<std::string, LineView, std::less<>> kept;
  for (const BasketLine& order : basket_->Lines()) {
    auto found = lines_.find(order.item->SaveKey);
    // A copy, because the map entry is erased on the next line.
    LineView line = found != lines_.end() ? found->second : SpawnLine(*order.item);
    if (found != lines_.end()) lines_.erase(found);
    ShowLine(line, *order.item, order.count);
    // The lines follow the shop's order whatever order they were added in.
    line.line->SetAsLastSibling();
    kept.emplace(order.item->SaveKey, line);
  }
  for (auto& [key, line] : lines_)
    if (line.line) GetWorld()->Destroy(line.line.Get());
  lines_ = std::move(kept);
}

// Leaves count and price blank; SyncBasketLines fills them through ShowLine straight after.
Shop::LineView Shop::SpawnLine(const ItemObject& item) {
  World& world = *GetWorld();
  Image* back = MakePanel(world, item.SaveKey, basketList_.Get(), WidgetBox::Fill(), ScreenStyle::kCard);
  GameObject* row = back->Owner();
  SetRowHeight(*row, ScreenStyle::kLineHeight);
  Image* picture = MakePanel(world, "Picture", row, WidgetBox::At({0, 0.5f}, {68, 68}, {44, 0}), Color::White());
  ShowPicture(*picture, item);
  // Starts 90 units in and is 520 narrower than the row, which leaves room for the controls. In a
  // row 1000 wide the name spans 90 to 570 and the controls 572 to 992.
  MakeLabel(world, "Name", row, {{0, 0}, {1, 1}, {0, 0.5f}, {90, 0}, {-520, 0}}, item.NameKey, ScreenStyle::kTextSize);
  GameObject* controls = MakeWidget(world, "Controls", row, WidgetBox::At({1, 0.5f}, {420, 56}, {-218, 0}));
  // The click handlers keep this address, so the item must outlive the line.
  const ItemObject* target = &item;
  // `x` is the button's centre from the left edge of the 420 wide controls. Plus takes 0 to 48,
  // the count 54 to 110, Minus 116 to 164, the price 175 to 325 and Remove 366 to 414.
  const auto control = [&](const std::string& name, float x, const std::string& label, Color color, auto action) {
    Button* button = MakeButton(world, name, controls, WidgetBox::At({0, 0.5f}, {48, 48}, {x, 0}), color, "");
    // The symbol is plain text and no text key, so it gets a label of its own.
    MakeLabel(world, "Label", button->Owner(), WidgetBox::Fill(), label, ScreenStyle::kTitleSize, Alignment::MiddleCenter);
    button->onClick.Add([self = Ref<Shop>(this), target, action] {
      if (self) action(*self, *target);
    });
  };
  control("Plus", 24, "+", ScreenStyle::kQuiet, [](Shop& shop, const ItemObject& it) {
    shop.AddToItemToBasket(it, 0, 0, kNoVariant, true);
  });
  LineView line;
  line.line = row;
  line.count = MakeLabel(world, "Count", controls, WidgetBox::At({0, 0.5f}, {56, 48}, {82, 0}), "", ScreenStyle::kTitleSize,
                         Alignment::MiddleCenter);
  control("Minus", 140, "-", ScreenStyle::kQuiet, [](Shop& shop, const ItemObject& it) { shop.MinusItemInBasket(it); });
  line.price = MakeLabel(world, "Price", controls, WidgetBox::At({0, 0.5f}, {150, 48}, {250, 0}), "", ScreenStyle::kTextSize,
                         Alignment::MiddleRight);
  control("Remove", 390, "x", ScreenStyle::kWarning, [](Shop& shop, const ItemObject& it) { shop.RemoveFromBasket(it); });
  return line;
}

void Shop::ShowLine(LineView& line, const ItemObject& item, int count) {
  if (line.count) line.count->SetText(std::to_string(count));
  if (line.price) {
    line.price->SetText(FormatMoney(item.ItemPrice * static_cast<float>(count)) + " $");
    // Set on every refresh, so a change of creative mode shows on existing lines too.
    line.price->SetEnabled(!Creative());
  }
}

// A buy button shows whether the item its card offers now is in the basket.
void Shop::RefreshBuyButtons() {
  // Page cards go by the selected variant: with the red one in the basket and the blue one
  // selected, the button has the menu colour. Cards of pages not opened yet have no button and are
  // skipped.
  for (std::size_t i = 0; i < pages_.size(); ++i)
    for (std::size_t j = 0; j < pages_[i].entries.size(); ++j) {
      CardView& card = pages_[i].entries[j].card;
      const ShopOffer* offer = Chosen(static_cast<int>(i), static_cast<int>(j));
      if (card.buy && offer) card.buy->color = lines_.contains(offer->item->SaveKey) ? ItemInBasketColor : ItemInMenuColor;
    }
  for (CardView& card : searchCards_)
    if (card.buy && card.item) card.buy->color = lines_.contains(card.item->SaveKey) ? ItemInBasketColor : ItemInMenuColor;
}

}  // namespace kb
