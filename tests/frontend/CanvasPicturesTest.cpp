// A world canvas shown on a mesh: drawn into its own picture, which the mesh shows lit in the
// room, and drawn again only when what it shows has changed.

#include <gtest/gtest.h>

#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasTexture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/frontend/OffscreenWindow.h"

namespace kb {
namespace {

// A display 2 m wide 3 m ahead of the camera: its canvas (200 x 100 units) and, in front of
// it, the plane that shows its picture.
class CanvasPicturesTest : public ::testing::Test {
 protected:
  // Without a window the skip returns here and the test body doesn't run, so nothing below needs a
  // null check.
  void SetUp() override {
    std::string why;
    window = test::OpenOffscreenWindow(world, 160, 120, why);
    if (!window) GTEST_SKIP() << "no offscreen drawing here: " << why;
    GameObject* camera = world.CreateObject("Main Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<Camera>();
    world.CreateObject("Lamp")->AddComponent<Light>()->lightType = LightType::Directional;

    GameObject* face = world.CreateObject("Face");
    face->SetLocalPosition({0, 0, 3});
    // Tips the plane's upper side from +y to -z, towards the camera at the origin.
    face->SetLocalEulerAngles({-90, 0, 0});
    face->AddComponent<MeshFilter>()->primitive = PrimitiveMesh::Plane;
    face->GetComponent<MeshFilter>()->size = {2, 1, 1};
    GameObject* display = world.CreateObject("Display");
    display->SetLocalPosition({0, 0, 3.01f});
    // At 0.01 the canvas's 200 x 100 units span 2 x 1 m, the same as the face.
    display->SetLocalScale({0.01f, 0.01f, 0.01f});
    display->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
    display->GetComponent<RectTransform>()->sizeDelta = {200, 100};
    auto* surface = display->AddComponent<CanvasTexture>();
    // Keeps the canvas's 2:1 shape, so the picture isn't stretched on the face.
    surface->resolution = {64, 32};
    surface->face = face->AddComponent<MeshRenderer>();
    GameObject* left = world.CreateObject("Left", display);
    auto* rect = left->AddComponent<RectTransform>();
    // Anchors from 0 to 0.5 across with no extra size cover the left 100 units; the right half
    // stays empty.
    rect->anchorMin = {0, 0};
    rect->anchorMax = {0.5f, 1};
    rect->sizeDelta = {};
    leftImage = left->AddComponent<Image>();
    leftImage->color = {1, 0, 0, 1};
  }

  // Captures anew on each call but steps nothing, so a Step must come first to show a change.
  std::uint32_t Pixel(int x, int y) {
    const std::shared_ptr<Texture> frame = window->Capture();
    return frame->GetPixel(x, y);
  }
  // Red is the lowest byte and green the next: 0xff00ff00 gives red 0 and green 255.
  static int Red(std::uint32_t p) { return static_cast<int>(p & 0xff); }
  static int Green(std::uint32_t p) { return static_cast<int>(p >> 8 & 0xff); }

  // Declared before the window, so it is destroyed after the window that was opened on it.
  World world;
  std::unique_ptr<GameWindow> window;
  Image* leftImage = nullptr;
};

TEST_F(CanvasPicturesTest, TheFaceShowsTheCanvasAndItIsRedrawnOnlyWhenItChanges) {
  window->Step(1.0 / 60);
  EXPECT_EQ(window->CanvasPicturesRedrawn(), 1);
  // Both points lie on the middle row, 25 pixels either side of the centre at x = 80.
  const std::uint32_t left = Pixel(55, 60), right = Pixel(105, 60);
  EXPECT_GT(Red(left), 60) << std::hex << left;
  // A ratio, since the lighting scales the colour's brightness.
  EXPECT_GT(Red(left), 3 * Green(left));
  EXPECT_LT(Red(right), Red(left) / 2) << "the canvas's empty half shows the screen's black";
  // Includes the calls that drew the canvas's picture, which the next, unchanged frame must do
  // without.
  const int callsWithPicture = window->DrawCalls();

  window->Step(1.0 / 60);
  EXPECT_EQ(window->CanvasPicturesRedrawn(), 0);
  EXPECT_LT(window->DrawCalls(), callsWithPicture);
  // The face must still show the kept picture, not an empty one.
  EXPECT_EQ(Pixel(55, 60), left);

  // Only the field is set; the next step has to notice the change by itself.
  leftImage->color = {0, 1, 0, 1};
  window->Step(1.0 / 60);
  EXPECT_EQ(window->CanvasPicturesRedrawn(), 1);
  EXPECT_GT(Green(Pixel(55, 60)), 3 * Red(Pixel(55, 60)));
}

}  // namespace
}  // namespace kb
