// Money: the label text, and the balance surviving a restart under "Balance".

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string_view>

#include "core/Balance.h"
#include "core/Inventory.h"
#include "engine/log/Log.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/scene/World.h"

namespace kb {
namespace {

constexpr double kFrame = 1.0 / 60;

// Rounding works on the float's shortest decimal form, so what the player typed or saw
// (2.675) rounds as written, not as the nearest binary value (2.67499995...) would.
TEST(FormatBalance, RoundsToCentsHalfToEvenWithoutTrailingZeros) {
  struct Case {
    float value;
    std::string_view text;
  };
  const Case kCases[] = {
      {1500, "1500$"},
      {12.5f, "12.5$"},
      {19.99f, "19.99$"},
      {100.1f, "100.1$"},
      {0.1f, "0.1$"},
      {0.125f, "0.12$"},
      {0.135f, "0.14$"},
      {2.675f, "2.68$"},
      {0.005f, "0$"},
      {0.015f, "0.02$"},
      {1234.5678f, "1234.57$"},
      {0.995f, "1$"},      // the carry runs into the whole part
      {9.995f, "10$"},
      {999.995f, "1000$"},
      {1000000.125f, "1000000.1$"},  // shortest form 1000000.1, not the binary midpoint
      {1e-7f, "0$"},
      {0, "0$"},
      {-0.0f, "0$"},
      {-0.001f, "0$"},  // no "-0$"
      {-12.5f, "-12.5$"},
      {-0.125f, "-0.12$"},
      {-1500.255f, "-1500.26$"},
      {16777216, "16777216$"},
      {1e10f, "10000000000$"},
      {123456789.0f, "123456790$"},  // the float is 123456792; its shortest form ends in 0
      {3.4e38f, "340000000000000000000000000000000000000$"},
  };
  for (const Case& c : kCases) EXPECT_EQ(FormatBalance(c.value), c.text) << c.value;
}

class BalanceTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::Clear(); }

  // A fresh scene (as after a restart) with a balance whose start money is set in the scene.
  Balance* StartScene(float startBalance) {
    world = std::make_unique<World>();
    world->SetPrefs(&store);
    auto object = std::make_unique<GameObject>("Balance");
    auto* balance = object->AddComponent<Balance>();
    balance->StartBalance = startBalance;
    world->Adopt(std::move(object));
    return balance;
  }

  MemoryPreferenceStore store;
  std::unique_ptr<World> world;
};

TEST_F(BalanceTest, ANewGameStartsWithTheStartBalanceAndWritesNothing) {
  const Balance* balance = StartScene(1500);
  EXPECT_EQ(balance->BalanceValue, 1500);
  EXPECT_EQ(balance->BalanceText, "1500$");
  EXPECT_FALSE(store.HasKey("Balance"));
}

TEST_F(BalanceTest, ChangesAreSavedAtOnceAndReadBackAfterARestart) {
  Balance* balance = StartScene(1500);
  balance->ModifyBalance(-250.75f);
  EXPECT_EQ(store.GetValue("Balance"), PreferenceStore::Value(1249.25f));
  EXPECT_EQ(balance->BalanceText, "1249.25$");
  balance->ModifyBalance(-2000);  // the shop checks first; the balance itself does not
  EXPECT_EQ(store.GetFloat("Balance"), -750.75f);

  balance = StartScene(1500);
  EXPECT_EQ(balance->BalanceValue, -750.75f);
  EXPECT_EQ(balance->BalanceText, "-750.75$");
}

TEST_F(BalanceTest, AnAmountThatIsNoNumberIsRefused) {
  Balance* balance = StartScene(100);
  balance->ModifyBalance(std::numeric_limits<float>::quiet_NaN());
  balance->ModifyBalance(-std::numeric_limits<float>::infinity());
  EXPECT_EQ(balance->BalanceValue, 100);
  EXPECT_FALSE(store.HasKey("Balance"));
  EXPECT_TRUE(Log::Contains("ModifyBalance"));
}

TEST_F(BalanceTest, CreativeModeHidesTheLabel) {
  for (bool creative : {false, true}) {
    StartScene(100);
    auto* inventory = world->CreateObject("Inventory")->AddComponent<Inventory>();
    inventory->Creative = creative;
    const Balance* balance = Balance::instance.Get();
    world->Frame(kFrame);
    EXPECT_EQ(balance->BalanceTextVisible, !creative) << "creative " << creative;
  }
}

}  // namespace
}  // namespace kb
