// The orbit camera: pinch, drag limits, resets, walls, and the model viewer around it.

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/scene/World.h"
#include "player/AroundTheWorld.h"
#include "player/ModelViewer.h"

namespace kb::test {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class AroundTheWorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::Clear();
    target_ = world_.CreateObject("Target");
    GameObject* camera = world_.CreateObject("Orbit Camera");
    camera->SetPosition({0, 0, -1});
    orbit_ = camera->AddComponent<AroundTheWorld>();
    orbit_->CameraTarget = target_;
    orbit_->ResetTransform = camera;
    Frames(1);
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world_.Frame(kFrame);
  }

  World world_;
  GameObject* target_ = nullptr;
  AroundTheWorld* orbit_ = nullptr;
};

TEST_F(AroundTheWorldTest, PinchingInRaisesTheTargetDistanceByTheDefaultRate) {
  ASSERT_FLOAT_EQ(orbit_->targetDistance, 1.0f);
  Input& input = world_.GetInput();
  input.PressTouch(0, {540, 300});
  input.PressTouch(1, {740, 300});
  Frames(1);
  input.MoveTouch(0, {590, 300});
  input.MoveTouch(1, {690, 300});
  Frames(1);
  EXPECT_NEAR(orbit_->targetDistance, 1.0f + 100.0f / 60.0f * 0.0125f, 1e-4f);

  // Far apart fingers bring it as close as the limit allows.
  for (int i = 0; i < 60; ++i) {
    input.MoveTouch(0, {590.0f - 20 * i, 300});
    input.MoveTouch(1, {690.0f + 20 * i, 300});
    Frames(1);
  }
  EXPECT_FLOAT_EQ(orbit_->targetDistance, orbit_->minZoomDistance);
}

TEST_F(AroundTheWorldTest, AVerticalDragStopsAtThePitchLimit) {
  Input& input = world_.GetInput();
  input.PressTouch(0, {600, 600});
  Frames(1);
  input.MoveTouch(0, {600, -2400});  // 3000 px down: 120 degrees at the default speed
  Frames(1);
  EXPECT_FLOAT_EQ(orbit_->yDrag, 85.0f);
  Frames(300);
  EXPECT_NEAR(orbit_->Owner()->EulerAngles().x, 85.0f, 0.5f);
  // Eased there, at the target distance.
  EXPECT_NEAR(Distance(orbit_->Owner()->Position(), target_->Position()), 1.0f, 1e-3f);
}

// The orbit starts from the view the camera has, whichever way it faces: looking left,
// back, up or down, nothing turns or moves before the first drag.
TEST_F(AroundTheWorldTest, TheOrbitStartsFromTheCamerasOwnViewInEveryDirection) {
  const Vector2 views[] = {{20, -90}, {-30, 180}, {10, 135}, {-15, -45}, {40, 270}};
  for (const Vector2 view : views) {
    const Quaternion rotation = Quaternion::Euler(view.x, view.y, 0);
    GameObject* camera = world_.CreateObject("Facing");
    camera->SetRotation(rotation);
    camera->SetPosition(target_->Position() - (rotation * Vector3::Forward()) * 1.2f);
    const Vector3 start = camera->Position();
    AroundTheWorld* orbit = camera->AddComponent<AroundTheWorld>();
    orbit->CameraTarget = target_;
    orbit->ResetTransform = camera;
    Frames(30);
    EXPECT_LT(Distance(camera->Position(), start), 1e-3f) << view.x << " " << view.y;
    EXPECT_LT(Distance(camera->Forward(), rotation * Vector3::Forward()), 1e-3f) << view.x << " " << view.y;
    world_.Destroy(camera);
  }
}

TEST_F(AroundTheWorldTest, AResetWithoutSavedPositionUsesTheFixedDistance) {
  orbit_->SavePosition = false;
  orbit_->FixedDistanceValue = 1;
  orbit_->ResetTransform->SetPosition({0, 0, -1.5f});
  orbit_->ResetPosition();
  EXPECT_FLOAT_EQ(orbit_->currentZoomDistance, 1.0f);
  EXPECT_FLOAT_EQ(orbit_->targetDistance, 1.0f);
}

TEST_F(AroundTheWorldTest, AWallBetweenTargetAndCameraPullsTheCameraInFrontOfIt) {
  GameObject* wall = world_.CreateObject("Wall");
  wall->SetPosition({0, 0, -0.55f});
  wall->AddComponent<BoxCollider>()->size = {4, 4, 0.1f};
  orbit_->NeedCollision = true;
  orbit_->minZoomDistance = 1;
  Frames(5);
  const Vector3 at = orbit_->Owner()->Position();
  EXPECT_NEAR(at.x, 0.0f, 1e-4f);
  EXPECT_NEAR(at.z, -0.5f / 1.1f, 1e-3f) << "on the line from the target, in front of the wall";

  wall->tag = "Interactable";
  Frames(1);
  EXPECT_NEAR(orbit_->Owner()->Position().z, -1.0f, 1e-3f) << "tapped things do not push the camera";
}

// The player stands at the table's edge when the view opens: the camera passes through the
// body and what it holds, and still stops at a wall behind them.
TEST_F(AroundTheWorldTest, ThePlayersOwnCollidersAreNoWalls) {
  orbit_->NeedCollision = true;
  orbit_->minZoomDistance = 1;
  GameObject* player = world_.CreateObject("Player");
  player->tag = "Player";
  player->SetPosition({0, 0, -0.5f});
  player->AddComponent<CapsuleCollider>()->radius = 0.3f;
  world_.CreateObject("Held", player)->AddComponent<BoxCollider>()->size = {0.2f, 0.2f, 0.2f};
  Frames(5);
  EXPECT_NEAR(orbit_->Owner()->Position().z, -1.0f, 1e-3f);

  GameObject* wall = world_.CreateObject("Wall");
  wall->SetPosition({0, 0, -0.9f});
  wall->AddComponent<BoxCollider>()->size = {4, 4, 0.1f};
  Frames(1);
  EXPECT_NEAR(orbit_->Owner()->Position().z, -0.85f / 1.1f, 1e-3f);
}

// A case seen in its view stays whole in the picture, from every angle, in the screen area
// that the page's buttons (a block at the bottom right) leave free, in both orientations.
TEST_F(AroundTheWorldTest, TheFramedBodyStaysWholeBesideThePagesControls) {
  GameObject* body = world_.CreateObject("Case", target_);
  body->SetLocalPosition({0, 0.3f, 0});
  body->AddComponent<BoxCollider>()->size = {0.28f, 0.56f, 0.55f};
  body->SetActive(false);  // the tap collider hides while the view is open
  GameObject* page = world_.CreateObject("Page");
  page->AddComponent<Canvas>();
  GameObject* button = world_.CreateObject("Button", page);
  auto* rect = button->AddComponent<RectTransform>();
  rect->anchorMin = rect->anchorMax = {1, 0};
  rect->pivot = {1, 0};
  rect->anchoredPosition = {-30, 30};
  rect->sizeDelta = {460, 300};
  auto* camera = orbit_->Owner()->AddComponent<Camera>();
  camera->fieldOfView = 50;
  orbit_->FrameObject = target_;
  orbit_->ScreenControls = page;
  orbit_->maxZoomDistance = 3;
  for (const Vector2 screen : {Vector2{1280, 720}, Vector2{720, 1280}}) {
    world_.SetScreenSize(screen);
    for (const float yaw : {0.0f, 60.0f, 180.0f}) {
      orbit_->ResetPosition();
      orbit_->xDrag = yaw;
      orbit_->yDrag = 20;
      Frames(200);
      const UiRect buttons = rect->Rect();
      for (int corner = 0; corner < 8; ++corner) {
        const Vector3 p = camera->WorldToScreenPoint(
            body->TransformPoint({corner & 1 ? 0.14f : -0.14f, corner & 2 ? 0.28f : -0.28f, corner & 4 ? 0.275f : -0.275f}));
        const std::string where = std::to_string(screen.x) + " wide, yaw " + std::to_string(yaw) + ", corner " +
                                  std::to_string(corner) + " at " + std::to_string(p.x) + ", " + std::to_string(p.y);
        EXPECT_TRUE(p.z > 0 && p.x >= 0 && p.y >= 0 && p.x <= screen.x && p.y <= screen.y) << where;
        EXPECT_FALSE(buttons.Contains({p.x, p.y})) << where;
      }
    }
  }
}

// The case on a table is what its camera orbits: its own covers are no walls, but a wall
// beyond them still is.
TEST_F(AroundTheWorldTest, WhatTheCameraOrbitsNeverPullsItIn) {
  orbit_->NeedCollision = true;
  orbit_->minZoomDistance = 1;
  for (float z : {0.0f, -0.2f}) {
    GameObject* cover = world_.CreateObject("Cover", target_);
    cover->SetLocalPosition({0, 0, z});
    cover->AddComponent<BoxCollider>()->size = {0.4f, 0.4f, 0.05f};
  }
  Frames(5);
  EXPECT_NEAR(orbit_->Owner()->Position().z, -1.0f, 1e-3f);
  // Looking at a point of the case rather than its base, the case is named as what is orbited.
  GameObject* point = world_.CreateObject("Orbit Point");
  orbit_->CameraTarget = point;
  orbit_->CollisionIgnore = target_;
  Frames(5);
  EXPECT_NEAR(orbit_->Owner()->Position().z, -1.0f, 1e-3f);

  GameObject* wall = world_.CreateObject("Wall");
  wall->SetPosition({0, 0, -0.55f});
  wall->AddComponent<BoxCollider>()->size = {4, 4, 0.1f};
  Frames(5);
  EXPECT_NEAR(orbit_->Owner()->Position().z, -0.5f / 1.1f, 1e-3f);
}

TEST_F(AroundTheWorldTest, TheSecondaryButtonDragsTheViewWithinTheMaximumOffset) {
  orbit_->NeedOffset = true;
  orbit_->maximumOffset = {0.05f, 0.05f, 0.05f};
  Frames(60);
  const Vector3 rest = orbit_->Owner()->Position();
  Input& input = world_.GetInput();
  input.SetSecondaryButton(true, {100, 100});
  Frames(1);
  input.SetSecondaryButton(true, {140, 100});  // 40 px: 0.02 along the camera's right
  Frames(1);
  EXPECT_NEAR(orbit_->targetOffset.x, 0.02f, 1e-5f);
  EXPECT_NEAR(orbit_->Owner()->Position().x, rest.x - 0.02f, 1e-3f);
  input.SetSecondaryButton(true, {1100, 100});
  Frames(1);
  EXPECT_FLOAT_EQ(orbit_->targetOffset.x, 0.05f) << "held within the maximum";
  input.SetSecondaryButton(false, {1100, 100});
  Frames(1);
  EXPECT_FLOAT_EQ(orbit_->targetOffset.x, 0.05f) << "the view stays where it was dragged";
}

TEST_F(AroundTheWorldTest, WithoutATargetTheControlOrbitsItselfAndSaysSo) {
  GameObject* lone = world_.CreateObject("Lone");
  lone->AddComponent<AroundTheWorld>();
  Frames(1);
  EXPECT_TRUE(Log::Contains("Target Is NULL"));
}

TEST_F(AroundTheWorldTest, ClosingThePreviewDestroysTheCopyAndResetsTheCamera) {
  GameObject* point = world_.CreateObject("Model Point");
  world_.CreateObject("Copy", point);
  auto* viewer = world_.CreateObject("Viewer")->AddComponent<ModelViewer>();
  viewer->ModelPoint = point;
  viewer->ModelCamera = orbit_->Owner();
  viewer->TurnViewModel(true);
  EXPECT_TRUE(orbit_->Owner()->ActiveSelf());

  orbit_->Owner()->SetPosition({3, 3, 3});
  viewer->TurnViewModel(false);
  Frames(1);
  EXPECT_EQ(point->ChildCount(), 0u);
  EXPECT_FALSE(orbit_->Owner()->ActiveSelf());
  EXPECT_EQ(orbit_->Owner()->Position(), orbit_->ResetTransform->Position());
}

}  // namespace
}  // namespace kb::test
