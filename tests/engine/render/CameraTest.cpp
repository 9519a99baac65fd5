/*
 * Checks the camera's rays, screen projection and matrices against the object's transform, against
 * trigonometry and against one another. Each test walks through Setups(), builds a scene with Make
 * and turns pixels into rays. The last test sends points along those rays back through both
 * projection paths and expects the starting pixel. The camera hangs under a moved and unevenly
 * scaled rig, so using the local pose instead of the world one would fail.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/scene/World.h"

namespace kb {
namespace {

// Multiply to turn radians into degrees, divide to turn degrees into radians.
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A camera under a turned, scaled rig, so its world pose differs from its local one.
struct CameraSetup {
  std::string name;
  Vector2 screen;
  float fieldOfView;
  Vector3 rigEuler;
  Vector3 cameraEuler;
};

// The screens are wider than tall, taller than wide and square, so a swapped aspect ratio cannot
// pass in all three.
const std::vector<CameraSetup>& Setups() {
  static const std::vector<CameraSetup> setups = {
      {"landscape, level", {1280, 720}, 60, {}, {}},
      {"portrait, narrow, turned", {720, 1280}, 35, {0, 120, 0}, {20, 0, 0}},
      {"square, wide, rolled", {800, 800}, 90, {0, -45, 10}, {-30, 15, 5}},
  };
  return setups;
}

class CameraTest : public ::testing::Test {
 protected:
  // Starts again from an empty world, so use the returned camera only until the next call.
  Camera* Make(const CameraSetup& s) {
    world.Clear();
    world.SetScreenSize(s.screen);
    GameObject* rig = world.CreateObject("Rig");
    rig->SetPosition({2, 1.5f, -3});
    rig->SetEulerAngles(s.rigEuler);
    rig->SetLocalScale({2, 0.5f, 3});  // must not bend the view
    GameObject* eye = world.CreateObject("Eye", rig);
    eye->SetLocalPosition({0.2f, 1, 0});
    eye->SetLocalEulerAngles(s.cameraEuler);
    auto* camera = eye->AddComponent<Camera>();
    camera->fieldOfView = s.fieldOfView;
    return camera;
  }

  World world;
};

TEST_F(CameraTest, ScreenCentreLooksAlongTheCameraForward) {
  for (const CameraSetup& s : Setups()) {
    SCOPED_TRACE(s.name);
    Camera* camera = Make(s);
    Ray ray = camera->ScreenPointToRay(s.screen / 2);
    ExpectNear(ray.origin, camera->Owner()->Position());
    ExpectNear(ray.direction, camera->Owner()->Forward());
  }
}

TEST_F(CameraTest, ScreenEdgesSpanTheFieldOfView) {
  for (const CameraSetup& s : Setups()) {
    SCOPED_TRACE(s.name);
    Camera* camera = Make(s);
    const float halfVertical = s.fieldOfView / 2;
    // The field of view is the vertical angle; the width follows from the aspect ratio through the
    // tangent, not in proportion. For 60 degrees at 1280 by 720, tan(30°) * 1.778 is about 1.026,
    // which gives a half width of about 45.7 degrees.
    const float halfHorizontal =
        std::atan(std::tan(halfVertical / kRadToDeg) * s.screen.x / s.screen.y) * kRadToDeg;
    struct Point {
      Vector2 pixel;
      float yaw, pitch;  // expected, in degrees, right and up of forward
    };
    // Pixel y grows upwards: y = 0 is the bottom edge and expects a negative pitch.
    const Point points[] = {
        {{0, 0}, -halfHorizontal, -halfVertical},
        {{s.screen.x, s.screen.y}, halfHorizontal, halfVertical},
        {{s.screen.x, 0}, halfHorizontal, -halfVertical},
        {{s.screen.x / 2, s.screen.y}, 0, halfVertical},
    };
    for (const Point& p : points) {
      SCOPED_TRACE(std::to_string(p.pixel.x) + ", " + std::to_string(p.pixel.y));
      Ray ray = camera->ScreenPointToRay(p.pixel);
      EXPECT_NEAR(ray.direction.Length(), 1.0f, 1e-5f);
      // Back in the camera's own space the rig's rotation drops out, so the expected angles hold
      // for every setup.
      Vector3 local = camera->Owner()->InverseTransformDirection(ray.direction);
      // Yaw and pitch are each measured against local z alone, so a corner gives the same two half
      // angles as the middles of the edges.
      EXPECT_NEAR(std::atan2(local.x, local.z) * kRadToDeg, p.yaw, 1e-3f);
      EXPECT_NEAR(std::atan2(local.y, local.z) * kRadToDeg, p.pitch, 1e-3f);
    }
  }
}

// What a tap picks must be what is drawn there: ScreenPointToRay, WorldToScreenPoint and the
// view-projection matrices agree.
TEST_F(CameraTest, WorldToScreenPointInvertsScreenPointToRayAndMatchesTheMatrices) {
  for (const CameraSetup& s : Setups()) {
    SCOPED_TRACE(s.name);
    Camera* camera = Make(s);
    // The view matrix stands on the right because it applies first, taking world to camera space
    // before projection.
    const Matrix4 viewProjection = camera->ProjectionMatrix() * camera->ViewMatrix();
    const Vector3 forward = camera->Owner()->Forward();
    for (Vector2 pixel :
         {Vector2{0, 0}, s.screen / 2, Vector2{s.screen.x * 0.9f, s.screen.y * 0.2f}}) {
      for (float distance : {0.5f, 7.0f, 300.0f}) {
        SCOPED_TRACE(std::to_string(pixel.x) + ", " + std::to_string(pixel.y) + " at " +
                     std::to_string(distance));
        Ray ray = camera->ScreenPointToRay(pixel);
        Vector3 world = ray.origin + ray.direction * distance;

        Vector3 screen = camera->WorldToScreenPoint(world);
        EXPECT_NEAR(screen.x, pixel.x, 0.05f);
        EXPECT_NEAR(screen.y, pixel.y, 0.05f);
        // The z result is depth along forward, not distance along the ray. In the square 90 degree
        // setup, a corner ray has a cosine of about 0.577, so distance 7 gives a depth of about
        // 4.04. The tolerance grows with distance, as float error does.
        EXPECT_NEAR(screen.z, distance * Dot(ray.direction, forward), 1e-3f * distance);

        Vector3 ndc = viewProjection.MultiplyPoint(world);
        // Maps -1..1 onto the screen: on a width of 1280, 0 becomes 640 and 0.8 becomes 1152, the
        // 0.9 pixel above.
        EXPECT_NEAR((ndc.x + 1) / 2 * s.screen.x, pixel.x, 0.05f);
        EXPECT_NEAR((ndc.y + 1) / 2 * s.screen.y, pixel.y, 0.05f);
      }
    }
    // Behind the camera reads as a negative depth.
    EXPECT_LT(camera->WorldToScreenPoint(camera->Owner()->Position() - forward * 2).z, 0);
  }
}

}  // namespace
}  // namespace kb
