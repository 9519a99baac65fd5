// A large floor is drawn in cells, each lit by the lamps that reach it: it looks as it would
// drawn whole, and it shows the pools of more lamps than one shader reads.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "frontend/render/MeshCells.h"
#include "frontend/render/SceneShaders.h"
#include "tests/frontend/OffscreenWindow.h"

namespace kb {
namespace {

struct Lamp {
  float x, z;
  bool shadows;
};

// A floor seen from straight above on the full lighting path, lit by spot lamps hung over it.
class CellLightsTest : public ::testing::Test {
 protected:
  static constexpr float kLampHeight = 0.8f;

  void Open(int width, int height, float cameraHeight) {
    width_ = width, height_ = height, cameraHeight_ = cameraHeight;
    std::string why;
    window = test::OpenOffscreenWindow(world, width, height, why);
    if (!window) GTEST_SKIP() << "no offscreen drawing here: " << why;
    GameObject* camera = test::AddMainCamera(world);
    camera->SetLocalPosition({0, cameraHeight, 0});
    camera->SetLocalEulerAngles({90, 0, 0});
    RenderSettings& settings = world.GetService<RenderSettings>();
    settings.msaaSamples = 0;
    settings.detailedLighting = true;
    settings.shadows = true;
    settings.reflections = true;
  }

  // A floor of the size, its mesh built at `1 / scale` of it and placed scaled up: at a scale
  // of one it is drawn in cells, scaled from a mesh too small for cells it is drawn whole.
  GameObject* AddFloor(Vector3 size, float scale) {
    GameObject* floor = world.CreateObject("Floor");
    floor->SetLocalPosition({0, -size.y / 2, 0});
    floor->SetLocalScale({scale, scale, scale});
    floor->AddComponent<MeshFilter>()->size = size * (1 / scale);
    Material& m = floor->AddComponent<MeshRenderer>()->MainMaterial();
    m.color = {0.55f, 0.42f, 0.3f, 1};
    m.smoothness = 0.6f;  // shiny enough to mirror the room
    return floor;
  }

  void AddLamp(const Lamp& lamp, float range, float spotAngle, float intensity) {
    GameObject* o = world.CreateObject("Lamp");
    o->SetLocalPosition({lamp.x, kLampHeight, lamp.z});
    o->SetLocalEulerAngles({90, 0, 0});
    Light* light = o->AddComponent<Light>();
    light->lightType = LightType::Spot;
    light->range = range;
    light->spotAngle = spotAngle;
    light->intensity = intensity;
    light->shadows = lamp.shadows;
  }

  // A few frames, so the shadow maps and the room's cube map are drawn anew.
  std::shared_ptr<Texture> Frame() {
    for (int i = 0; i < 8; ++i) window->Step(1.0 / 60);
    return window->Capture();
  }

  // The red of the floor's point below the camera's (x, z), in a picture taken from above.
  int RedAt(const Texture& frame, float x, float z) const {
    const float halfHeight = 0.57735f * cameraHeight_;  // tan 30° at the floor
    const float halfWidth = halfHeight * static_cast<float>(width_) / static_cast<float>(height_);
    const int px = static_cast<int>((x / halfWidth * 0.5f + 0.5f) * static_cast<float>(width_));
    const int py = static_cast<int>((z / halfHeight * 0.5f + 0.5f) * static_cast<float>(height_));
    return static_cast<int>(frame.GetPixel(px, py) & 0xff);
  }

  World world;
  std::unique_ptr<GameWindow> window;
  int width_ = 0, height_ = 0;
  float cameraHeight_ = 0;
};

int Channel(std::uint32_t pixel, int c) { return static_cast<int>(pixel >> (8 * c) & 0xff); }

// Fewer lamps than a shader reads reach the floor, so drawn whole it shows every one: cut into
// cells it must look the same, pixel for pixel within a level or two, shadows and mirrored room
// included.
TEST_F(CellLightsTest, AFloorInCellsLooksAsItDoesDrawnWhole) {
  Open(320, 240, 5);
  const Lamp lamps[] = {{-2.5f, -1.5f, true}, {0.5f, -1.8f, false}, {2.4f, 1.2f, false},
                        {-1.2f, 1.5f, false}, {1.8f, -0.3f, false}};
  for (const Lamp& lamp : lamps) AddLamp(lamp, 2.5f, 80, 1.2f);
  ASSERT_LT(std::size(lamps), static_cast<std::size_t>(kMaxSceneLights));
  GameObject* block = world.CreateObject("Block");  // casts a shadow under the first lamp
  block->SetLocalPosition({-2.3f, 0.15f, -1.3f});
  block->AddComponent<MeshFilter>()->size = {0.3f, 0.3f, 0.3f};
  block->AddComponent<MeshRenderer>();
  const Vector3 size{7.2f, 0.09f, 5.4f};
  GameObject* inCells = AddFloor(size, 1);
  GameObject* whole = AddFloor(size, 3);
  ASSERT_TRUE(DrawnInCells(ShapeOf(*inCells->GetComponent<MeshFilter>()).key));
  ASSERT_FALSE(DrawnInCells(ShapeOf(*whole->GetComponent<MeshFilter>()).key));

  whole->SetActive(false);
  const auto cells = Frame();
  inCells->SetActive(false);
  whole->SetActive(true);
  const auto reference = Frame();

  int worst = 0, darkest = 255, brightest = 0;
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x)
      for (int c = 0; c < 3; ++c) {
        const int a = Channel(cells->GetPixel(x, y), c), b = Channel(reference->GetPixel(x, y), c);
        worst = std::max(worst, std::abs(a - b));
        if (c == 0) darkest = std::min(darkest, b), brightest = std::max(brightest, b);
      }
  EXPECT_LE(worst, 2);
  EXPECT_GT(brightest - darkest, 60) << "the lamps' pools should show";
}

// More lamps hang over one floor than a shader reads: drawn whole, the lamps after the twelfth
// were left out; in cells each reaches the few cells below it, and every pool is lit.
TEST_F(CellLightsTest, EveryLampsPoolIsLitThoughMoreThanAShaderReadsHangOverOneFloor) {
  Open(480, 120, 2.6f);
  AddFloor({12, 0.1f, 4}, 1);
  constexpr int kPerRow = kMaxSceneLights / 2 + 2;
  std::vector<Lamp> lamps;
  for (int i = 0; i < kPerRow; ++i)
    for (float z : {-1.0f, 1.0f}) lamps.push_back({-5.25f + 1.5f * static_cast<float>(i), z, i == 0});
  for (const Lamp& lamp : lamps) AddLamp(lamp, 1.2f, 60, 3);
  const auto frame = Frame();
  const int unlit = RedAt(*frame, 0, 0);  // between the rows and the lamps
  for (const Lamp& lamp : lamps) EXPECT_GT(RedAt(*frame, lamp.x, lamp.z), unlit + 40) << lamp.x << ", " << lamp.z;
}

}  // namespace
}  // namespace kb
