// Each draw is lit only by the lights that reach its meshes, so a room may hold more lamps
// than a shader reads at once, and none of them lights what it cannot reach.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "frontend/render/LightReach.h"
#include "frontend/render/SceneShaders.h"
#include "tests/frontend/OffscreenWindow.h"

namespace kb {
namespace {

TEST(LightReachTest, ALightReachesABoxOnlyWithinItsRangeAndItsCone) {
  const Box unitAtOrigin{{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}};
  const Vector3 down{0, -1, 0};
  struct Case {
    const char* what;
    LightData light;
    bool reaches;
  } cases[] = {
      {"a sun", {LightType::Directional, {0, 90, 0}, down, {}, 0.1f, 45, false}, true},
      {"a lamp in range of the nearest side", {LightType::Point, {0, 2, 0}, {}, {}, 1.6f, 45, false}, true},
      {"a lamp out of range of the nearest side", {LightType::Point, {0, 2, 0}, {}, {}, 1.4f, 45, false}, false},
      {"a lamp out of range of a corner", {LightType::Point, {1.5f, 1.5f, 1.5f}, {}, {}, 1.6f, 45, false}, false},
      {"a lamp inside the box", {LightType::Point, {0.2f, 0, 0}, {}, {}, 0.01f, 45, false}, true},
      {"a spot shining on it", {LightType::Spot, {0, 3, 0}, down, {}, 4, 30, false}, true},
      {"a spot shining away", {LightType::Spot, {0, 3, 0}, {0, 1, 0}, {}, 4, 30, false}, false},
      {"a narrow spot beside it", {LightType::Spot, {2.5f, 3, 0}, down, {}, 4, 20, false}, false},
      {"a wide spot beside it", {LightType::Spot, {2.5f, 3, 0}, down, {}, 4, 120, false}, true},
      {"a spot just below it shining down", {LightType::Spot, {0, -1, 0}, down, {}, 4, 30, false}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(Reaches(c.light, unitAtOrigin), c.reaches) << c.what;
}

// A row of red blocks, each with a small lamp of its own just in front of it, and one more
// block at the end without a lamp, seen from ahead.
class SceneLightsTest : public ::testing::TestWithParam<bool> {
 protected:
  static constexpr int kWidth = 400, kHeight = 100;
  static constexpr int kLamps = kMaxSceneLights + 4;

  void SetUp() override {
    std::string why;
    window = test::OpenOffscreenWindow(world, kWidth, kHeight, why);
    if (!window) GTEST_SKIP() << "no offscreen drawing here: " << why;
    test::AddMainCamera(world);
    RenderSettings& settings = world.GetService<RenderSettings>();
    settings.msaaSamples = 0;
    settings.detailedLighting = GetParam();
    settings.shadows = GetParam();
    for (int i = 0; i <= kLamps; ++i) {
      GameObject* block = world.CreateObject("Block " + std::to_string(i));
      block->SetLocalPosition({X(i), 0, 8});
      block->AddComponent<MeshFilter>()->size = {0.8f, 0.8f, 0.8f};
      block->AddComponent<MeshRenderer>()->MainMaterial().color = {0.8f, 0.1f, 0.1f, 1};
      if (i == kLamps) break;
      GameObject* lamp = world.CreateObject("Lamp " + std::to_string(i));
      lamp->SetLocalPosition({X(i), 0, 7.2f});
      Light* light = lamp->AddComponent<Light>();
      light->range = 1.2f;  // short of the next block
      light->intensity = 4;
      light->shadows = i % 8 == 0;  // shadowed lamps among the rest, on the full path
    }
  }

  static float X(int i) { return 2.0f * static_cast<float>(i - kLamps / 2); }
  // The red of the middle of a block's front in the picture.
  int RedOf(const Texture& frame, int i) const {
    const float halfWidth = 0.57735f * 7.6f * kWidth / kHeight;  // tan 30° at the fronts, times the aspect
    const int x = static_cast<int>((X(i) / halfWidth * 0.5f + 0.5f) * kWidth);
    return static_cast<int>(frame.GetPixel(x, kHeight / 2) & 0xff);
  }

  World world;
  std::unique_ptr<GameWindow> window;
};

TEST_P(SceneLightsTest, EveryLampLightsItsOwnBlockThoughTheRoomHasMoreThanAShaderReads) {
  window->Step(1.0 / 60);
  const auto frame = window->Capture();
  const int unlit = RedOf(*frame, kLamps);
  for (int i = 0; i < kLamps; ++i) EXPECT_GT(RedOf(*frame, i), unlit + 40) << "block " << i;
}

INSTANTIATE_TEST_SUITE_P(BothPaths, SceneLightsTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Full" : "Simple"; });

}  // namespace
}  // namespace kb
