// The first-person body: joystick walking speed, footsteps, look by drag, field of view.

#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/scene/World.h"
#include "player/Player.h"

namespace kb::test {
namespace {

class PlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* floor = world_.CreateObject("Floor");
    // The floor is 0.1 thick and centred at -0.05, which puts its top at y = 0.
    floor->SetPosition({0, -0.05f, 0});
    floor->AddComponent<BoxCollider>()->size = {50, 0.1f, 50};
    body_ = world_.CreateObject("Player");
    body_->tag = "Player";
    body_->AddComponent<CharacterController>();
    tracker_ = world_.CreateObject("Tracker", body_);
    tracker_->SetLocalPosition({0, 1.6f, 0});
    tracker_->AddComponent<VirtualCamera>();
    knob_ = world_.CreateObject("Knob");
    steps_ = world_.CreateObject("Steps")->AddComponent<AudioSource>();
    player_ = body_->AddComponent<Player>();
    player_->CameraTracker = tracker_;
    player_->Joystick = knob_;
    player_->WalkAudioSource = steps_;
    // Shake and gravity are off so that the walking and looking tests measure only the movement
    // they ask for. The field of view test switches shake on again.
    player_->needShake = false;
    player_->NeedGravity = false;
    // The links are set after creation here, as a scene's editor would have them before it.
    player_->controller = body_->GetComponent<CharacterController>();
    player_->CameraTrackerComponent = tracker_->GetComponent<VirtualCamera>();
    player_->nullPos = tracker_->LocalPosition();
    Frames(1);
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world_.Frame(0.02);
  }

  World world_;
  GameObject* body_ = nullptr;
  GameObject* tracker_ = nullptr;
  GameObject* knob_ = nullptr;
  AudioSource* steps_ = nullptr;
  Player* player_ = nullptr;
};

TEST_F(PlayerTest, TheKnobsDeflectionSetsTheWalkingSpeed) {
  struct Case {
    float knobY;
    float metresPerSecond;
  };
  // The expected share of the full 1.5 m/s is the knob's offset over 80, but at least 0.4: 40
  // gives 0.75 m/s, 80 gives 1.5, and 10 gives 0.6 instead of the 0.19 that plain scaling would
  // give.
  for (const Case c : {Case{40, 0.5f * 1.5f}, Case{10, 0.4f * 1.5f}, Case{80, 1.5f}}) {
    // Back to z = 0 for each case, so that z after one second equals the speed.
    body_->SetPosition({0, 0.05f, 0});
    knob_->SetLocalPosition({0, c.knobY, 0});
    player_->SetMove(true);
    player_->UpdateDirection({0, 1});
    Frames(50);  // one second of steps
    player_->SetMove(false);
    EXPECT_NEAR(body_->Position().z, c.metresPerSecond, 0.02f) << "knob at " << c.knobY;
  }
}

TEST_F(PlayerTest, FootstepsFollowTheJoysticksDeflection) {
  player_->JoystickDir = {0.05f, 0, 0};
  player_->UpdateDirection({1, 0});
  EXPECT_FALSE(steps_->isPlaying());
  // This deflection has length 0.5, so the expected pitch is about 1.27. The 0.05 above is too
  // small to start the steps.
  player_->JoystickDir = {0.3f, 0.4f, 0};
  player_->UpdateDirection({1, 0});
  EXPECT_TRUE(steps_->isPlaying());
  EXPECT_NEAR(steps_->pitch, 0.5f / 1.85f + 1, 1e-5f);
  player_->SetMove(false);
  EXPECT_FALSE(steps_->isPlaying());
  EXPECT_FLOAT_EQ(steps_->pitch, 1.0f);
}

TEST_F(PlayerTest, TheFieldOfViewWidensOnTheMoveAndSettlesBack) {
  player_->needShake = true;
  player_->SetMove(true);
  // Four seconds, long enough for the view to come within 0.1 of its target.
  Frames(200);
  EXPECT_NEAR(player_->CameraTrackerComponent->fieldOfView, player_->WalkCameraFOV, 0.1f);
  player_->SetMove(false);
  Frames(200);
  EXPECT_NEAR(player_->CameraTrackerComponent->fieldOfView, player_->NormalCameraFOV, 0.1f);
}

TEST_F(PlayerTest, LookingUpStopsAtSeventyFiveDegreesAndInvertXTurnsTheOtherWay) {
  Input& input = world_.GetInput();
  input.PressTouch(3, {600, 300});
  Frames(1);
  player_->StartRotate();
  for (int i = 1; i <= 10; ++i) {
    // The drag adds up to 3000 px upwards, which at 0.1 degrees a pixel would be 300 degrees, so
    // the limit is passed early. Sideways it is only 100 px.
    input.MoveTouch(3, {600.0f + 10 * i, 300.0f + 300 * i});
    Frames(1);
  }
  EXPECT_FLOAT_EQ(player_->YAngle, -75.0f);
  const float yawRight = body_->EulerAngles().y;
  EXPECT_NEAR(yawRight, 10.0f, 1e-3f);  // 100 px at 0.1 degrees a pixel

  player_->InvertX = true;
  // Another 100 px to the right at an unchanged height, so only the yaw can change, and inverted
  // it takes back the first 10 degrees.
  input.MoveTouch(3, {800, 3300});
  Frames(1);
  EXPECT_NEAR(body_->EulerAngles().y, yawRight - 10.0f, 1e-3f);
  input.ReleaseTouch(3);
  Frames(2);
  EXPECT_FALSE(player_->IsSequenceRunning("RotateUpdate"));
}

TEST_F(PlayerTest, AFingerPressedLaterDoesNotTakeOverTheLook) {
  Input& input = world_.GetInput();
  input.PressTouch(0, {100, 100});
  Frames(1);
  player_->StartRotate();
  input.PressTouch(1, {900, 100});
  Frames(1);
  input.MoveTouch(1, {900, 600});
  Frames(1);
  // The second finger moved 500 px, which would have shown as 50 degrees.
  EXPECT_FLOAT_EQ(player_->YAngle, 0.0f);
  input.MoveTouch(0, {100, 200});
  Frames(1);
  // Dragging up lowers YAngle: 100 px make -10 degrees.
  EXPECT_FLOAT_EQ(player_->YAngle, -10.0f);
}

}  // namespace
}  // namespace kb::test
