// Pictures of detached trees, drawn offscreen by Mesa's software renderer.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelSnapshots.h"
#include "frontend/GameWindow.h"
#include "tests/frontend/OffscreenWindow.h"

namespace kb {
namespace {

constexpr int kSize = 64;

// A red box left of a blue sphere, with a green box that is switched off and a renderer-less
// helper far off to the side; neither is drawn or framed.
class ModelSnapshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    window = test::OpenOffscreenWindow(world, 160, 120, why);
    // Skipping returns from SetUp at once and the test body is not run, so nothing below needs to
    // check for a missing window.
    if (!window) GTEST_SKIP() << "no offscreen drawing here: " << why;
    Part("Box", PrimitiveMesh::Box, {-0.6f, 0, 0}, {1, 0, 0, 1});
    Part("Sphere", PrimitiveMesh::Sphere, {0.6f, 0, 0}, {0, 0, 1, 1});
    // Green is used by no other part, so a single green pixel shows that a switched-off part was
    // drawn.
    Part("Off", PrimitiveMesh::Box, {0, 0, -1}, {0, 1, 0, 1})->SetActive(false);
    GameObject* helper = model.AddDetachedChild(std::make_unique<GameObject>("Trigger"));
    // If this were framed, the picture would have to reach out to x = 5 and the model would fall
    // short of the width checked below.
    helper->SetLocalPosition({5, 0, 0});
    helper->AddComponent<MeshFilter>();
  }

  GameObject* Part(const char* name, PrimitiveMesh mesh, Vector3 position, Color color) {
    return Part(model, name, mesh, position, color);
  }
  static GameObject* Part(GameObject& parent, const char* name, PrimitiveMesh mesh, Vector3 position, Color color) {
    GameObject* part = parent.AddDetachedChild(std::make_unique<GameObject>(name));
    part->SetLocalPosition(position);
    part->AddComponent<MeshFilter>()->primitive = mesh;
    Material& material = part->AddComponent<MeshRenderer>()->MainMaterial();
    material.color = color;
    // Any alpha below 1 marks the material as see-through; the opaque parts pass exactly 1.
    material.transparent = color.a < 1;
    return part;
  }

  std::shared_ptr<Texture> Take(Vector3 euler) { return world.GetService<ModelSnapshots>().Take(model, euler, kSize); }

  World world;
  // Declared after the world, so it is destroyed before the world it was opened with.
  std::unique_ptr<GameWindow> window;
  GameObject model{"Model"};
};

struct Rgba {
  int r, g, b, a;
};

// Red sits in the lowest byte and alpha in the highest, so 0xff0000ff reads as r 255, g 0, b 0, a
// 255.
Rgba At(const Texture& t, int x, int y) {
  const std::uint32_t p = t.GetPixel(x, y);
  return {static_cast<int>(p & 0xff), static_cast<int>(p >> 8 & 0xff), static_cast<int>(p >> 16 & 0xff),
          static_cast<int>(p >> 24)};
}
// Compares channels by ratio because shading changes brightness: (120, 50, 50) passes, (120, 70,
// 50) does not. Red and blue must be fully opaque, while green counts at any cover, so that even a
// faint trace is caught.
bool Reddish(Rgba p) { return p.a == 255 && p.r > 60 && p.r > 2 * p.g && p.r > 2 * p.b; }
bool Greenish(Rgba p) { return p.a > 0 && p.g > 60 && p.g > 2 * p.r && p.g > 2 * p.b; }
bool Bluish(Rgba p) { return p.a == 255 && p.b > 60 && p.b > 2 * p.r && p.b > 2 * p.g; }

TEST_F(ModelSnapshotTest, TheModelFillsTheSquareOnNothingTurnedAsAsked) {
  for (const float yaw : {0.0f, 180.0f}) {
    SCOPED_TRACE(yaw);
    const std::shared_ptr<Texture> picture = Take({0, yaw, 0});
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->width, kSize);
    ASSERT_EQ(picture->height, kSize);
    for (const int x : {0, kSize - 1})
      for (const int y : {0, kSize - 1}) EXPECT_EQ(At(*picture, x, y).a, 0);

    // The bounds start crossed over, so an empty picture gives a width of -1 - 64 + 1 = -64 and
    // fails the width check.
    int redLeft = 0, redRight = 0, blueLeft = 0, blueRight = 0, green = 0, left = kSize, right = -1;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        const Rgba p = At(*picture, x, y);
        const bool onLeft = x < kSize / 2;
        (onLeft ? redLeft : redRight) += Reddish(p);
        (onLeft ? blueLeft : blueRight) += Bluish(p);
        green += Greenish(p);
        if (p.a > 0) left = std::min(left, x), right = std::max(right, x);
      }
    const bool turned = yaw != 0;
    // A half holds 32 × 64 = 2048 pixels. Half a turn about y swaps the sides, and neither colour
    // may spill over the middle.
    EXPECT_GT(turned ? redRight : redLeft, 200);
    EXPECT_EQ(turned ? redLeft : redRight, 0);
    EXPECT_GT(turned ? blueLeft : blueRight, 200);
    EXPECT_EQ(turned ? blueRight : blueLeft, 0);
    EXPECT_EQ(green, 0);
    // In whole numbers 64 * 8 / 10 is 51, the fewest columns the model may span.
    EXPECT_GE(right - left + 1, kSize * 8 / 10);
  }
}

// Icons are drawn with plain alpha, so see-through glass must not come out darkened.
TEST_F(ModelSnapshotTest, SeeThroughPartsKeepTheirColourAtTheirCover) {
  GameObject glass("Glass");
  Part(glass, "Pane", PrimitiveMesh::Box, {}, {1, 0, 0, 0.5f});
  const std::shared_ptr<Texture> picture = world.GetService<ModelSnapshots>().Take(glass, {}, kSize);
  ASSERT_NE(picture, nullptr);
  const Rgba middle = At(*picture, kSize / 2, kSize / 2);
  // Half of 255 is about 128. Red already multiplied by that alpha could not exceed about 128
  // either, so a value above 150 shows the colour was kept apart from its cover.
  EXPECT_NEAR(middle.a, 128, 10);
  EXPECT_GT(middle.r, 150);
}

TEST_F(ModelSnapshotTest, TheSamePictureIsGivenTwiceAndTheFrameKeepsItsState) {
  // Unusual numbers, so a viewport reset to the window's or the picture's size cannot match them
  // by chance.
  GLint viewport[4] = {3, 4, 50, 60}, after[4] = {};
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  const std::shared_ptr<Texture> picture = Take({20, 30, 0});
  ASSERT_NE(picture, nullptr);
  // Compares pointers: the second call must return the same texture object, not an equal copy.
  EXPECT_EQ(Take({20, 30, 0}), picture);

  // Starts at -1 so that a query which writes nothing is not mistaken for framebuffer 0.
  GLint framebuffer = -1;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
  glGetIntegerv(GL_VIEWPORT, after);
  EXPECT_EQ(framebuffer, 0);
  EXPECT_TRUE(std::equal(viewport, viewport + 4, after));
}

}  // namespace
}  // namespace kb
