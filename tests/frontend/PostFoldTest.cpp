// Colour effects folded into the scene shaders draw the picture the post pass draws, within
// rounding, glass and a monitor's face included; where folding would change the picture (strong
// grading clipping under the glass, a canvas or an outline with shaders of their own), the
// pass stays.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "engine/render/Light.h"
#include "engine/render/Outline.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasTexture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/frontend/OffscreenWindow.h"

namespace kb {
namespace {

// A wall of coloured tiles 4 m ahead, lit by a lamp, behind a pane of glass; a monitor whose
// canvas shows on its face, and a sign whose canvas is drawn straight into the view (off
// unless a case asks for it); a tile that can be outlined.
class PostFoldTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 160, kHeight = 120;

  void SetUp() override {
    std::string why;
    window = test::OpenOffscreenWindow(world, kWidth, kHeight, why);
    if (!window) GTEST_SKIP() << "no offscreen drawing here: " << why;
    camera = test::AddMainCamera(world);
    GameObject* lamp = world.CreateObject("Lamp");
    lamp->AddComponent<Light>()->lightType = LightType::Directional;
    lamp->SetLocalEulerAngles({30, 20, 0});
    const Color tiles[] = {{0.9f, 0.2f, 0.1f, 1}, {0.2f, 0.7f, 0.3f, 1}, {0.15f, 0.25f, 0.85f, 1},
                           {0.95f, 0.9f, 0.8f, 1}, {0.05f, 0.05f, 0.06f, 1}, {0.6f, 0.5f, 0.2f, 1}};
    for (int i = 0; i < 6; ++i)
      outlined = Tile({static_cast<float>(i % 3) * 1.4f - 1.4f, static_cast<float>(i / 3) * 1.4f - 0.7f, 4}, tiles[i]);
    GameObject* glass = Tile({-0.4f, -0.2f, 2.5f}, {0.6f, 0.8f, 0.9f, 0.35f});
    glass->SetLocalScale({1.6f, 1.2f, 0.05f});
    Material& pane = glass->GetComponent<MeshRenderer>()->MainMaterial();
    pane.transparent = true;
    pane.smoothness = 0.9f;
    AddMonitor();
    sign = AddCanvas("Sign", {-1.2f, 0.9f, 3}, {0.6f, 0.3f}, {0.9f, 0.8f, 0.1f, 0.8f});
    sign->SetActive(false);
    outline = outlined->AddComponent<Outline>();
    outline->color = {0.2f, 1, 0.3f, 1};
    outline->SetEnabled(false);
    volume = world.CreateObject("Post")->AddComponent<PostProcessVolume>();
    settings().msaaSamples = 0;
    window->Step(1.0 / 60);  // the monitor's picture drawn
  }

  RenderSettings& settings() { return world.GetService<RenderSettings>(); }

  GameObject* Tile(Vector3 position, Color color) {
    GameObject* o = world.CreateObject("Tile");
    o->SetLocalPosition(position);
    o->AddComponent<MeshFilter>()->size = {1.3f, 1.3f, 0.1f};
    o->AddComponent<MeshRenderer>()->MainMaterial().color = color;
    return o;
  }

  // A world canvas `size` metres large with one image filling it.
  GameObject* AddCanvas(const std::string& name, Vector3 position, Vector2 size, Color color) {
    GameObject* display = world.CreateObject(name);
    display->SetLocalPosition(position);
    display->SetLocalScale({0.01f, 0.01f, 0.01f});
    display->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
    display->GetComponent<RectTransform>()->sizeDelta = {size.x * 100, size.y * 100};
    GameObject* image = world.CreateObject("Image", display);
    auto* rect = image->AddComponent<RectTransform>();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {};
    image->AddComponent<Image>()->color = color;
    return display;
  }

  void AddMonitor() {
    GameObject* face = world.CreateObject("Face");
    face->SetLocalPosition({0.9f, -0.5f, 3});
    face->SetLocalEulerAngles({-90, 0, 0});
    face->AddComponent<MeshFilter>()->primitive = PrimitiveMesh::Plane;
    face->GetComponent<MeshFilter>()->size = {1, 0.6f, 1};
    GameObject* display = AddCanvas("Display", {0.9f, -0.5f, 3.01f}, {1, 0.6f}, {0.2f, 0.8f, 0.9f, 1});
    auto* surface = display->AddComponent<CanvasTexture>();
    surface->resolution = {64, 40};
    surface->face = face->AddComponent<MeshRenderer>();
  }

  std::shared_ptr<Texture> Frame(bool folding) {
    settings().foldColourEffects = folding;
    window->Step(1.0 / 60);
    return window->Capture();
  }

  // The largest difference of a channel between two pictures.
  static int LargestDifference(const Texture& a, const Texture& b) {
    int largest = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i)
      for (int shift = 0; shift < 24; shift += 8)
        largest = std::max(largest, std::abs(static_cast<int>(a.pixels[i] >> shift & 0xff) -
                                             static_cast<int>(b.pixels[i] >> shift & 0xff)));
    return largest;
  }

  World world;
  std::unique_ptr<GameWindow> window;
  PostProcessVolume* volume = nullptr;
  GameObject* camera = nullptr;
  GameObject* sign = nullptr;
  GameObject* outlined = nullptr;
  Outline* outline = nullptr;
};

TEST_F(PostFoldTest, FoldedEffectsDrawThePassesPictureAndFoldOnlyWhereTheyCan) {
  const struct Case {
    const char* name;
    float exposure, contrast, saturation, vignette;
    bool mixer, detailed;
    int samples;
    bool signShown, outline, folds;
  } cases[] = {
      {"the room's grading", 1, 1.05f, 1.08f, 0, false, true, 0, false, false, true},
      {"a vignette, simple lighting", 1, 1, 1, 0.6f, false, false, 0, false, false, true},
      {"a colour-blind filter", 1, 1, 1, 0, true, true, 0, false, false, true},
      {"all three", 0.95f, 1.08f, 0.9f, 0.5f, true, true, 0, false, false, true},
      {"all three, simple lighting", 0.95f, 1.08f, 0.9f, 0.5f, true, false, 0, false, false, true},
      {"grading and vignette, multisampled", 1, 1.05f, 1.08f, 0.35f, false, true, 4, false, false, true},
      {"multisampled alone", 1, 1, 1, 0, false, true, 4, false, false, true},
      {"grading that clips", 1.6f, 1.3f, 1, 0.3f, false, true, 0, false, false, false},
      {"a canvas drawn straight into the view", 1, 1.05f, 1.08f, 0.35f, false, true, 0, true, false, false},
      {"an outline", 1, 1.05f, 1.08f, 0.35f, false, true, 0, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    volume->exposure = c.exposure;
    volume->contrast = c.contrast;
    volume->saturation = c.saturation;
    volume->vignette = c.vignette;
    volume->channelMixer = c.mixer;
    volume->mixRed = {0.567f, 0.433f, 0};
    volume->mixGreen = {0.558f, 0.442f, 0};
    volume->mixBlue = {0, 0.242f, 0.758f};
    settings().detailedLighting = c.detailed;
    settings().msaaSamples = c.samples;
    sign->SetActive(c.signShown);
    outline->SetEnabled(c.outline);
    const std::shared_ptr<Texture> folded = Frame(true);
    EXPECT_EQ(window->FoldedAPostPass(), c.folds);
    const std::shared_ptr<Texture> passed = Frame(false);
    EXPECT_LE(LargestDifference(*folded, *passed), 3);
  }
}

// Nothing to draw the view of: the background alone takes the effects.
TEST_F(PostFoldTest, WithoutACameraTheBackgroundIsColouredAsThePassColoursIt) {
  camera->SetActive(false);
  volume->contrast = 1.05f;
  volume->vignette = 0.6f;
  const std::shared_ptr<Texture> folded = Frame(true);
  EXPECT_TRUE(window->FoldedAPostPass());
  EXPECT_LE(LargestDifference(*folded, *Frame(false)), 3);
}

}  // namespace
}  // namespace kb
