#pragma once
// The shop's basket: how many of each item the player means to buy, saved per item under its
// item key + "BasketCount" so it outlasts a restart, and the checkout that pays for it and
// delivers it as one change of the saved game: the money, every bought stock and the emptied
// basket are kept together or not at all.

#include <string>
#include <string_view>
#include <vector>

#include "core/ContentData.h"

namespace kb {

class Balance;
class PreferenceStore;

inline std::string BasketCountKey(std::string_view itemKey) { return std::string(itemKey) + "BasketCount"; }

struct BasketLine {
  const ItemObject* item = nullptr;
  int count = 0;
};

enum class CheckoutResult { Bought, Empty, BalanceIsLow, Refused };

class Basket {
 public:
  // `items`: everything the shop sells. The basket keeps each item key once and counts,
  // prices and delivers only through that list, so an item listed by two entries or
  // variants is charged and delivered once.
  Basket(PreferenceStore& prefs, const std::vector<const ItemObject*>& items);

  const std::vector<const ItemObject*>& Items() const { return items_; }

  int Count(std::string_view itemKey) const;
  // Adds `modify` to the stored count and returns the new count; 0 only reads. A count never
  // goes below 0.
  int ModifyBasketCount(std::string_view itemKey, int modify);
  void Remove(std::string_view itemKey);
  void Clear();

  // The items with a count above 0, in the shop's order.
  std::vector<BasketLine> Lines() const;
  static float Price(const std::vector<BasketLine>& lines);
  static int Pieces(const std::vector<BasketLine>& lines);

  // Pays the total from `balance` (nothing in creative mode), adds every count to its
  // stock and empties the basket, all in one preference transaction.
  CheckoutResult Checkout(Balance* balance, bool creative);

 private:
  void BuyItem(const std::string& SaveKey, int Count);

  PreferenceStore& prefs_;
  std::vector<const ItemObject*> items_;
};

}  // namespace kb
