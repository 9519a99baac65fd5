// The tap dispatch: which finger is followed, the reach and layer mask of the ray, and what
// the hit collider's tag makes of the tap.

#include "player/Raycast.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/World.h"
#include "player/Interactable.h"
#include "player/OutlineActivity.h"

namespace kb {
namespace {

class RaycastTest : public ::testing::Test {
 protected:
  RaycastTest() {
    Log::Clear();
    GameObject* eye = world.CreateObject("Main Camera");
    eye->tag = "MainCamera";
    camera = eye->AddComponent<Camera>();
    raycast = world.CreateObject("Systems")->AddComponent<Raycast>();
    world.Frame(Time::kFixedStep);  // the dispatch takes the camera when it starts
  }

  // A unit box in front of the camera whose near face is `distance` away; each tap on it
  // counts in `taps`.
  GameObject* Target(const std::string& name, float x, float distance, std::string tag = "Interactable",
                     int layer = 0) {
    GameObject* box = world.CreateObject(name);
    box->tag = std::move(tag);
    box->layer = layer;
    box->SetPosition({x, 0, distance + 0.5f});
    box->AddComponent<BoxCollider>();
    auto* interactable = box->AddComponent<Interactable>();
    interactable->OnClick.Add([this, name] { taps.push_back(name); });
    return box;
  }

  Vector2 ScreenPointOf(const GameObject& object) const {
    const Vector3 p = camera->WorldToScreenPoint(object.Position());
    return {p.x, p.y};
  }

  World world;
  Camera* camera = nullptr;
  Raycast* raycast = nullptr;
  std::vector<std::string> taps;
};

TEST_F(RaycastTest, TheFingerThatTouchedLastIsFollowed) {
  GameObject* left = Target("Left", -1, 2);
  GameObject* right = Target("Right", 1, 2);
  Input& input = world.GetInput();

  input.PressTouch(3, ScreenPointOf(*left));
  world.Frame(Time::kFixedStep);
  EXPECT_EQ(taps, std::vector<std::string>{"Left"});
  EXPECT_EQ(raycast->lastFingerIndex, 3);

  // A second finger goes down while the first one moves onto the other box.
  input.MoveTouch(3, ScreenPointOf(*right));
  input.PressTouch(7, ScreenPointOf(*left));
  world.Frame(Time::kFixedStep);
  EXPECT_EQ(taps, (std::vector<std::string>{"Left", "Left"}));
  EXPECT_EQ(raycast->lastFingerIndex, 7);
  EXPECT_EQ(raycast->lastTouch.fingerId, 7);

  // Lifting the followed finger does not hand the tap back to the older one.
  input.ReleaseTouch(7);
  world.Frame(Time::kFixedStep);
  world.Frame(Time::kFixedStep);
  EXPECT_EQ(raycast->lastFingerIndex, 7);
  raycast->Touch();
  EXPECT_EQ(raycast->lastTouch.fingerId, 7);
  EXPECT_EQ(taps.back(), "Left") << "the ray still goes through the lifted finger";

  // Until another finger begins.
  input.PressTouch(9, {0, 0});
  world.Frame(Time::kFixedStep);
  EXPECT_EQ(raycast->lastFingerIndex, 9);
  EXPECT_EQ(taps.size(), 3u) << "nothing is under the new finger";
}

TEST_F(RaycastTest, WithoutATouchNothingIsCast) {
  Target("Ahead", 0, 1);
  raycast->Touch();
  EXPECT_TRUE(taps.empty());
  EXPECT_FALSE(raycast->lastHit);
}

TEST_F(RaycastTest, TheRayReachesNoFurtherThanMaxRayDistance) {
  EXPECT_FLOAT_EQ(raycast->maxRayDistance, 3.6f);
  const struct {
    float distance;
    bool tapped;
  } cases[] = {{3.5f, true}, {3.7f, false}};
  for (const auto& c : cases) {
    taps.clear();
    GameObject* box = Target("Box", 0, c.distance);
    world.GetInput().PressTouch(1, ScreenPointOf(*box));
    world.Frame(Time::kFixedStep);
    EXPECT_EQ(taps.size(), c.tapped ? 1u : 0u) << "near face at " << c.distance;
    world.GetInput().ReleaseTouch(1);
    world.Frame(Time::kFixedStep);
    world.DestroyImmediate(box);
  }
}

TEST_F(RaycastTest, TheLayerMaskPicksWhatTheRaySees) {
  Target("Shelf", 0, 2, "Interactable", 5);
  Target("Glass", 0, 1, "Interactable", 3);  // in front of the shelf
  const struct {
    int mask;
    const char* tapped;
  } cases[] = {
      {-1, "Glass"},
      {1 << 5, "Shelf"},  // the glass is looked through
      {1 << 3, "Glass"},
      {1 << 0, nullptr},
  };
  for (const auto& c : cases) {
    taps.clear();
    raycast->layer = c.mask;
    world.GetInput().PressTouch(1, world.ScreenSize() * 0.5f);
    world.Frame(Time::kFixedStep);
    world.GetInput().ReleaseTouch(1);
    world.Frame(Time::kFixedStep);
    if (c.tapped) {
      EXPECT_EQ(taps, std::vector<std::string>{c.tapped}) << "mask " << c.mask;
    } else {
      EXPECT_TRUE(taps.empty()) << "mask " << c.mask;
    }
  }
}

// A lit highlight shows through what stands in front of it, so the ray takes it; an unlit
// one, or one on a layer the ray does not see, leaves the tap to the first collider.
TEST_F(RaycastTest, TheNearestLitHighlightTakesTheTapBeforeACoverInFrontOfIt) {
  auto* outlines = world.CreateObject("Outlines")->AddComponent<OutlineActivity>();
  Target("Cover", 0, 1, "Untagged");
  GameObject* slot = Target("Slot", 0, 2);
  GameObject* far = Target("Far Slot", 0, 2.5f);
  raycast->layer = -1025;
  const struct {
    bool listed;
    bool farListed;
    int layer;
    const char* tapped;  // none: the untagged cover takes the tap and nothing happens
  } cases[] = {
      {true, false, 0, "Slot"},  {true, true, 0, "Slot"},      {false, false, 0, nullptr},
      {true, false, 10, nullptr}, {false, true, 0, "Far Slot"},
  };
  for (const auto& c : cases) {
    taps.clear();
    outlines->outlinesInScene_Install.clear();
    outlines->outlinesInScene_Remove.clear();
    if (c.listed) OutlineActivity::AddTo(outlines->outlinesInScene_Install, slot);
    if (c.farListed) OutlineActivity::AddTo(outlines->outlinesInScene_Remove, far);
    slot->layer = c.layer;
    world.GetInput().PressTouch(1, world.ScreenSize() * 0.5f);
    world.Frame(Time::kFixedStep);
    world.GetInput().ReleaseTouch(1);
    world.Frame(Time::kFixedStep);
    const std::string what = std::to_string(c.listed) + std::to_string(c.farListed) + " layer " + std::to_string(c.layer);
    if (c.tapped) {
      EXPECT_EQ(taps, std::vector<std::string>{c.tapped}) << what;
    } else {
      EXPECT_TRUE(taps.empty()) << what;
      EXPECT_EQ(raycast->lastHit ? raycast->lastHit->Object()->name : "", "Cover") << what;
    }
  }
  // Within a reach that ends before it, a lit highlight is not met.
  OutlineActivity::AddTo(outlines->outlinesInScene_Install, slot);
  const auto near = raycast->Cast({{0, 0, 0}, {0, 0, 1}}, 1.5f);
  EXPECT_EQ(near ? near->Object()->name : "", "Cover");
}

// Taps that reach the world's dispatch (as the runner's do) go by the hit collider's tag.
TEST_F(RaycastTest, AnInteractableRunsItsActionsAndThenLogsItsMessage) {
  const struct {
    const char* tag;
    bool message;
    bool tapped;
    bool logged;
  } cases[] = {
      {"Interactable", true, true, true},
      {"Interactable", false, true, false},
      {"Untagged", true, false, false},  // an Interactable alone is not enough
      {"Player", true, false, false},
  };
  for (const auto& c : cases) {
    const std::string what = std::string(c.tag) + (c.message ? " with message" : "");
    Log::Clear();
    taps.clear();
    GameObject* box = Target("Box", 0, 1, c.tag);
    auto* interactable = box->GetComponent<Interactable>();
    interactable->Message = c.message;
    interactable->LogMessage = "OpenCaseView";
    bool loggedBeforeActions = true;
    interactable->OnClick.Add([&] { loggedBeforeActions = Log::Contains("OpenCaseView"); });

    world.DispatchTap(RaycastHit{box->GetComponent<BoxCollider>(), box->Position(), {0, 0, -1}, 1});
    EXPECT_EQ(taps.size(), c.tapped ? 1u : 0u) << what;
    EXPECT_EQ(Log::Contains("OpenCaseView"), c.logged) << what;
    if (c.tapped) {
      EXPECT_FALSE(loggedBeforeActions) << what << ": the actions run first";
    }
    world.DestroyImmediate(box);
  }
}

}  // namespace
}  // namespace kb
