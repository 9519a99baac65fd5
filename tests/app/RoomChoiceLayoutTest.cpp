// The main menu's room choice on a phone held upright and sideways: every room's card lies
// wholly inside the screen and inside the list that shows it.

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/AssetLibrary.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"

namespace kb::test {
namespace {

// Each instance takes one screen size, opens the room panel of the real menu scene and compares
// laid-out rectangles in pixels. Assets and screen size are set before the scene loads, and
// rectangles are read only after some frames have run. Pixels finds a rectangle by object path,
// and Inside compares two of them.
class RoomChoiceLayoutTest : public ::testing::TestWithParam<Vector2> {
 protected:
  UiRect Pixels(const std::string& path) {
    GameObject* object = world.Find(path);
    EXPECT_NE(object, nullptr) << path;
    return object ? object->GetComponent<RectTransform>()->Rect() : UiRect{};
  }
  AssetLibrary assets{KB_ASSETS_DIR};
  World world;
};

// Half a pixel of slack on each side absorbs rounding: against an outer left edge of 0, an inner
// one at -0.4 passes and one at -0.6 fails.
bool Inside(const UiRect& inner, const UiRect& outer) {
  return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f && inner.x + inner.width <= outer.x + outer.width + 0.5f &&
         inner.y + inner.height <= outer.y + outer.height + 0.5f;
}

TEST_P(RoomChoiceLayoutTest, EveryRoomCardIsWhollyOnTheScreen) {
  const Vector2 screen = GetParam();
  world.SetAssets(&assets);
  world.SetScreenSize(screen);
  ASSERT_TRUE(world.LoadScene("MainMenu"));
  world.Find("HUD/SelectRoom")->SetActive(true);
  for (int i = 0; i < 5; ++i) world.Frame(1.0 / 60.0);
  const UiRect whole{0, 0, screen.x, screen.y};
  const UiRect list = Pixels("HUD/SelectRoom/Scroll");
  for (const char* room : {"Workshop", "Garage"}) {
    const UiRect card = Pixels(std::string("HUD/SelectRoom/Scroll/Content/") + room);
    // A card collapsed to no width could still count as inside, so its size is checked first.
    EXPECT_GT(card.width, 0) << room;
    EXPECT_TRUE(Inside(card, whole)) << room << " at " << card.x << "+" << card.width << " on " << screen.x;
    EXPECT_TRUE(Inside(card, list)) << room;
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, RoomChoiceLayoutTest,
                         ::testing::Values(Vector2{720, 1280}, Vector2{1080, 2400}, Vector2{1280, 720}, Vector2{2400, 1080}),
                         [](const ::testing::TestParamInfo<Vector2>& info) {
                           // The casts matter: a float would print as 720.000000, and GoogleTest
                           // allows no dot in a test name.
                           return std::to_string(static_cast<int>(info.param.x)) + "x" +
                                  std::to_string(static_cast<int>(info.param.y));
                         });

}  // namespace
}  // namespace kb::test
