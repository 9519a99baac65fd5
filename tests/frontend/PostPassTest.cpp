// The post pass draws each frame with a shader holding only the effects that are on: every
// mix of effects shows each of them, and switching one off again picks the shader without it.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <numeric>

#include "engine/render/PostProcessVolume.h"
#include "engine/render/RenderSettings.h"
#include "frontend/GameWindow.h"
#include "frontend/post/PostEffects.h"
#include "tests/frontend/OffscreenWindow.h"

namespace kb {
namespace {

// The grading as it reads, one step after another.
Vector3 GradeStepByStep(const PostEffects& e, Vector3 c) {
  c = {c.x * e.exposure * e.tint.r, c.y * e.exposure * e.tint.g, c.z * e.exposure * e.tint.b};
  c = (c - Vector3{0.5f, 0.5f, 0.5f}) * e.contrast + Vector3{0.5f, 0.5f, 0.5f};
  const float luma = 0.2126f * c.x + 0.7152f * c.y + 0.0722f * c.z;
  return Vector3{luma, luma, luma} * (1 - e.saturation) + c * e.saturation;
}

TEST(FoldGradeTest, TheFoldedMatrixGradesAsTheStepsDoOneAfterAnother) {
  auto effects = [](float exposure, float contrast, float saturation, Color tint) {
    PostEffects e;
    e.exposure = exposure, e.contrast = contrast, e.saturation = saturation, e.tint = tint;
    return e;
  };
  const Color white = Color::White(), warm{1, 0.8f, 0.6f, 1};
  const PostEffects cases[] = {effects(1, 1, 1, white),      effects(1.3f, 1, 1, white), effects(1, 1.4f, 1, white),
                               effects(1, 0.6f, 0.3f, white), effects(1, 1, 1, warm),     effects(0.8f, 1.2f, 1.5f, warm)};
  const Vector3 colours[] = {{0.8f, 0.4f, 0.2f}, {0.1f, 0.9f, 0.5f}, {0.5f, 0.5f, 0.5f}, {0, 0, 0}, {1, 1, 1}};
  for (const PostEffects& e : cases)
    for (const Vector3 c : colours) {
      SCOPED_TRACE(testing::Message() << "exposure " << e.exposure << " contrast " << e.contrast << " saturation "
                                      << e.saturation << " tint " << e.tint.g << " colour " << c.x << "," << c.y);
      const LinearGrade g = FoldGrade(e);
      auto dot = [](Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; };
      const Vector3 expected = GradeStepByStep(e, c);
      EXPECT_NEAR(dot(g.rows[0], c) + g.offset, expected.x, 1e-5f);
      EXPECT_NEAR(dot(g.rows[1], c) + g.offset, expected.y, 1e-5f);
      EXPECT_NEAR(dot(g.rows[2], c) + g.offset, expected.z, 1e-5f);
    }
}

// Looking down at a box on a floor, the view at half scale so the upscale runs and can sharpen,
// with occlusion in the crease, grading, a red-green swap and a vignette to switch on.
class PostVariantsTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 160, kHeight = 120;
  static constexpr unsigned kOcclusion = 1, kSharpen = 2, kGrade = 4, kMixer = 8, kVignette = 16, kAll = 31;

  void SetUp() override {
    std::string why;
    window = test::OpenOffscreenWindow(world, kWidth, kHeight, why);
    if (!window) GTEST_SKIP() << "no offscreen drawing here: " << why;
    GameObject* camera = test::AddMainCamera(world);
    camera->SetLocalPosition({0, 1.2f, -1});
    camera->SetLocalEulerAngles({35, 0, 0});
    test::AddGlowingBox(world, {0, -0.05f, 1.5f}, {6, 0.1f, 6}, {0.6f, 0.35f, 0.25f, 1});
    test::AddGlowingBox(world, {0, 0.2f, 1.3f}, {0.4f, 0.4f, 0.4f}, {0.3f, 0.5f, 0.7f, 1});
    volume = world.CreateObject("Post")->AddComponent<PostProcessVolume>();
    volume->mixRed = {0, 1, 0};
    volume->mixGreen = {1, 0, 0};
    settings().msaaSamples = 0;
    settings().renderScale = 0.5f;
  }

  RenderSettings& settings() { return world.GetService<RenderSettings>(); }

  std::shared_ptr<Texture> Frame(unsigned effects) {
    settings().ambientOcclusion = effects & kOcclusion;
    settings().upscaleFilter = effects & kSharpen ? UpscaleFilter::Sharpened : UpscaleFilter::Linear;
    volume->contrast = effects & kGrade ? 1.3f : 1;
    volume->saturation = effects & kGrade ? 0.7f : 1;
    volume->channelMixer = effects & kMixer;
    volume->vignette = effects & kVignette ? 0.6f : 0;
    window->Step(1.0 / 60);
    return window->Capture();
  }

  static int Differences(const Texture& a, const Texture& b) {
    return std::inner_product(a.pixels.begin(), a.pixels.end(), b.pixels.begin(), 0, std::plus<>(),
                              std::not_equal_to<>());
  }

  World world;
  std::unique_ptr<GameWindow> window;
  PostProcessVolume* volume = nullptr;
};

TEST_F(PostVariantsTest, EveryMixOfEffectsShowsEachOfThemAndDrawsAlikeWhenAskedAgain) {
  std::shared_ptr<Texture> pictures[kAll + 1];
  for (unsigned effects = 0; effects <= kAll; ++effects) pictures[effects] = Frame(effects);
  for (unsigned effects = 0; effects <= kAll; ++effects)
    for (unsigned effect = 1; effect <= kAll; effect <<= 1) {
      if (!(effects & effect)) continue;
      EXPECT_GT(Differences(*pictures[effects], *pictures[effects & ~effect]), 10)
          << "effect " << effect << " does not show among effects " << effects;
    }
  // Again backwards, effects switching on and off between frames, every shader already made.
  for (unsigned effects = kAll + 1; effects-- > 0;)
    EXPECT_EQ(Differences(*Frame(effects), *pictures[effects]), 0) << "effects " << effects;
}

}  // namespace
}  // namespace kb
