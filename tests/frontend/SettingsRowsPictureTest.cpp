// The rows of the settings screen that change the window's picture outside the 3D view: the
// same room screen drawn with a row off and on, as the settings apply when a room loads.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/AssetLibrary.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "frontend/GameWindow.h"
#include "shell/FPSIndicator.h"
#include "tests/frontend/OffscreenWindow.h"

namespace kb {
namespace {

class SettingsRowsPictureTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 640, kHeight = 360;

  // A room's screen canvas with its pause screen (which holds the settings and the counter),
  // the given settings stored beforehand.
  std::unique_ptr<GameWindow> Open(World& world, const std::string& key, int value, std::string& why) {
    prefs.SetInt(key, value);
    world.SetAssets(&assets);
    world.SetPrefs(&prefs);
    GameObject* camera = world.CreateObject("Main Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<Camera>();
    GameObject* hud = world.CreateObject("HUD");
    hud->layer = 5;
    auto* rect = hud->AddComponent<RectTransform>();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    hud->AddComponent<Canvas>();
    const GameObject* pause = assets.Template("PauseScreen");
    if (!pause) {
      why = "no PauseScreen template";
      return nullptr;
    }
    world.Instantiate(*pause, hud)->name = "PauseScreen";
    return test::OpenOffscreenWindow(world, kWidth, kHeight, why);
  }

  // The counter's green digits in the top-left corner, rows from the bottom.
  static int CounterPixels(const Texture& t) {
    int count = 0;
    for (int y = kHeight - 70; y < kHeight; ++y)
      for (int x = 0; x < 220; ++x) {
        const std::uint32_t p = t.GetPixel(x, y);
        const int r = p & 0xff, g = p >> 8 & 0xff, b = p >> 16 & 0xff;
        count += g > 150 && g > r + 40 && g > b + 40;
      }
    return count;
  }

  AssetLibrary assets{KB_ASSETS_DIR};
  MemoryPreferenceStore prefs;
};

TEST_F(SettingsRowsPictureTest, ShowFPSPutsTheCounterInTheTopLeftCorner) {
  int counter[2] = {0, 0};
  for (int on : {0, 1}) {
    World world;
    std::string why;
    auto window = Open(world, "ShowFPS", on, why);
    if (!window) GTEST_SKIP() << "no offscreen drawing here: " << why;
    for (int i = 0; i < 75; ++i) window->Step(1.0 / 60);  // past the counter's first second
    counter[on] = CounterPixels(*window->Capture());
    window.reset();
    world.Clear();
  }
  EXPECT_EQ(counter[0], 0) << "a counter shows with the row off";
  EXPECT_GT(counter[1], 30) << "no counter with the row on";
}

// The counter shows what the window holds itself to: a low target caps the frames it draws.
TEST_F(SettingsRowsPictureTest, TheFrameRateTargetHoldsTheWindowToItsRate) {
  World world;
  prefs.SetInt("ShowFPS", 1);
  std::string why;
  auto window = Open(world, "FPSLimit", 24, why);
  if (!window) GTEST_SKIP() << "no offscreen drawing here: " << why;
  RunOptions options;
  options.frames = 60;  // two and a half seconds at the target
  window->Run(options);
  ASSERT_TRUE(FPSIndicator::instance);
  EXPECT_GT(FPSIndicator::instance->frameRate, 0);
  EXPECT_LE(FPSIndicator::instance->frameRate, 25);
  EXPECT_GT(CounterPixels(*window->Capture()), 30);
  window.reset();
  world.Clear();
}

}  // namespace
}  // namespace kb
