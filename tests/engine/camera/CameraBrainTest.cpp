// The main camera follows the live virtual camera, blending when the live one changes.

#include <gtest/gtest.h>

#include "engine/camera/CameraBrain.h"

namespace kb::test {
namespace {

// Every test starts from a main camera that already follows the priority-10 "Head", with a blend
// time of one second, and adds rival virtual cameras to it. The tests move time only through
// Frames, so positions and blend progress can be worked out from the number of frames.
class CameraBrainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* main = world_.CreateObject("Main Camera");
    lens_ = main->AddComponent<Camera>();
    brain_ = main->AddComponent<CameraBrain>();
    brain_->defaultBlendTime = 1;
    head_ = AddVirtual("Head", {0, 1.6f, 0}, 10, 60);
    // One frame runs here so that the brain has already picked the head. A camera added by a test
    // is then a change of the live one and not the first cut.
    Frames(1);
  }

  VirtualCamera* AddVirtual(const std::string& name, Vector3 position, int priority, float fov) {
    GameObject* object = world_.CreateObject(name);
    object->SetPosition(position);
    auto* camera = object->AddComponent<VirtualCamera>();
    camera->priority = priority;
    camera->fieldOfView = fov;
    return camera;
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world_.Frame(0.1);
  }
  Vector3 MainPosition() const { return brain_->Owner()->Position(); }

  World world_;
  Camera* lens_ = nullptr;
  CameraBrain* brain_ = nullptr;
  VirtualCamera* head_ = nullptr;
};

TEST_F(CameraBrainTest, TheFirstLiveCameraIsACutAndAMovedOneIsFollowed) {
  EXPECT_EQ(brain_->Live(), head_);
  EXPECT_FLOAT_EQ(MainPosition().y, 1.6f);
  head_->Owner()->SetPosition({1, 1.6f, 0});
  Frames(1);
  EXPECT_FLOAT_EQ(MainPosition().x, 1.0f);
}

TEST_F(CameraBrainTest, AHigherPriorityCameraIsBlendedToWithEaseInAndOut) {
  VirtualCamera* orbit = AddVirtual("Orbit", {0, 1.6f, 10}, 20, 40);
  Frames(1);  // 0.1 s of 1 s
  EXPECT_EQ(brain_->Live(), orbit);
  const float early = MainPosition().z;
  EXPECT_GT(early, 0.0f);
  EXPECT_LT(early, 1.0f) << "eased: slower than linear at the start";
  Frames(4);  // half-way
  // Five frames of 0.1 s are half of the blend, where the ease crosses the middle: z is 5 between
  // 0 and 10, and the field of view 50 between 60 and 40.
  EXPECT_NEAR(MainPosition().z, 5.0f, 1e-3f);
  EXPECT_NEAR(lens_->fieldOfView, 50.0f, 1e-3f);
  Frames(6);
  EXPECT_FALSE(brain_->IsBlending());
  EXPECT_FLOAT_EQ(MainPosition().z, 10.0f);

  // Switching the orbit camera off blends back to the head.
  orbit->SetEnabled(false);
  Frames(5);
  EXPECT_NEAR(MainPosition().z, 5.0f, 1e-3f);
  // Live names the camera being blended to, even while the position is only half-way there.
  EXPECT_EQ(brain_->Live(), head_);
}

TEST_F(CameraBrainTest, AmongEqualPrioritiesTheOneEnabledLastIsLive) {
  VirtualCamera* a = AddVirtual("A", {5, 0, 0}, 30, 60);
  VirtualCamera* b = AddVirtual("B", {6, 0, 0}, 30, 60);
  Frames(1);
  EXPECT_EQ(brain_->Live(), b);
  // Off and on again between two frames counts as enabling anew, which puts this camera ahead of
  // the one created later.
  a->SetEnabled(false);
  a->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(brain_->Live(), a);
  a->Owner()->SetActive(false);
  b->Owner()->SetActive(false);
  Frames(1);
  EXPECT_EQ(brain_->Live(), head_);
}

}  // namespace
}  // namespace kb::test
