// The shop played through the game on a page of its own: searched, a colour variant chosen,
// a basket filled, kept over a restart and bought; and a purchase the money does not cover.

#include <regex>

#include "tests/app/RunnerFixture.h"

namespace kb::test {
namespace {

constexpr const char* kShop = "Screen/ShopPage/";

std::string In(const std::string& path) { return "\"" + std::string(kShop) + path + "\""; }

// The float a `print pref` line shows for the key.
float Printed(const std::string& output, const std::string& key) {
  std::smatch match;
  const std::regex line(key + " = ([-0-9.e]+)");
  return std::regex_search(output, match, line) ? std::stof(match[1]) : -1.0f;
}

class ShopScenarioTest : public RunnerFixture {
 protected:
  RunResult PlayShop(const std::string& script) { return Play(script, "--scene ShopCounter"); }
};

TEST_F(ShopScenarioTest, ABasketKeptOverARestartIsPaidOnceAndDeliveredOnce) {
  const std::string fans = "Views/Pages/Page: Fans/Scroll View/Content/Whirl 120/";
  RunResult fill = PlayShop(
      "expect text " + In("TopBar/Balance") + " 1500$\n"
      // A word search lists every item with a word beginning so, and nothing else.
      "type " + In("Views/Menu/Search") + " \"WHIRL 1\"\nframes 2\n"
      "expect children " + In("Views/Pages/SearchPage/Scroll View/Content") + " 4\n"
      "expect exists " + In("Views/Pages/SearchPage/Scroll View/Content/Whirl 140 RGB") + "\n"
      "press " + In("Views/Pages/SearchPage/Header/Back") + "\nframes 2\n"
      "type " + In("Views/Menu/Search") + " \"rapid 240\"\nframes 2\n"
      "expect children " + In("Views/Pages/SearchPage/Scroll View/Content") + " 1\n"
      "press " + In("Views/Pages/SearchPage/Scroll View/Content/Rapid 240GB/Buy") + "\nframes 2\n"
      // The basket opened from the search comes back to the same search.
      "press " + In("TopBar/Basket") + "\nframes 2\n"
      "expect children " + In("Views/Basket/Scroll View/Content") + " 1\n"
      "press " + In("Views/Basket/Header/Back") + "\nframes 2\n"
      "expect children " + In("Views/Pages/SearchPage/Scroll View/Content") + " 1\n"
      "press " + In("Views/Pages/SearchPage/Header/Back") + "\nframes 2\n"
      // The white variant of a fan: its own name, price and item.
      "press " + In("Views/Menu/Scroll View/Content/Fans") + "\nframes 2\n"
      "expect text " + In(fans + "Name") + " \"Whirl 120\"\n"
      "press " + In(fans + "Swatches/Swatch 1") + "\nframes 2\n"
      "expect text " + In(fans + "Name") + " \"Whirl 120 White\"\n"
      "expect text " + In(fans + "Price") + " \"10.99 $\"\n"
      "press " + In(fans + "Buy") + "\nframes 2\n"
      "press " + In(fans + "Buy") + "\nframes 2\n"
      "press " + In("Views/Pages/Page: Fans/Header/Back") + "\nframes 2\n"
      "press " + In("Views/Menu/Scroll View/Content/Cases") + "\nframes 2\n"
      "press " + In("Views/Pages/Page: Cases/Scroll View/Content/Tower 7 White/Swatches/Swatch 1") + "\nframes 2\n"
      "press " + In("Views/Pages/Page: Cases/Scroll View/Content/Tower 7 White/Buy") + "\nframes 2\n"
      "expect pref Whirl120WhiteBasketCount 2\n"
      "expect nopref Whirl120BasketCount\n"
      "expect pref Tower7BlackBasketCount 1\n"
      "expect pref Rapid240BasketCount 1\n");
  ASSERT_EQ(fill.exitCode, 0) << fill.output;

  // After a restart the basket holds the same lines, in the shop's order.
  RunResult buy = PlayShop(
      "press " + In("TopBar/Basket") + "\nframes 2\n"
      "expect children " + In("Views/Basket/Scroll View/Content") + " 3\n"
      "expect text " + In("Views/Basket/Scroll View/Content/Whirl120White/Controls/Count") + " 2\n"
      "expect text " + In("Views/Basket/Scroll View/Content/Whirl120White/Controls/Price") + " \"21.98 $\"\n"
      "expect text " + In("Views/Basket/Footer/Count") + " \"4 pcs.\"\n"
      "expect text " + In("Views/Basket/Footer/Total/Price") + " \"161.96 $\"\n"
      "print pref Rapid240ItemCount\n"
      "press " + In("Views/Basket/Footer/Order") + "\nframes 2\n"
      "expect log BuyContune\n"
      "expect active " + In("Views/Basket/Confirmation") + " true\n"
      "expect active " + In("Views/Basket/Empty") + " true\n"
      "expect children " + In("Views/Basket/Scroll View/Content") + " 0\n"
      "expect pref Whirl120WhiteItemCount 2\n"
      "expect pref Tower7BlackItemCount 1\n"
      "expect pref Rapid240ItemCount 2\n"
      "expect pref Whirl120WhiteBasketCount 0\n"
      "print pref Balance\n"
      "wait 2.2\n"
      "expect active " + In("Views/Basket/Confirmation") + " false\n");
  ASSERT_EQ(buy.exitCode, 0) << buy.output;
  EXPECT_NEAR(Printed(buy.output, "Balance"), 1500.0f - 161.96f, 0.001f);

  // Too little money: nothing changes, the basket stays.
  RunResult poor = PlayShop(
      "expect text " + In("TopBar/Balance") + " 1338.04$\n"
      "pref set float Balance 100\n");
  ASSERT_EQ(poor.exitCode, 0) << poor.output;
  RunResult refused = PlayShop(
      "press " + In("Views/Menu/Scroll View/Content/Cases") + "\nframes 2\n"
      "press " + In("Views/Pages/Page: Cases/Scroll View/Content/Tower 7 White/Buy") + "\nframes 2\n"
      "press " + In("TopBar/Basket") + "\nframes 2\n"
      "press " + In("Views/Basket/Footer/Order") + "\nframes 2\n"
      "expect log BalanceIsLow\n"
      "expect nolog BuyContune\n"
      "expect pref Balance 100\n"
      "expect pref Tower7WhiteItemCount 0\n"
      "expect pref Tower7WhiteBasketCount 1\n"
      "expect children " + In("Views/Basket/Scroll View/Content") + " 1\n"
      "expect text " + In("TopBar/Balance") + " 100$\n");
  EXPECT_EQ(refused.exitCode, 0) << refused.output;
}

// The money shows on the workshop's HUD, and follows a purchase made meanwhile.
TEST_F(ShopScenarioTest, TheWorkshopShowsTheMoney) {
  RunResult run = Play(
      "expect text HUD/PlayerController/Balance 1500$\n"
      "call Systems Balance ModifyBalance -0.125\nframes 1\n"
      "expect text HUD/PlayerController/Balance 1499.88$\n",
      "");
  EXPECT_EQ(run.exitCode, 0) << run.output;
}

}  // namespace
}  // namespace kb::test
