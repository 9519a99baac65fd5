// Checkout after checkout while the game is killed at random moments: after every kill the
// money plus the value of the stock bought is what it was, so no order is ever charged
// without being delivered, or delivered without being charged.

#include <fstream>
#include <random>
#include <string>

#include "tests/app/KillSupport.h"
#include "tests/app/RunnerFixture.h"

namespace kb::test {
namespace {

// The order: two fans and one SSD, as the shop prices it (a float sum, line by line).
constexpr int kFans = 2;
constexpr int kDrives = 1;
const float kFanPrice = 9.99f;
const float kDrivePrice = 29.99f;
const float kStart = 100000;

float OrderPrice() {
  float price = 0;
  price += kFanPrice * static_cast<float>(kFans);
  price += kDrivePrice * static_cast<float>(kDrives);
  return price;
}

int Int(const SavedStore& saved, const std::string& key) {
  auto it = saved.keys.find(key);
  return it == saved.keys.end() ? 0 : std::stoi(it->second);
}

class CheckoutKillTest : public RunnerFixture {};

TEST_F(CheckoutKillTest, AKilledCheckoutIsEitherWholeOrNotAtAll) {
  ASSERT_EQ(Play("pref set float Balance " + std::to_string(kStart) + "\n", "--scene ShopCounter").exitCode, 0);
  const fs::path file = dir_ / "data" / "prefs.db";
  const SavedStore seeded = ReadSavedStore(file);
  const int fans0 = Int(seeded, "Whirl120ItemCount");
  const int drives0 = Int(seeded, "Rapid240ItemCount");

  const fs::path script = dir_ / "orders.txt";
  std::string orders = "print pref Ordering\n";
  for (int i = 0; i < 600; ++i)
    orders += "pref set int Whirl120BasketCount " + std::to_string(kFans) + "\npref set int Rapid240BasketCount " +
              std::to_string(kDrives) + "\ncall Screen/ShopPage Shop ContuneOrder\nframes 1\n";
  std::ofstream(script, std::ios::trunc) << orders;
  const std::string args = "--headless --scene ShopCounter --data-dir '" + (dir_ / "data").string() + "' --script '" +
                           script.string() + "'";
  std::mt19937 random(20261226);
  std::uniform_int_distribution<int> delay(0, 60000);  // microseconds
  int kills = 0;
  int mostOrders = 0;
  for (int attempt = 0; attempt < 130 && kills < 100; ++attempt) {
    if (KillDuring(args, "Ordering = (not set)", std::chrono::microseconds(delay(random)))) ++kills;
    const SavedStore saved = ReadSavedStore(file);
    ASSERT_EQ(saved.integrity, "ok") << "after kill " << kills;
    const int fansBought = Int(saved, "Whirl120ItemCount") - fans0;
    const int drivesBought = Int(saved, "Rapid240ItemCount") - drives0;
    ASSERT_EQ(fansBought % kFans, 0) << "after kill " << kills;
    const int orders = fansBought / kFans;
    ASSERT_EQ(drivesBought, orders * kDrives) << "after kill " << kills;
    // The balance went down by exactly that many orders, float step by float step.
    float expected = kStart;
    for (int i = 0; i < orders; ++i) expected += -OrderPrice();
    ASSERT_NEAR(std::stof(saved.keys.at("Balance")), expected, 0.01f) << orders << " orders, after kill " << kills;
    mostOrders = std::max(mostOrders, orders);
  }
  EXPECT_GE(kills, 100);
  EXPECT_GT(mostOrders, 100) << "the kills should land in the middle of many checkouts";
}

}  // namespace
}  // namespace kb::test
