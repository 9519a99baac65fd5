// The walking body stops at walls, slides along them, stands on floors and walks through
// triggers and its own colliders.

#include <gtest/gtest.h>

#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/scene/World.h"

namespace kb::test {
namespace {

// Drives a walking body with Move calls through a small room and checks where it ends up. SetUp
// rebuilds the room before each test: the floor's top is at y = 0 and the wall's near face at z =
// 2.0. The tests then read the position, the grounded flag or the velocity back from the same
// controller.
class CharacterControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AddBox("Floor", {0, -0.05f, 0}, {20, 0.1f, 20});
    AddBox("Wall", {0, 1.5f, 2.1f}, {20, 3, 0.2f});
    GameObject* body = world_.CreateObject("Body");
    // The offset puts the object's origin at the capsule's feet, which is why the landing test
    // expects y near 0.
    body->AddComponent<CapsuleCollider>()->center = {0, 0.9f, 0};
    controller_ = body->AddComponent<CharacterController>();
    // Starting 5 cm up keeps the body off the floor, and the trigger test relies on that when it
    // expects it not to be grounded.
    body->SetPosition({0, 0.05f, 0});
    world_.Frame(0.02);
  }

  BoxCollider* AddBox(const std::string& name, Vector3 position, Vector3 size, bool trigger = false) {
    GameObject* object = world_.CreateObject(name);
    object->SetPosition(position);
    auto* box = object->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    return box;
  }

  Vector3 Position() const { return controller_->Owner()->Position(); }

  World world_;
  CharacterController* controller_ = nullptr;
};

TEST_F(CharacterControllerTest, AWallStopsTheBodyASkinBeforeIt) {
  // The moves ask for 5 m in all, far past the wall.
  for (int i = 0; i < 50; ++i) controller_->Move({0, 0, 0.1f});
  // The wall's face is at z = 2.0; the capsule's radius is 0.3.
  EXPECT_NEAR(Position().z, 2.0f - 0.3f, controller_->skinWidth + 1e-3f);
  EXPECT_LT(Position().z, 1.7f);
}

TEST_F(CharacterControllerTest, AMoveIntoTheWallAtAnAngleSlidesAlongIt) {
  for (int i = 0; i < 30; ++i) controller_->Move({0, 0, 0.1f});
  // Taken once the body is at the wall, so the next check measures the sideways part of the
  // slanted move alone.
  const float x = Position().x;
  controller_->Move({0.5f, 0, 0.5f});
  EXPECT_NEAR(Position().x, x + 0.5f, 1e-3f);
  EXPECT_LT(Position().z, 1.7f);
}

TEST_F(CharacterControllerTest, GravityLandsTheBodyOnTheFloor) {
  controller_->Owner()->SetPosition({0, 1, 0});
  for (int i = 0; i < 20; ++i) controller_->Move({0, -0.2f, 0});
  EXPECT_TRUE(controller_->isGrounded());
  EXPECT_NEAR(Position().y, 0.0f, controller_->skinWidth + 1e-3f);
  EXPECT_GE(Position().y, 0.0f);
}

TEST_F(CharacterControllerTest, TriggersAndOwnCollidersDoNotBlock) {
  // The area spans z = 0.75 to 1.25, so the move to 1.2 ends inside it and still short of the
  // wall.
  AddBox("Area", {0, 1, 1}, {2, 2, 0.5f}, true);
  controller_->Move({0, 0, 1.2f});
  EXPECT_NEAR(Position().z, 1.2f, 1e-4f);
  EXPECT_FALSE(controller_->isGrounded());
}

TEST_F(CharacterControllerTest, VelocityIsTheLastMoveOverTheStepTime) {
  world_.GetTime();
  controller_->Move({0, 0, 0.5f});
  const float delta = world_.GetTime().DeltaTime();
  ASSERT_GT(delta, 0.0f);
  EXPECT_NEAR(controller_->velocity().z, 0.5f / delta, 1e-2f);
}

}  // namespace
}  // namespace kb::test
