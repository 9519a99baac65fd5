// The renderer's picture, drawn offscreen by Mesa's software renderer: no display needed.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/render/MeshFilter.h"
#include "engine/render/OutlinePass.h"
#include "engine/render/ScreenBlur.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "frontend/GameWindow.h"
#include "tests/frontend/OffscreenWindow.h"

namespace kb {
namespace {

// Channels from 0 to 255, held as int so that doubling or adding them can't wrap as bytes would.
struct Rgb {
  int r, g, b;
};

// A 160×120 view from the origin along +Z.
class RendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    // On failure the skip leaves SetUp early and the test body doesn't run, so the tests use the
    // window without checking it for null.
    window = test::OpenOffscreenWindow(world, 160, 120, why);
    if (!window) GTEST_SKIP() << "no offscreen drawing here: " << why;
    camera = world.CreateObject("Main Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<Camera>();
  }

  // An alpha below 1 also switches the material to transparent; changing the colour's alpha later
  // through MaterialOf does not.
  GameObject* Box(const std::string& name, Vector3 position, Vector3 size, Color color, GameObject* parent = nullptr) {
    GameObject* o = world.CreateObject(name, parent);
    o->SetLocalPosition(position);
    o->AddComponent<MeshFilter>()->size = size;
    auto* renderer = o->AddComponent<MeshRenderer>();
    renderer->MainMaterial().color = color;
    renderer->MainMaterial().transparent = color.a < 1;
    return o;
  }
  Material& MaterialOf(GameObject* o) { return o->GetComponent<MeshRenderer>()->MainMaterial(); }

  // Draws a frame and reads it back.
  std::shared_ptr<Texture> Frame() {
    // Step comes first so that the picture holds whatever the test changed since the last frame.
    window->Step(1.0 / 60);
    return window->Capture();
  }
  // Red sits in the lowest byte, then green, then blue; the top byte is ignored. For example
  // 0x00ff8040 gives r 64, g 128, b 255.
  static Rgb Pixel(const Texture& t, int x, int y) {
    const std::uint32_t p = t.GetPixel(x, y);
    return {static_cast<int>(p & 0xff), static_cast<int>(p >> 8 & 0xff), static_cast<int>(p >> 16 & 0xff)};
  }
  // Lighting dims a colour, so the tests ask which channel dominates instead of an exact shade:
  // (200, 90, 90) is reddish, (200, 110, 0) is not, and a grey never is, its channels being equal.
  static bool Reddish(Rgb p) { return p.r > 100 && p.r > 2 * p.g && p.r > 2 * p.b; }
  static bool Greenish(Rgb p) { return p.g > 100 && p.g > 2 * p.r && p.g > 2 * p.b; }
  static bool Bluish(Rgb p) { return p.b > 100 && p.b > 2 * p.r && p.b > 2 * p.g; }

  World world;
  std::unique_ptr<GameWindow> window;
  GameObject* camera = nullptr;
};

TEST_F(RendererTest, NearerSolidsCoverFartherOnesAndEmissionGlowsWithoutLight) {
  Box("Far", {0, 0, 6}, {8, 8, 1}, {1, 0, 0, 1});
  GameObject* near = Box("Near", {0, 0, 3}, {0.5f, 0.5f, 0.5f}, {0, 1, 0, 1});
  std::shared_ptr<Texture> frame = Frame();
  ASSERT_EQ(frame->width, 160);
  EXPECT_TRUE(Greenish(Pixel(*frame, 80, 60)));
  EXPECT_TRUE(Reddish(Pixel(*frame, 40, 60)));
  EXPECT_TRUE(Reddish(Pixel(*frame, 80, 20)));  // from above, the view is not upside down

  Material& glow = MaterialOf(near);
  // With a black base colour there is nothing for light to reflect, so the blue read below has to
  // come from the emission.
  glow.color = Color::Black();
  glow.emission = true;
  glow.emissionColor = {0, 0, 1, 1};
  const Rgb lit = Pixel(*Frame(), 80, 60);
  EXPECT_GT(lit.b, 240);
  EXPECT_LT(lit.r + lit.g, 20);
}

TEST_F(RendererTest, TransparentMaterialsShowWhatIsBehindThem) {
  Box("Wall", {0, 0, 6}, {10, 10, 1}, {0, 0, 1, 1});
  Box("Glass", {0, 0, 3}, {1, 1, 0.1f}, {1, 0, 0, 0.5f});
  const Rgb p = Pixel(*Frame(), 80, 60);
  // Both colours must be present: a pane drawn as solid would leave no blue from the wall, and a
  // pane left out would leave no red.
  EXPECT_GT(p.r, 60);
  EXPECT_GT(p.b, 40);
}

TEST_F(RendererTest, TheHandsCameraDrawsCarriedThingsOverTheRoom) {
  Box("Wall", {0, 0, 2}, {10, 10, 0.1f}, {0, 0, 1, 1});
  Box("Carried", {0, 0, 3}, {1, 1, 1}, {1, 0, 0, 1})->layer = kHeldLayer;
  EXPECT_TRUE(Bluish(Pixel(*Frame(), 80, 60)));  // no hands camera: it is behind the wall

  // As a child of the main camera with no offset it shares its viewpoint, so the carried box stays
  // at the middle of the picture. It now shows although the wall at z 2 is nearer than the box at
  // z 3.
  GameObject* hands = world.CreateObject("Hands Camera", camera);
  hands->tag = std::string(kHandsCameraTag);
  hands->AddComponent<Camera>()->depth = 1;
  std::shared_ptr<Texture> frame = Frame();
  EXPECT_TRUE(Reddish(Pixel(*frame, 80, 60)));
  // Away from the carried box the room must remain, so the second camera may not wipe the picture
  // it draws over.
  EXPECT_TRUE(Bluish(Pixel(*frame, 10, 10)));
}

TEST_F(RendererTest, AnOutlinePassRingsItsActiveObjectsInItsColour) {
  GameObject* part = Box("Part", {0, 0, 3}, {1, 1, 1}, {0.5f, 0.5f, 0.5f, 1});
  auto* pass = world.CreateObject("Pass")->AddComponent<OutlinePass>();
  pass->color = {1, 0, 1, 1};
  pass->width = 4;
  pass->objects = {part};
  // Pixels of the middle row whose magenta is about `level` strong.
  auto magenta = [](const Texture& t, int level) {
    int count = 0;
    for (int x = 0; x < t.width; ++x) {
      const Rgb p = Pixel(t, x, 60);
      count += std::abs(p.r - level) < 30 && std::abs(p.b - level) < 30 && p.g < 60;
    }
    return count;
  };
  std::shared_ptr<Texture> frame = Frame();
  // A width of 4 on each side gives about 8 pixels in the row; the bounds leave room for rounding
  // at the edges.
  const int ring = magenta(*frame, 255);
  EXPECT_GE(ring, 6);  // about the width on each side
  EXPECT_LE(ring, 14);
  const Rgb inside = Pixel(*frame, 80, 60);  // the part keeps its own colour
  EXPECT_GT(inside.g, 60);
  EXPECT_LT(inside.g, 200);

  pass->color.a = 0.5f;  // the pulse fades it
  frame = Frame();
  EXPECT_EQ(magenta(*frame, 255), 0);
  // Level 150 accepts red and blue from 121 to 179, which takes in half of 255, about 128, with
  // room for what shows through the ring. The count must equal the full-strength one: fading
  // changes the colour, not the width.
  EXPECT_EQ(magenta(*frame, 150), ring);

  // The pass still lists the part, but an inactive object gets no ring.
  part->SetActive(false);
  EXPECT_EQ(magenta(*Frame(), 150), 0);
}

TEST_F(RendererTest, TheScreenBlurSoftensEdges) {
  // The box spans x from -2 to 0, so its right edge falls on the middle column, 80, well inside
  // the columns 50 to 109 scanned below.
  Box("Bright", {-1, 0, 3}, {2, 10, 1}, {1, 1, 1, 1});
  auto edgeSpread = [&](const Texture& t) {
    int levels = 0;  // in-between shades along a row across the edge
    for (int x = 50; x < 110; ++x) {
      const int g = Pixel(t, x, 60).g;
      levels += g > 60 && g < 150;
    }
    return levels;
  };
  // Measured before the blur exists, since a sharp edge may already have a few in-between shades;
  // the blurred edge must beat that by more than 3 pixels.
  const int sharp = edgeSpread(*Frame());
  world.CreateObject("Blur")->AddComponent<ScreenBlur>()->radius = 8;
  EXPECT_GT(edgeSpread(*Frame()), sharp + 3);
}

TEST_F(RendererTest, ScreenWidgetsCoverTheViewAndCapturesSeeThem) {
  Box("Wall", {0, 0, 6}, {10, 10, 1}, {0, 0, 1, 1});
  GameObject* canvasObject = world.CreateObject("Canvas");
  auto* canvas = canvasObject->AddComponent<Canvas>();
  canvas->scaleMode = ScaleMode::ConstantPixelSize;
  GameObject* panel = world.CreateObject("Panel", canvasObject);
  auto* rect = panel->AddComponent<RectTransform>();
  // Anchors from 0 to 0.5 across and 0 to 1 up, with no extra size, make the panel fill the left
  // half of the view, columns 0 to 79; so column 20 is panel and column 140 is wall.
  rect->anchorMin = {0, 0};
  rect->anchorMax = {0.5f, 1};
  rect->sizeDelta = {};
  panel->AddComponent<Image>()->color = {1, 0, 0, 1};

  Frame();
  // Taken through the world's own service instead of the window, after a frame has been drawn, so
  // the capture must include both the widgets and the scene.
  const std::shared_ptr<Texture> capture = world.GetService<ScreenCapture>().Capture();
  ASSERT_EQ(capture->width, 160);
  ASSERT_EQ(capture->height, 120);
  EXPECT_TRUE(Reddish(Pixel(*capture, 20, 60)));
  EXPECT_TRUE(Bluish(Pixel(*capture, 140, 60)));
}

// A monitor's display: a world canvas two units wide at one unit per metre, its pivot at its
// middle, 3 m ahead; the room's wall in front of its right half hides that half.
TEST_F(RendererTest, WorldCanvasesStandInTheRoomWhereTheirObjectIs) {
  GameObject* display = world.CreateObject("Display");
  display->SetLocalPosition({0, 0, 3});
  display->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
  // No RectTransform was added by hand, so this relies on the Canvas bringing one along. At scale
  // 1 the display spans x from -1 to 1 and y from -0.5 to 0.5.
  display->GetComponent<RectTransform>()->sizeDelta = {2, 1};
  GameObject* screen = world.CreateObject("Screen", display);
  auto* rect = screen->AddComponent<RectTransform>();
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 1};
  rect->sizeDelta = {};
  screen->AddComponent<Image>()->color = {0, 1, 0, 1};
  // Spans x from 0.5 to 2.5 at z 2, nearer than the display at z 3, so the canvas has to respect
  // depth for the wall to show at column 110.
  Box("Wall", {1.5f, 0, 2}, {2, 3, 0.1f}, {0, 0, 1, 1});

  std::shared_ptr<Texture> frame = Frame();
  EXPECT_TRUE(Greenish(Pixel(*frame, 60, 60)));
  EXPECT_TRUE(Bluish(Pixel(*frame, 110, 60)));
  EXPECT_FALSE(Greenish(Pixel(*frame, 60, 100)));  // above the display's top edge
}

TEST_F(RendererTest, ManyObjectsOfOneShapeTakeOneDrawCall) {
  // A grid of ten by ten, one unit apart: i = 37 lands at x = 2, y = -2. The boxes differ in
  // position alone, having the same shape, size and colour.
  for (int i = 0; i < 100; ++i)
    Box("Box", {static_cast<float>(i % 10) - 5, static_cast<float>(i / 10) - 5, 10}, {0.5f, 0.5f, 0.5f}, {1, 1, 1, 1});
  Frame();
  // Each box has its own object and renderer, so drawing them one at a time would count 100 here.
  EXPECT_EQ(window->DrawCalls(), 1);
}

}  // namespace
}  // namespace kb
