// The basket's counts and checkout: one count per item key however often the shop lists it,
// payment only when the money covers it, and money, stock and basket changed together.

#include <gtest/gtest.h>

#include <memory>

#include "core/Balance.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/World.h"
#include "store/Basket.h"

namespace kb {
namespace {

// Keeps every write, unless told to refuse the stock of one item (a full disk mid-checkout).
class Store final : public PreferenceStore {
 public:
  // Full preference key whose save fails, such as "DriveItemCount"; while it is empty every save
  // succeeds.
  std::string refusedStock;

 private:
  // Returning false reports a failed save, so a checkout can be made to break at one chosen item.
  bool SaveValue(std::string_view key, const Value&) override { return refusedStock.empty() || key != refusedStock; }
  bool EraseValue(std::string_view) override { return true; }
  bool EraseAll() override { return true; }
};

ItemObject Item(const std::string& key, float price) {
  ItemObject item;
  item.SaveKey = key;
  item.NameKey = key;
  item.ItemPrice = price;
  return item;
}

class BasketTest : public ::testing::Test {
 protected:
  BasketTest() {
    Log::Clear();
    world.SetPrefs(&store);
    balance = world.CreateObject("Balance")->AddComponent<Balance>();
    balance->StartBalance = 100;
    // StartBalance is set first, so with no saved "Balance" the component takes 100 without
    // writing the key; later tests rely on that key staying absent.
    balance->Reload();
  }

  Store store;
  World world;
  Balance* balance = nullptr;
  // Declared before the basket, which is given their addresses. 30.5 is exact in binary, so totals
  // can be compared for equality.
  ItemObject fan = Item("Fan", 10), drive = Item("Drive", 30.5f);
  Basket basket{store, {&fan, &drive}};
};

TEST_F(BasketTest, CountsNeverGoBelowNothingAndLinesFollowTheShopsOrder) {
  EXPECT_EQ(basket.ModifyBasketCount("Drive", 1), 1);
  EXPECT_EQ(basket.ModifyBasketCount("Fan", 2), 2);
  EXPECT_EQ(basket.ModifyBasketCount("Fan", 0), 2);
  // 1 - 3 would be -2; the count stops at 0.
  EXPECT_EQ(basket.ModifyBasketCount("Drive", -3), 0);
  store.SetInt("FanBasketCount", -4);  // an edited save reads as empty, not as a refund
  EXPECT_EQ(basket.Count("Fan"), 0);
  basket.ModifyBasketCount("Drive", 2);
  basket.ModifyBasketCount("Fan", 1);
  const std::vector<BasketLine> lines = basket.Lines();
  ASSERT_EQ(lines.size(), 2u);
  // Fan comes first although Drive was added first, because the basket was built with the fan
  // ahead of it.
  EXPECT_EQ(lines[0].item, &fan);
  EXPECT_EQ(Basket::Price(lines), 10 + 2 * 30.5f);
  EXPECT_EQ(Basket::Pieces(lines), 3);
}

TEST_F(BasketTest, ExactlyEnoughMoneyBuysOneCentLessDoesNot) {
  basket.ModifyBasketCount("Fan", 1);
  store.SetFloat("Balance", 9.99f);
  // The value was changed in the store directly, so the component must reload before it sees 9.99.
  balance->Reload();
  EXPECT_EQ(basket.Checkout(balance, false), CheckoutResult::BalanceIsLow);
  EXPECT_TRUE(Log::Contains("BalanceIsLow"));
  EXPECT_EQ(basket.Count("Fan"), 1);
  EXPECT_FALSE(store.HasKey("FanItemCount"));

  store.SetFloat("Balance", 10);
  balance->Reload();
  EXPECT_EQ(basket.Checkout(balance, false), CheckoutResult::Bought);
  EXPECT_EQ(store.GetInt("FanItemCount"), 1);
  EXPECT_EQ(basket.Count("Fan"), 0);
  // The purchase emptied the basket, so a repeated checkout buys nothing more.
  EXPECT_EQ(basket.Checkout(balance, false), CheckoutResult::Empty);
}

TEST_F(BasketTest, AnItemListedTwiceIsChargedAndDeliveredOnce) {
  Basket twice(store, {&fan, &drive, &fan});
  twice.ModifyBasketCount("Fan", 2);
  store.SetInt("FanItemCount", 1);
  EXPECT_EQ(twice.Checkout(balance, false), CheckoutResult::Bought);
  // 1 in stock plus 2 bought is 3, and 100 - 2 * 10 leaves 80; counting both listings would give 5
  // and 60.
  EXPECT_EQ(store.GetInt("FanItemCount"), 3);
  EXPECT_EQ(store.GetFloat("Balance"), 80);
}

TEST_F(BasketTest, CreativeModeDeliversWithoutPaying) {
  basket.ModifyBasketCount("Drive", 5);
  // A null balance is accepted here: five drives cost 152.5, more than the 100 at hand, and are
  // still delivered.
  EXPECT_EQ(basket.Checkout(nullptr, true), CheckoutResult::Bought);
  EXPECT_EQ(store.GetInt("DriveItemCount"), 5);
  EXPECT_FALSE(store.HasKey("Balance"));
  EXPECT_EQ(balance->BalanceValue, 100);
}

TEST_F(BasketTest, ARefusedDeliveryChargesNothingAndKeepsTheBasket) {
  basket.ModifyBasketCount("Fan", 1);
  basket.ModifyBasketCount("Drive", 1);
  // The fan stands ahead of the drive in the shop's order, so the refusal falls on the second
  // item, and the first one's stock must not remain either.
  store.refusedStock = "DriveItemCount";
  EXPECT_EQ(basket.Checkout(balance, false), CheckoutResult::Refused);
  EXPECT_EQ(balance->BalanceValue, 100);
  EXPECT_FALSE(store.HasKey("Balance"));
  EXPECT_FALSE(store.HasKey("FanItemCount"));
  EXPECT_EQ(basket.Count("Fan"), 1);
  EXPECT_EQ(basket.Count("Drive"), 1);
}

}  // namespace
}  // namespace kb
