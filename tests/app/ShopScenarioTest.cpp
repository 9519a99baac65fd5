// The shop as the player reaches it: on the middle table's computer, switched on, unlocked,
// its browser opened and the home page's shop link followed. A word searched, a colour variant
// chosen, three items in the basket (one of them twice), the basket kept over a restart and
// bought: the money falls by the total and each stock rises by its count. Then an order the
// money does not cover changes nothing.

#include <map>
#include <regex>
#include <sstream>

#include "tests/app/RunnerFixture.h"
#include "tests/app/ShopScripts.h"

namespace kb::test {
namespace {

using namespace shop;

std::string Search(const std::string& words) {
  return "type " + Shop("Views/Menu/Search") + " \"" + words + "\"\nframes 2\n";
}

// A widget of a card on the page it is listed on; a search result's buy button.
std::string Card(const std::string& page, const std::string& card, const std::string& rest) {
  return Shop("Views/Pages/Page: " + page + "/Scroll View/Content/" + card + "/" + rest);
}
std::string Found(const std::string& card) { return Shop("Views/Pages/SearchPage/Scroll View/Content/" + card + "/Buy"); }
std::string Line(const std::string& key, const std::string& rest) {
  return Shop("Views/Basket/Scroll View/Content/" + key + "/Controls/" + rest);
}

// The money, the stocks and the basket counts as `print prefs` shows them.
std::map<std::string, float> Holdings(const std::string& output) {
  std::map<std::string, float> values;
  static const std::regex line(R"(^(Balance|\w+ItemCount|\w+BasketCount) = ([-0-9.e]+)$)");
  std::istringstream in(output);
  for (std::string text; std::getline(in, text);)
    if (std::smatch m; std::regex_match(text, m, line)) values[m[1]] = std::stof(m[2]);
  return values;
}

// What rose or fell between two snapshots.
std::map<std::string, float> Changes(const std::map<std::string, float>& before, const std::map<std::string, float>& after) {
  std::map<std::string, float> changes;
  for (const auto& [key, value] : after) {
    const auto old = before.find(key);
    const float delta = value - (old == before.end() ? 0.0f : old->second);
    if (delta != 0) changes[key] = delta;
  }
  for (const auto& [key, value] : before)
    if (!after.contains(key) && value != 0) changes[key] = -value;
  return changes;
}

class ShopScenarioTest : public RunnerFixture {
 protected:
  void SetUp() override {
    RunnerFixture::SetUp();
    ASSERT_EQ(Play(CompleteComputerKeys(1), "").exitCode, 0);
  }
  std::map<std::string, float> Saved() {
    const RunResult run = Play("print prefs\n", "");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return Holdings(run.output);
  }
};

TEST_F(ShopScenarioTest, ABasketFilledOnATablesComputerIsKeptOverARestartAndBoughtOnce) {
  std::string fill = OpenShop();
  fill += "expect text " + Shop("TopBar/Balance") + " 1500$\n";
  // A word search lists every item with a word beginning so, and nothing else.
  fill += Search("WHIRL 1");
  fill += "expect children " + Shop("Views/Pages/SearchPage/Scroll View/Content") + " 4\n";
  fill += "expect exists " + Shop("Views/Pages/SearchPage/Scroll View/Content/Whirl 140 RGB") + "\n";
  fill += Press(Shop("Views/Pages/SearchPage/Header/Back"));
  // The white variant of a fan: its own name and price, and the item that goes in the basket.
  fill += Press(MenuEntry("Fans"));
  fill += "expect text " + Card("Fans", "Whirl 120", "Name") + " \"Whirl 120\"\n";
  fill += Press(Card("Fans", "Whirl 120", "Swatches/Swatch 1"));
  fill += "expect text " + Card("Fans", "Whirl 120", "Name") + " \"Whirl 120 White\"\n";
  fill += "expect text " + Card("Fans", "Whirl 120", "Price") + " \"10.99 $\"\n";
  fill += Press(Card("Fans", "Whirl 120", "Buy")) + Press(Card("Fans", "Whirl 120", "Buy"));
  fill += Press(Shop("Views/Pages/Page: Fans/Header/Back"));
  fill += Press(MenuEntry("Cases"));
  fill += Press(Card("Cases", "Tower 7 White", "Swatches/Swatch 1"));
  fill += "expect text " + Card("Cases", "Tower 7 White", "Name") + " \"Tower 7 Black\"\n";
  fill += Press(Card("Cases", "Tower 7 White", "Buy"));
  fill += Press(Shop("Views/Pages/Page: Cases/Header/Back"));
  fill += Search("rapid 240");
  fill += "expect children " + Shop("Views/Pages/SearchPage/Scroll View/Content") + " 1\n";
  fill += Press(Found("Rapid 240GB"));
  // The basket opened from the search comes back to the same search.
  fill += Press(Shop("TopBar/Basket"));
  fill += "expect children " + Shop("Views/Basket/Scroll View/Content") + " 3\n";
  fill += Press(Shop("Views/Basket/Header/Back"));
  fill += "expect children " + Shop("Views/Pages/SearchPage/Scroll View/Content") + " 1\n";
  fill += "expect pref Whirl120WhiteBasketCount 2\nexpect nopref Whirl120BasketCount\n";
  fill += "expect pref Tower7BlackBasketCount 1\nexpect pref Rapid240BasketCount 1\n";
  RunResult run = Play(fill, "");
  ASSERT_EQ(run.exitCode, 0) << run.output;

  // After a restart the basket holds the same lines, in the shop's order, and is bought.
  std::map<std::string, float> before = Saved();
  before.try_emplace("Balance", 1500.0f);  // the start money, shown above, is saved once it changes
  std::string buy = OpenShop();
  buy += Press(Shop("TopBar/Basket"));
  buy += "expect children " + Shop("Views/Basket/Scroll View/Content") + " 3\n";
  buy += "expect text " + Line("Whirl120White", "Count") + " 2\n";
  buy += "expect text " + Line("Whirl120White", "Price") + " \"21.98 $\"\n";
  buy += "expect text " + Line("Tower7Black", "Count") + " 1\n";
  buy += "expect text " + Shop("Views/Basket/Footer/Count") + " \"4 pcs.\"\n";
  buy += "expect text " + Shop("Views/Basket/Footer/Total/Price") + " \"161.96 $\"\n";
  buy += Press(Shop("Views/Basket/Footer/Order"));
  buy += "expect log BuyContune\n";
  buy += "expect active " + Shop("Views/Basket/Confirmation") + " true\n";
  buy += "expect active " + Shop("Views/Basket/Empty") + " true\n";
  buy += "expect children " + Shop("Views/Basket/Scroll View/Content") + " 0\n";
  buy += "wait 2.2\nexpect active " + Shop("Views/Basket/Confirmation") + " false\n";
  buy += "expect text " + Shop("TopBar/Balance") + " 1338.04$\n";
  run = Play(buy, "");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const std::map<std::string, float> bought = Saved();
  const std::map<std::string, float> changes = Changes(before, bought);
  ASSERT_TRUE(changes.contains("Balance"));
  EXPECT_NEAR(changes.at("Balance"), -161.96f, 0.001f);
  std::map<std::string, float> delivered = changes;
  delivered.erase("Balance");
  EXPECT_EQ(delivered, (std::map<std::string, float>{{"Rapid240BasketCount", -1},
                                                     {"Rapid240ItemCount", 1},
                                                     {"Tower7BlackBasketCount", -1},
                                                     {"Tower7BlackItemCount", 1},
                                                     {"Whirl120WhiteBasketCount", -2},
                                                     {"Whirl120WhiteItemCount", 2}}));

  // The top processor and graphics card cost more than is left: the order changes nothing.
  // The browser's window is left as it opens this time.
  std::string dear = OpenShop(false);
  dear += Search("titan") + Press(Found("Kora Titan 24")) + Press(Shop("Views/Pages/SearchPage/Header/Back"));
  dear += Search("n7 ultra") + Press(Found("Nova N7 Ultra"));
  run = Play(dear, "");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const std::map<std::string, float> wanted = Saved();
  std::string refused = OpenShop(false);
  refused += Press(Shop("TopBar/Basket"));
  refused += "expect text " + Shop("Views/Basket/Footer/Total/Price") + " \"1598.99 $\"\n";
  refused += Press(Shop("Views/Basket/Footer/Order"));
  refused += "expect log BalanceIsLow\nexpect nolog BuyContune\n";
  refused += "expect children " + Shop("Views/Basket/Scroll View/Content") + " 2\n";
  refused += "expect text " + Shop("TopBar/Balance") + " 1338.04$\n";
  run = Play(refused, "");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(Saved(), wanted);
  EXPECT_EQ(wanted.at("KoraTitan24BasketCount"), 1);
  EXPECT_EQ(wanted.at("NovaN7UltraBasketCount"), 1);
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
