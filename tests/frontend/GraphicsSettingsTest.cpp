// Each graphics setting changes the drawn picture: the same view drawn with the setting off
// and on (or at two values), offscreen by Mesa's software renderer.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "engine/assets/AssetLibrary.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RenderSettings.h"
#include "frontend/GameWindow.h"
#include "frontend/capture/PngFile.h"
#include "tests/frontend/OffscreenWindow.h"

namespace kb {
namespace {

struct Rgb {
  int r, g, b;
};

class GraphicsSettingsTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 160, kHeight = 120;

  void SetUp() override {
    std::string why;
    window = test::OpenOffscreenWindow(world, kWidth, kHeight, why);
    if (!window) GTEST_SKIP() << "no offscreen drawing here: " << why;
    test::AddMainCamera(world);
    settings().msaaSamples = 0;
  }

  RenderSettings& settings() { return world.GetService<RenderSettings>(); }

  GameObject* Glowing(Vector3 position, Vector3 size, Color color) {
    return test::AddGlowingBox(world, position, size, color);
  }

  std::shared_ptr<Texture> Frame() {
    window->Step(1.0 / 60);
    return window->Capture();
  }
  static Rgb Pixel(const Texture& t, int x, int y) {
    const std::uint32_t p = t.GetPixel(x, y);
    return {static_cast<int>(p & 0xff), static_cast<int>(p >> 8 & 0xff), static_cast<int>(p >> 16 & 0xff)};
  }
  // Pixels of the middle row that are neither (nearly) full red nor (nearly) no red: the
  // blend across the edges of a red shape.
  static int BlendedAcross(const Texture& t, int y = kHeight / 2) {
    int count = 0;
    for (int x = 0; x < t.width; ++x) count += Pixel(t, x, y).r > 40 && Pixel(t, x, y).r < 215;
    return count;
  }
  // Pixels whose red fell by more than `darkBy`, and those whose red rose by more than `lightBy`.
  struct RedShift {
    int darker = 0, brighter = 0;
  };
  static RedShift RedShiftOf(const Texture& before, const Texture& after, int darkBy, int lightBy) {
    RedShift shift;
    for (int y = 0; y < before.height; ++y)
      for (int x = 0; x < before.width; ++x) {
        shift.darker += Pixel(after, x, y).r + darkBy < Pixel(before, x, y).r;
        shift.brighter += Pixel(after, x, y).r > Pixel(before, x, y).r + lightBy;
      }
    return shift;
  }
  static int Differences(const Texture& a, const Texture& b) {
    int count = 0;
    for (int y = 0; y < a.height; ++y)
      for (int x = 0; x < a.width; ++x) count += a.GetPixel(x, y) != b.GetPixel(x, y);
    return count;
  }

  World world;
  std::unique_ptr<GameWindow> window;
};

TEST_F(GraphicsSettingsTest, ALowerRenderScaleDrawsTheViewWithFewerPixelsStretchedOverTheScreen) {
  Glowing({0, 0, 3}, {1, 1, 0.1f}, {1, 0, 0, 1});
  const auto full = Frame();
  settings().renderScale = 0.25f;
  const auto quarter = Frame();
  EXPECT_EQ(quarter->width, kWidth);
  EXPECT_LE(BlendedAcross(*full), 2);
  EXPECT_GE(BlendedAcross(*quarter), 4);  // each edge fades over a stretched pixel or more
  EXPECT_GT(Pixel(*quarter, kWidth / 2, kHeight / 2).r, 230);
}

TEST_F(GraphicsSettingsTest, TheSharpenedUpscaleKeepsEdgesHarderThanTheLinearOne) {
  Glowing({0, 0, 3}, {1, 1, 0.1f}, {0.8f, 0, 0, 1});
  settings().renderScale = 0.5f;
  const auto linear = Frame();
  settings().upscaleFilter = UpscaleFilter::Sharpened;
  const auto sharpened = Frame();
  EXPECT_GT(Differences(*linear, *sharpened), 20);
  EXPECT_LT(BlendedAcross(*sharpened), BlendedAcross(*linear) + 1);
  // Away from the edges both show the same colour.
  EXPECT_EQ(Pixel(*linear, kWidth / 2, kHeight / 2).r, Pixel(*sharpened, kWidth / 2, kHeight / 2).r);
}

TEST_F(GraphicsSettingsTest, MultisamplingSoftensSlantedEdges) {
  GameObject* box = Glowing({0, 0, 3}, {1, 1, 0.1f}, {1, 0, 0, 1});
  box->SetLocalEulerAngles({0, 0, 30});
  int blended[2] = {0, 0};
  for (int samples : {0, 4}) {
    settings().msaaSamples = samples;
    const auto frame = Frame();
    for (int y = 20; y < kHeight - 20; y += 4) blended[samples ? 1 : 0] += BlendedAcross(*frame, y);
  }
  EXPECT_LE(blended[0], 2);
  EXPECT_GE(blended[1], 10);
}

TEST_F(GraphicsSettingsTest, ThePostProcessingVolumeDarkensTheCornersOnlyWhileItIsOn) {
  Glowing({0, 0, 3}, {20, 20, 0.1f}, {0.8f, 0.8f, 0.8f, 1});
  auto* volume = world.CreateObject("Post")->AddComponent<PostProcessVolume>();
  volume->vignette = 0.6f;
  volume->contrast = 1.2f;
  const auto on = Frame();
  volume->SetEnabled(false);
  const auto off = Frame();
  EXPECT_EQ(Pixel(*off, 2, 2).r, Pixel(*off, kWidth / 2, kHeight / 2).r);
  EXPECT_LT(Pixel(*on, 2, 2).r + 60, Pixel(*on, kWidth / 2, kHeight / 2).r);
  EXPECT_NE(Pixel(*on, kWidth / 2, kHeight / 2).r, Pixel(*off, kWidth / 2, kHeight / 2).r);  // graded
}

TEST_F(GraphicsSettingsTest, EachColourBlindFilterMapsAKnownColourByItsMatrix) {
  AssetLibrary assets(KB_ASSETS_DIR);
  const auto filters = assets.ReadJson("filters.json");
  ASSERT_TRUE(filters);
  ASSERT_EQ(filters->size(), 9u);
  const Color known{0.8f, 0.4f, 0.2f, 1};
  Glowing({0, 0, 3}, {20, 20, 0.1f}, known);
  auto* volume = world.CreateObject("Filter")->AddComponent<PostProcessVolume>();
  volume->channelMixer = true;
  const Rgb plain = [&] {
    volume->SetEnabled(false);
    const Rgb p = Pixel(*Frame(), kWidth / 2, kHeight / 2);
    volume->SetEnabled(true);
    return p;
  }();
  for (const auto& [name, rows] : filters->items()) {
    SCOPED_TRACE(name);
    Vector3* mix[3] = {&volume->mixRed, &volume->mixGreen, &volume->mixBlue};
    for (int i = 0; i < 3; ++i) *mix[i] = {rows[i][0].get<float>(), rows[i][1].get<float>(), rows[i][2].get<float>()};
    const Rgb p = Pixel(*Frame(), kWidth / 2, kHeight / 2);
    // The drawn plain colour, mapped by the matrix, within rounding.
    auto expected = [&](const Vector3& row) {
      return std::lround(row.x * plain.r + row.y * plain.g + row.z * plain.b);
    };
    EXPECT_NEAR(p.r, expected(volume->mixRed), 3);
    EXPECT_NEAR(p.g, expected(volume->mixGreen), 3);
    EXPECT_NEAR(p.b, expected(volume->mixBlue), 3);
  }
}

TEST_F(GraphicsSettingsTest, TheTextureDetailSettingLeavesOutTheFinestLevelsOfScenePictures) {
  // A picture of one-pixel stripes: full detail shows them, a coarser level greys them out.
  const auto folder = std::filesystem::temp_directory_path() / ("kb_mips_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder / "pictures");
  Texture stripes(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) stripes.SetPixel(x, y, x % 2 ? 0xffffffffu : 0xff000000u);
  ASSERT_TRUE(WritePng(stripes, folder / "pictures" / "stripes.png"));
  AssetLibrary assets(folder);
  world.SetAssets(&assets);
  window.reset();
  std::string why;
  window = test::OpenOffscreenWindow(world, kWidth, kHeight, why);
  ASSERT_TRUE(window) << why;
  GameObject* wall = Glowing({0, 0, 1.2f}, {1, 1, 0.01f}, Color::Black());
  Material& m = wall->GetComponent<MeshRenderer>()->MainMaterial();
  m.emission = false;
  m.color = Color::White();
  m.texture = "stripes";
  auto contrast = [&](const Texture& t) {
    int lo = 255, hi = 0;
    for (int x = kWidth / 2 - 10; x < kWidth / 2 + 10; ++x) {
      lo = std::min(lo, Pixel(t, x, kHeight / 2).r);
      hi = std::max(hi, Pixel(t, x, kHeight / 2).r);
    }
    return hi - lo;
  };
  const auto full = Frame();
  settings().textureMipLimit = 3;
  const auto coarse = Frame();
  EXPECT_GT(contrast(*full), 2 * contrast(*coarse) + 10);
  window.reset();
  world.Clear();
  std::filesystem::remove_all(folder);
}

TEST_F(GraphicsSettingsTest, AmbientOcclusionDarkensTheCreaseWhereABoxMeetsTheFloorButNotTheOpenFloor) {
  // Looking down at a box standing on the floor.
  GameObject* camera = world.Find("Main Camera");
  camera->SetLocalPosition({0, 1.2f, -1});
  camera->SetLocalEulerAngles({35, 0, 0});
  const Color grey{0.6f, 0.6f, 0.6f, 1};
  Glowing({0, -0.05f, 1.5f}, {6, 0.1f, 6}, grey);
  Glowing({0, 0.2f, 1.3f}, {0.4f, 0.4f, 0.4f}, grey);
  const auto off = Frame();
  settings().ambientOcclusion = true;
  const auto on = Frame();
  const RedShift shift = RedShiftOf(*off, *on, 8, 1);
  EXPECT_GT(shift.darker, 20);
  EXPECT_EQ(shift.brighter, 0);
  EXPECT_NEAR(Pixel(*on, 5, 5).r, Pixel(*off, 5, 5).r, 2);  // the open floor far behind
}

// A lit room: a shiny floor under a lamp and a ceiling with a glowing panel far ahead, a red
// block standing on the floor and a pane of glass in front of a dark wall, seen from above.
class LitRoomTest : public GraphicsSettingsTest {
 protected:
  void SetUp() override {
    GraphicsSettingsTest::SetUp();
    if (!window) return;
    GameObject* camera = world.Find("Main Camera");
    camera->SetLocalPosition({0, 1.2f, -1.5f});
    camera->SetLocalEulerAngles({30, 0, 0});
    floor = Solid("Floor", {0, -0.05f, 1}, {8, 0.1f, 8}, {0.35f, 0.3f, 0.28f, 1});
    floor->GetComponent<MeshRenderer>()->MainMaterial().smoothness = 0.9f;
    Solid("Block", {0.6f, 0.3f, 1.2f}, {0.3f, 0.6f, 0.3f}, {0.9f, 0.1f, 0.1f, 1});
    Solid("Ceiling", {0, 2.65f, 1}, {8, 0.1f, 8}, {0.5f, 0.5f, 0.5f, 1});
    Material& panel = Solid("Panel", {0.6f, 2.59f, 3.5f}, {1, 0.02f, 1}, {0, 0, 0, 1})
                          ->GetComponent<MeshRenderer>()->MainMaterial();
    panel.emission = true;
    panel.emissionColor = {0.9f, 0.95f, 1, 1};
    Solid("Wall", {-0.5f, 0.6f, 2.5f}, {2, 1.2f, 0.1f}, {0.08f, 0.08f, 0.1f, 1});
    glass = Solid("Glass", {-0.5f, 0.6f, 2.3f}, {1, 1, 0.01f}, {0.6f, 0.7f, 0.75f, 0.15f});
    Material& pane = glass->GetComponent<MeshRenderer>()->MainMaterial();
    pane.transparent = true;
    pane.smoothness = 0.95f;
    GameObject* lamp = world.CreateObject("Lamp");
    lamp->SetLocalPosition({-0.2f, 2.4f, 2});
    Light* light = lamp->AddComponent<Light>();
    light->range = 6;
    light->intensity = 1.2f;
    light->shadows = true;
  }

  GameObject* Solid(const std::string& name, Vector3 position, Vector3 size, Color color) {
    GameObject* o = world.CreateObject(name);
    o->SetLocalPosition(position);
    o->AddComponent<MeshFilter>()->size = size;
    o->AddComponent<MeshRenderer>()->MainMaterial().color = color;
    return o;
  }

  // Pixels in the block of the picture (fractions of it, from the top left) that differ by
  // more than a little.
  static int Changed(const Texture& a, const Texture& b, float left, float top, float right, float bottom) {
    int count = 0;
    for (int y = static_cast<int>(top * kHeight); y < static_cast<int>(bottom * kHeight); ++y)
      for (int x = static_cast<int>(left * kWidth); x < static_cast<int>(right * kWidth); ++x) {
        const Rgb p = Pixel(a, x, kHeight - 1 - y), q = Pixel(b, x, kHeight - 1 - y);
        count += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 12;
      }
    return count;
  }

  GameObject* floor = nullptr;
  GameObject* glass = nullptr;
};

TEST_F(LitRoomTest, ReflectionsShowTheRoomInTheFloorAndTheGlass) {
  const auto off = Frame();
  settings().reflections = true;
  const auto on = Frame();
  // The floor mirrors the glowing panel where it would, below the view's middle and to the
  // right: faintly, as a polished dielectric mirrors a few per cent.
  int mirrored = 0;
  for (int y = kHeight / 5; y < kHeight / 2; ++y)
    for (int x = kWidth / 2; x < kWidth * 9 / 10; ++x) {
      const Rgb p = Pixel(*on, x, y), q = Pixel(*off, x, y);
      mirrored += p.b > q.b + 10;
    }
  EXPECT_GT(mirrored, 40) << "the floor mirrors no panel";
  EXPECT_GT(Changed(*off, *on, 0.2f, 0.05f, 0.45f, 0.4f), 100) << "the glass mirrors nothing";
  // Switched off again, the picture is as before.
  settings().reflections = false;
  EXPECT_EQ(Differences(*off, *Frame()), 0);
}

// Walking on, the room's cube map is drawn again from the new place one face a frame, never all
// six in one frame, and once done it is the one a fresh window draws there.
TEST_F(LitRoomTest, AMovedCameraDrawsTheRoomsReflectionsAgainOneFaceAFrame) {
  settings().reflections = true;
  Frame();
  const int atOnce = window->DrawCalls();
  Frame();
  const int still = window->DrawCalls();
  world.Find("Main Camera")->SetLocalPosition({0, 1.2f, 0.5f});
  std::shared_ptr<Texture> moved;
  for (int i = 0; i < 6; ++i) {
    moved = Frame();
    EXPECT_LT(2 * (window->DrawCalls() - still), atOnce - still) << "frame " << i << " drew most of the faces";
  }
  window.reset();
  std::string why;
  window = test::OpenOffscreenWindow(world, kWidth, kHeight, why);
  ASSERT_TRUE(window) << why;
  EXPECT_EQ(Differences(*moved, *Frame()), 0) << "the reflections are not those of the new place";
}

TEST_F(LitRoomTest, TheLampsShadowFallsBehindTheBlockOnlyWithShadowsOn) {
  settings().shadows = false;
  const auto off = Frame();
  settings().shadows = true;
  const RedShift shift = RedShiftOf(*off, *Frame(), 10, 2);
  EXPECT_GT(shift.darker, 100) << "no shadow";
  EXPECT_EQ(shift.brighter, 0) << "a shadow only takes light away";
}

// The shadow maps are kept between frames: a moved block takes its shadow along, while a small
// part spinning in place (a fan's rotor) leaves the maps undrawn.
TEST_F(LitRoomTest, KeptShadowMapsFollowAMovedBlockButNotASpinningSmallPart) {
  settings().shadows = true;
  GameObject* block = world.Find("Block");
  Frame();
  block->SetLocalPosition({0.1f, 0.3f, 1.4f});
  const auto moved = Frame();
  window.reset();  // a new window draws its maps afresh
  std::string why;
  window = test::OpenOffscreenWindow(world, kWidth, kHeight, why);
  ASSERT_TRUE(window) << why;
  EXPECT_EQ(Differences(*moved, *Frame()), 0) << "the shadow stayed where the block was";

  GameObject* rotor = Solid("Rotor", {0.6f, 0.7f, 1.2f}, {0.06f, 0.01f, 0.06f}, {0.2f, 0.2f, 0.2f, 1});
  Frame();
  Frame();
  const int still = window->DrawCalls();
  rotor->SetLocalEulerAngles({0, 40, 0});
  Frame();
  EXPECT_EQ(window->DrawCalls(), still) << "a spinning rotor drew the shadow maps again";
  block->SetLocalEulerAngles({0, 40, 0});
  Frame();
  EXPECT_GT(window->DrawCalls(), still) << "a turned block left the shadow maps as they were";

  // On a layer the view leaves out, as a part in the player's hands, a block moves unseen.
  world.Find("Main Camera")->GetComponent<Camera>()->cullingMask = ~(1 << 5);
  GameObject* carried = Solid("Carried", {0.2f, 0.8f, 1}, {0.3f, 0.3f, 0.3f}, {0.2f, 0.6f, 0.2f, 1});
  carried->layer = 5;
  Frame();
  Frame();
  const int unseen = window->DrawCalls();
  carried->SetLocalPosition({-0.2f, 0.9f, 1.1f});
  Frame();
  EXPECT_EQ(window->DrawCalls(), unseen) << "a block the view leaves out drew the shadow maps again";
}

TEST_F(LitRoomTest, TheSimpleLightingPathLightsTheSameRoomWithoutShadowsOrHighlights) {
  settings().reflections = true;
  const auto full = Frame();
  settings().detailedLighting = false;
  const auto simple = Frame();
  EXPECT_GT(Differences(*full, *simple), kWidth * kHeight / 4);
  // Still a lit room: the red block reads as red, the floor as neither black nor white.
  const Rgb floorPixel = Pixel(*simple, kWidth / 4, 10);
  EXPECT_GT(floorPixel.r, 25);
  EXPECT_LT(floorPixel.r, 230);
  int red = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) red += Pixel(*simple, x, y).r > Pixel(*simple, x, y).g + 60;
  EXPECT_GT(red, 100);
}

// A normal map leaning every normal along u turns a wall facing the camera towards a light on
// one side and away from a light on the other, where the plain wall is lit alike by both.
TEST_F(GraphicsSettingsTest, ANormalMapTurnsTheSurfaceTowardsWhereItsPictureLeans) {
  const auto folder = std::filesystem::temp_directory_path() / ("kb_normals_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder / "pictures");
  Texture leaning(8, 8, 0xffda80d9u);  // (0.7, 0, 0.71): leaning along u
  ASSERT_TRUE(WritePng(leaning, folder / "pictures" / "leaning.png"));
  AssetLibrary assets(folder);
  world.SetAssets(&assets);
  window.reset();
  std::string why;
  window = test::OpenOffscreenWindow(world, kWidth, kHeight, why);
  ASSERT_TRUE(window) << why;
  GameObject* wall = world.CreateObject("Wall");
  wall->SetLocalPosition({0, 0, 2});
  wall->AddComponent<MeshFilter>()->size = {4, 4, 0.01f};
  Material& m = wall->AddComponent<MeshRenderer>()->MainMaterial();
  m.color = {0.6f, 0.6f, 0.6f, 1};
  m.smoothness = 0;
  GameObject* lamp = world.CreateObject("Sun");
  Light* sun = lamp->AddComponent<Light>();
  sun->lightType = LightType::Directional;
  auto brightness = [&](float sideways, bool mapped) {
    lamp->SetLocalRotation(Quaternion::LookRotation(Vector3{sideways, 0, 1}.Normalized()));
    m.normalTexture = mapped ? "leaning" : "";
    return Pixel(*Frame(), kWidth / 2, kHeight / 2).r;
  };
  const int fromLeftPlain = brightness(0.8f, false), fromLeftMapped = brightness(0.8f, true);
  const int fromRightPlain = brightness(-0.8f, false), fromRightMapped = brightness(-0.8f, true);
  EXPECT_NE(fromLeftMapped, fromLeftPlain);
  EXPECT_GT(std::abs(fromLeftMapped - fromRightMapped), 15) << "the map does not lean the surface";
  EXPECT_NEAR(fromLeftPlain, fromRightPlain, 2);
  window.reset();
  world.Clear();
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace kb
