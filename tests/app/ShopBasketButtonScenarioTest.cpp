// The shop's basket button carries the number of pieces in the basket: the stored basket's
// number when the shop opens, then each change as it is made, in the player's language.

#include <string>

#include "tests/app/RunnerFixture.h"
#include "tests/app/ShopScripts.h"

namespace kb::test {
namespace {

using namespace shop;

class ShopBasketButtonScenarioTest : public RunnerFixture {};

std::string ButtonReads(const std::string& text) {
  return "expect text " + Shop("TopBar/Basket/Label") + " \"" + text + "\"\n";
}

TEST_F(ShopBasketButtonScenarioTest, TheButtonCountsThePiecesAsTheBasketChanges) {
  ASSERT_EQ(Play(CompleteComputerKeys(1) + "pref set int Whirl120BasketCount 2\npref set int Rapid240BasketCount 1\n", "")
                .exitCode,
            0);
  std::string script = OpenShop() + ButtonReads("Basket (3)");
  const std::string fans = "Views/Pages/Page: Fans/Scroll View/Content/Whirl 120/";
  script += Press(MenuEntry("Fans")) + Press(Shop(fans + "Buy")) + ButtonReads("Basket (4)");
  script += Press(Shop("TopBar/Basket")) + Press(Shop("Views/Basket/Scroll View/Content/Whirl120/Controls/Minus"));
  script += ButtonReads("Basket (3)");
  script += Press(Shop("Views/Basket/Footer/Clear")) + ButtonReads("Basket");
  RunResult run = Play(script, "");
  ASSERT_EQ(run.exitCode, 0) << run.output;
}

// The count follows the name in the language chosen.
TEST_F(ShopBasketButtonScenarioTest, TheCountFollowsTheTranslatedName) {
  ASSERT_EQ(Play(CompleteComputerKeys(1) + "pref set int Language 1\npref set int Whirl120BasketCount 12\n", "").exitCode,
            0);
  RunResult run = Play(OpenShop() + ButtonReads("Корзина (12)"), "");
  ASSERT_EQ(run.exitCode, 0) << run.output;
}

}  // namespace
}  // namespace kb::test
