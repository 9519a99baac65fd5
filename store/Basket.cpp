/*
 * Keeps the basket's counts in the preference store, not in memory, so each query reads the saved
 * value. The constructor fixes the list of items, and Lines, Clear and Checkout work from it.
 * Checkout takes the lines once and uses that same list for the price, the stock and the emptying,
 * so what is paid matches what is delivered.
 */
#include "store/Basket.h"

#include <algorithm>
#include <set>

#include "core/Balance.h"
#include "core/SaveKeys.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"

namespace kb {

Basket::Basket(PreferenceStore& prefs, const std::vector<const ItemObject*>& items) : prefs_(prefs) {
  std::set<std::string_view> listed;
  for (const ItemObject* item : items)
    if (item && listed.insert(item->SaveKey).second) items_.push_back(item);
}

// A count edited below 0 in the saved file reads as an empty line rather than a refund.
int Basket::Count(std::string_view itemKey) const { return std::max(0, prefs_.GetInt(BasketCountKey(itemKey), 0)); }

int Basket::ModifyBasketCount(std::string_view itemKey, int modify) {
  // Taking 5 from a count of 2 stores 0, not -3.
  const int count = std::max(0, Count(itemKey) + modify);
  if (modify != 0) prefs_.SetInt(BasketCountKey(itemKey), count);
  return count;
}

void Basket::Remove(std::string_view itemKey) {
  // Writes 0 instead of deleting the key, and only where one exists, so clearing adds no entries
  // for items that were never in the basket.
  if (prefs_.HasKey(BasketCountKey(itemKey))) prefs_.SetInt(BasketCountKey(itemKey), 0);
}

void Basket::Clear() {
  prefs_.Transaction([this] {
    for (const ItemObject* item : items_) Remove(item->SaveKey);
  });
}

std::vector<BasketLine> Basket::Lines() const {
  std::vector<BasketLine> lines;
  for (const ItemObject* item : items_)
    if (const int count = Count(item->SaveKey); count > 0) lines.push_back({item, count});
  return lines;
}

float Basket::Price(const std::vector<BasketLine>& lines) {
  float price = 0;
  // Two pieces at 10 and three at 5 give 35.
  for (const BasketLine& line : lines) price += line.item->ItemPrice * static_cast<float>(line.count);
  return price;
}

int Basket::Pieces(const std::vector<BasketLine>& lines) {
  int pieces = 0;
  for (const BasketLine& line : lines) pieces += line.count;
  return pieces;
}

void Basket::BuyItem(const std::string& SaveKey, int Count) {
  Log::Info("Buy: " + SaveKey + " Count: " + std::to_string(Count));
  const std::string key = StockKey(SaveKey);
  prefs_.SetInt(key, prefs_.GetInt(key, 0) + Count);
}

CheckoutResult Basket::Checkout(Balance* balance, bool creative) {
  const std::vector<BasketLine> lines = Lines();
  if (lines.empty()) return CheckoutResult::Empty;
  const float price = Price(lines);
  if (!creative) {
    if (!balance) {
      Log::Warning("Shop: there is no balance to pay from; nothing is bought");
      return CheckoutResult::Refused;
    }
    // A balance equal to the price is enough.
    if (balance->BalanceValue < price) {
      Log::Info("BalanceIsLow");
      return CheckoutResult::BalanceIsLow;
    }
  }
  const bool kept = prefs_.Transaction([&] {
    // Only a paid checkout touches the balance here, and the null check above covers that case; in
    // creative mode it may be null.
    if (!creative) balance->ModifyBalance(-price);
    for (const BasketLine& line : lines) {
      BuyItem(line.item->SaveKey, line.count);
      prefs_.SetInt(BasketCountKey(line.item->SaveKey), 0);
    }
  });
  if (kept) return CheckoutResult::Bought;
  // The saved changes were not kept, so the balance object reloads in case it already holds the
  // reduced amount.
  if (balance) balance->Reload();
  return CheckoutResult::Refused;
}

}  // namespace kb
