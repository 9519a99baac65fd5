// Colliders in a live world: camera ray casts, line casts and trigger callbacks.

#include "engine/physics/PhysicsScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"

namespace kb {
namespace {

constexpr float kTol = 1e-3f;
constexpr double kStep = Time::kFixedStep;

void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, kTol);
  EXPECT_NEAR(actual.y, expected.y, kTol);
  EXPECT_NEAR(actual.z, expected.z, kTol);
}

using Journal = std::vector<std::string>;

// Writes what its object hears as "Receiver: enter Other", flagging calls made outside a
// physics step.
class TriggerRecorder final : public Component {
  KB_COMPONENT(TriggerRecorder)
 public:
  Journal* journal = nullptr;

  void OnTriggerEnter(Collider& other) override { Note("enter", other); }
  void OnTriggerStay(Collider& other) override { Note("stay", other); }
  void OnTriggerExit(Collider& other) override { Note("exit", other); }

 private:
  void Note(const std::string& what, Collider& other) {
    std::string line = Owner()->name + ": " + what + " " + other.Owner()->name;
    if (!GetWorld()->GetTime().InPhysicsStep()) line += " (outside the step)";
    journal->push_back(line);
  }
};

// Slides its object along -X by `speed` metres in every step and notes each step and frame.
class Pusher final : public Component {
  KB_COMPONENT(Pusher)
 public:
  Journal* journal = nullptr;
  float speed = 0;

 protected:
  void OnPhysicsStep() override {
    Owner()->SetPosition(Owner()->Position() - Vector3{speed, 0, 0});
    journal->push_back("step " + Owner()->name);
  }
  void OnUpdate() override { journal->push_back("update " + Owner()->name); }
};

// Acts on the scene from inside OnTriggerEnter.
class EnterAction final : public Component {
  KB_COMPONENT(EnterAction)
 public:
  std::function<void(Collider& other)> action;

  void OnTriggerEnter(Collider& other) override { action(other); }
};

class PhysicsSceneTest : public ::testing::Test {
 protected:
  GameObject* Box(std::string name, Vector3 position, Vector3 size = Vector3::One(),
                  GameObject* parent = nullptr) {
    GameObject* o = world.CreateObject(std::move(name), parent);
    o->SetPosition(position);
    auto* box = o->AddComponent<BoxCollider>();
    box->size = size;
    box->RefreshShape();
    return o;
  }

  GameObject* Trigger(std::string name, Vector3 position, Vector3 size) {
    GameObject* o = Box(std::move(name), position, size);
    o->GetComponent<BoxCollider>()->isTrigger = true;
    Listen(o);
    return o;
  }

  TriggerRecorder* Listen(GameObject* o) {
    auto* recorder = o->AddComponent<TriggerRecorder>();
    recorder->journal = &journal;
    return recorder;
  }

  // The journal since the last call.
  Journal Take() { return std::exchange(journal, {}); }

  World world;
  Journal journal;
};

// ---- Ray and line casts ---------------------------------------------------------------

// A camera at (0, 1, -10) looking along +Z, a unit box straight ahead at the origin and a
// wall far behind it.
class PhysicsSceneRayTest : public PhysicsSceneTest {
 protected:
  void SetUp() override {
    GameObject* eye = world.CreateObject("Eye");
    eye->SetPosition(kEye);
    camera = eye->AddComponent<Camera>();
    holder = world.CreateObject("Holder");
    ahead = Box("Ahead", {0, 1, 0}, Vector3::One(), holder);
    wall = Box("Wall", {0, 0, 20}, {100, 100, 1});
  }

  std::optional<RaycastHit> Forward(float reach = 100, std::uint32_t mask = kAllLayers,
                                    bool hitTriggers = true) {
    return world.Physics().Raycast({kEye, {0, 0, 1}}, reach, mask, hitTriggers);
  }

  GameObject* HitObject(const std::optional<RaycastHit>& hit) const {
    return hit ? hit->Object() : nullptr;
  }

  static constexpr Vector3 kEye{0, 1, -10};
  Camera* camera = nullptr;
  GameObject* holder = nullptr;
  GameObject* ahead = nullptr;
  GameObject* wall = nullptr;
};

TEST_F(PhysicsSceneRayTest, CameraRayHitsTheFirstColliderUnderTheScreenPoint) {
  // 1280 x 720 at 60 degrees: the pixel half way to the top right corner looks along
  // `slope` per metre of depth.
  const float halfHeight = std::tan(std::numbers::pi_v<float> / 6);
  const Vector3 slope{0.5f * halfHeight * 1280.0f / 720.0f, 0.5f * halfHeight, 1};
  const Vector3 onRay = kEye + slope * 10;  // where the ray crosses z = 0
  GameObject* aside = Box("Aside", onRay + Vector3{0, 0, 0.5f});
  Box("Beyond", kEye + slope * 15);

  auto centre = world.Physics().Raycast(camera->ScreenPointToRay({640, 360}), 100, kAllLayers);
  ASSERT_TRUE(centre);
  EXPECT_EQ(centre->Object(), ahead);
  ExpectNear(centre->point, {0, 1, -0.5f});

  auto hit = world.Physics().Raycast(camera->ScreenPointToRay({960, 540}), 100, kAllLayers);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->Object(), aside);
  EXPECT_EQ(hit->collider, aside->GetComponent<BoxCollider>());
  ExpectNear(hit->point, onRay);
  ExpectNear(hit->normal, {0, 0, -1});
  EXPECT_NEAR(hit->distance, (slope * 10).Length(), kTol);
}

TEST_F(PhysicsSceneRayTest, ReachCutsTheRayOff) {
  struct Case {
    float reach;
    GameObject* expected;
  };
  for (Case c : {Case{9.49f, nullptr}, Case{9.51f, ahead}, Case{29.0f, ahead},
                 Case{std::numeric_limits<float>::infinity(), ahead}}) {
    SCOPED_TRACE(c.reach);
    EXPECT_EQ(HitObject(Forward(c.reach)), c.expected);
  }
  ahead->SetActive(false);
  EXPECT_EQ(HitObject(Forward(29.49f)), nullptr);
  EXPECT_EQ(HitObject(Forward(29.51f)), wall);
}

TEST_F(PhysicsSceneRayTest, LayerMaskAndTriggerFlagAreReadAtQueryTime) {
  // The wall stays on layer 0, which every mask here includes.
  struct Case {
    std::string name;
    int layer;
    bool trigger;
    std::uint32_t mask;
    bool hitTriggers;
    bool hitsAhead;
  };
  const std::vector<Case> cases = {
      {"all layers", 8, false, kAllLayers, true, true},
      {"its layer excluded", 8, false, ~(1u << 8), true, false},
      {"its layer included", 8, false, 1u | 1u << 8, true, true},
      {"default layer only", 8, false, 1u, true, false},
      {"trigger hit by default", 0, true, kAllLayers, true, true},
      {"trigger skipped", 0, true, kAllLayers, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Changed after the collider joined the scene, without a step in between.
    ahead->layer = c.layer;
    ahead->GetComponent<BoxCollider>()->isTrigger = c.trigger;
    EXPECT_EQ(HitObject(Forward(100, c.mask, c.hitTriggers)), c.hitsAhead ? ahead : wall);
  }
}

TEST_F(PhysicsSceneRayTest, CollidersOutOfTheActiveSceneAreNotHit) {
  auto* box = ahead->GetComponent<BoxCollider>();
  struct Case {
    std::string name;
    std::function<void(bool on)> set;
  };
  const std::vector<Case> cases = {
      {"collider disabled", [&](bool on) { box->SetEnabled(on); }},
      {"object inactive", [&](bool on) { ahead->SetActive(on); }},
      {"parent inactive", [&](bool on) { holder->SetActive(on); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.set(false);
    EXPECT_EQ(HitObject(Forward()), wall);
    c.set(true);
    EXPECT_EQ(HitObject(Forward()), ahead);
  }

  // Added to an inactive object: out of the scene until the object wakes.
  GameObject* sleeper = world.CreateObject("Sleeper");
  sleeper->SetActive(false);
  sleeper->SetPosition({0, 1, -5});
  sleeper->AddComponent<SphereCollider>();
  EXPECT_EQ(HitObject(Forward()), ahead);
  sleeper->SetActive(true);
  EXPECT_EQ(HitObject(Forward()), sleeper);
}

TEST_F(PhysicsSceneRayTest, MovingAnObjectMovesItsColliderBeforeTheNextQuery) {
  holder->SetPosition({3, 0, 0});
  EXPECT_EQ(HitObject(Forward()), wall);
  auto moved = world.Physics().Raycast({{3, 1, -10}, {0, 0, 1}}, 100, kAllLayers);
  ASSERT_TRUE(moved);
  EXPECT_EQ(moved->Object(), ahead);
  ExpectNear(moved->point, {3, 1, -0.5f});

  // The parent's scale stretches the child's box to 4 m along Z...
  holder->SetLocalScale({1, 1, 4});
  moved = world.Physics().Raycast({{3, 1, -10}, {0, 0, 1}}, 100, kAllLayers);
  ASSERT_TRUE(moved);
  ExpectNear(moved->point, {3, 1, -2});

  // ...and turning the parent a quarter turn lays that length along X.
  holder->SetEulerAngles({0, 90, 0});
  moved = world.Physics().Raycast({{3, 1, -10}, {0, 0, 1}}, 100, kAllLayers);
  ASSERT_TRUE(moved);
  ExpectNear(moved->point, {3, 1, -0.5f});
  auto side = world.Physics().Raycast({{-10, 1, 0}, {1, 0, 0}}, 100, kAllLayers);
  ASSERT_TRUE(side);
  EXPECT_EQ(side->Object(), ahead);
  ExpectNear(side->point, {1, 1, 0});
}

// The scene updates only what changed; every kind of change between two queries must still
// reach the collision world, however many happen in between.
TEST_F(PhysicsSceneRayTest, EveryChangeBetweenQueriesIsPickedUp) {
  auto nearSide = [&] { return Forward() ? Forward()->point.z : 99.0f; };
  EXPECT_NEAR(nearSide(), -0.5f, kTol);
  ahead->SetPosition({0, 1, 2});
  ahead->SetPosition({0, 1, 4});  // two moves, one query
  EXPECT_NEAR(nearSide(), 3.5f, kTol);
  ahead->GetComponent<BoxCollider>()->size = {1, 1, 3};  // a field write, no RefreshShape
  EXPECT_NEAR(nearSide(), 2.5f, kTol);

  // An object that moved before it had a collider, and moves again once it has one.
  GameObject* late = world.CreateObject("Late");
  late->SetPosition({0, 1, -6});
  late->AddComponent<BoxCollider>();
  late->SetPosition({0, 1, -4});
  EXPECT_NEAR(nearSide(), -4.5f, kTol);
  late->SetActive(false);
  EXPECT_NEAR(nearSide(), 2.5f, kTol);
  late->SetPosition({0, 1, -2});  // moved while out of the scene
  late->SetActive(true);
  EXPECT_NEAR(nearSide(), -2.5f, kTol);
}

TEST_F(PhysicsSceneRayTest, LineCastHitsOnlyWithinTheSegment) {
  EXPECT_FALSE(world.Physics().LineCast(kEye, {0, 1, -1}, kAllLayers));

  auto through = world.Physics().LineCast(kEye, {0, 1, 10}, kAllLayers);
  ASSERT_TRUE(through);
  EXPECT_EQ(through->Object(), ahead);
  EXPECT_NEAR(through->distance, 9.5f, kTol);

  auto back = world.Physics().LineCast({0, 1, 10}, kEye, kAllLayers);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Object(), ahead);
  ExpectNear(back->point, {0, 1, 0.5f});
  ExpectNear(back->normal, {0, 0, 1});

  ahead->GetComponent<BoxCollider>()->isTrigger = true;
  EXPECT_FALSE(world.Physics().LineCast(kEye, {0, 1, 10}, kAllLayers, false));
  ahead->layer = 4;
  EXPECT_FALSE(world.Physics().LineCast(kEye, {0, 1, 10}, ~(1u << 4)));
}

// ---- Triggers -------------------------------------------------------------------------

TEST_F(PhysicsSceneTest, EnterOnceStayEveryStepExitOnLeaving) {
  Trigger("Trigger", {}, {2, 2, 2});
  GameObject* mover = Box("Mover", {5, 0, 0});
  Listen(mover);  // not a trigger: it must hear nothing

  world.Frame(kStep);
  EXPECT_EQ(Take(), Journal{});

  mover->SetPosition({1.2f, 0, 0});
  world.Frame(kStep);
  EXPECT_EQ(Take(), (Journal{"Trigger: enter Mover", "Trigger: stay Mover"}));

  // A frame without a step hears nothing; a frame of five steps hears five stays.
  world.Frame(kStep / 2);
  EXPECT_EQ(Take(), Journal{});
  world.Frame(kStep / 2 + 4 * kStep);
  EXPECT_EQ(Take(), Journal(5, "Trigger: stay Mover"));

  mover->SetPosition({5, 0, 0});
  world.Frame(kStep);
  EXPECT_EQ(Take(), Journal{"Trigger: exit Mover"});
  world.Frame(kStep);
  EXPECT_EQ(Take(), Journal{});
}

// Only moved colliders are synced and only pairs with a moved body are tested again: a part
// resting in a slot trigger stays every step, and leaves it when what carries it moves, by a
// move, a turn or a new parent, though the part itself was never touched.
TEST_F(PhysicsSceneTest, APartCarriedOutOfItsSlotLeavesItThoughOnlyItsCarrierMoved) {
  struct Case {
    std::string name;
    std::function<void(GameObject& carrier, GameObject& away)> carry;
  };
  const std::vector<Case> cases = {
      {"moved", [](GameObject& carrier, GameObject&) { carrier.SetPosition({0, 0, 5}); }},
      {"turned", [](GameObject& carrier, GameObject&) { carrier.SetLocalEulerAngles({0, 90, 0}); }},
      {"re-parented", [](GameObject& carrier, GameObject& away) { carrier.SetParent(&away, false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* slot = Trigger("Slot", {1, 0, 0}, {1, 1, 1});
    GameObject* away = world.CreateObject("Away");
    away->SetPosition({0, 0, 20});
    GameObject* carrier = world.CreateObject("Carrier");
    GameObject* part = Box("Part", {1, 0, 0}, {0.5f, 0.5f, 0.5f}, carrier);
    world.Frame(kStep);
    EXPECT_EQ(Take(), (Journal{"Slot: enter Part", "Slot: stay Part"}));
    world.Frame(3 * kStep);
    EXPECT_EQ(Take(), Journal(3, "Slot: stay Part"));
    const auto hit = world.Physics().Raycast({{1, 0, -5}, {0, 0, 1}}, 100, kAllLayers, false);
    EXPECT_TRUE(hit && hit->Object() == part);

    c.carry(*carrier, *away);
    EXPECT_FALSE(world.Physics().Raycast({{1, 0, -5}, {0, 0, 1}}, 6, kAllLayers, false));
    world.Frame(kStep);
    EXPECT_EQ(Take(), Journal{"Slot: exit Part"});
    world.DestroyImmediate(slot);
    world.DestroyImmediate(carrier);
    world.DestroyImmediate(away);
  }
}

TEST_F(PhysicsSceneTest, LeavingTheSceneEndsTheOverlapAndComingBackStartsIt) {
  struct Case {
    std::string name;
    bool trigger;  // act on the trigger rather than the mover
    std::function<void(GameObject& target, bool on)> set;
    Journal onExit;
  };
  const auto collider = [](GameObject& o) { return o.GetComponent<BoxCollider>(); };
  const Journal exited = {"Trigger: exit Mover"};
  const std::vector<Case> cases = {
      {"mover collider disabled", false,
       [&](GameObject& o, bool on) { collider(o)->SetEnabled(on); }, exited},
      {"mover deactivated", false, [](GameObject& o, bool on) { o.SetActive(on); }, exited},
      {"mover parent deactivated", false,
       [](GameObject& o, bool on) { o.Parent()->SetActive(on); }, exited},
      {"trigger collider disabled", true,
       [&](GameObject& o, bool on) { collider(o)->SetEnabled(on); }, exited},
      {"trigger made solid", true,
       [&](GameObject& o, bool on) { collider(o)->isTrigger = on; }, exited},
      // Its own listener is asleep with it.
      {"trigger deactivated", true, [](GameObject& o, bool on) { o.SetActive(on); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world.Clear();
    GameObject* trigger = Trigger("Trigger", {}, {2, 2, 2});
    GameObject* mover = Box("Mover", {0.5f, 0, 0}, Vector3::One(), world.CreateObject("Holder"));
    world.Frame(kStep);
    EXPECT_EQ(Take(), (Journal{"Trigger: enter Mover", "Trigger: stay Mover"}));

    c.set(c.trigger ? *trigger : *mover, false);
    world.Frame(kStep);
    EXPECT_EQ(Take(), c.onExit);
    world.Frame(kStep);
    EXPECT_EQ(Take(), Journal{});

    c.set(c.trigger ? *trigger : *mover, true);
    world.Frame(kStep);
    EXPECT_EQ(Take(), (Journal{"Trigger: enter Mover", "Trigger: stay Mover"}));
  }
}

TEST_F(PhysicsSceneTest, CallbacksRunInsideEachStepAfterOnPhysicsStep) {
  Trigger("Trigger", {}, {2, 2, 2});
  // Moves 2 m per step: inside after the first step and the second, gone after the third.
  GameObject* mover = Box("Mover", {3.2f, 0, 0});
  auto* pusher = mover->AddComponent<Pusher>();
  pusher->journal = &journal;
  pusher->speed = 2;

  world.Frame(3 * kStep);
  EXPECT_EQ(Take(),
            (Journal{"step Mover", "Trigger: enter Mover", "Trigger: stay Mover", "step Mover",
                     "Trigger: stay Mover", "step Mover", "Trigger: exit Mover", "update Mover"}));
}

TEST_F(PhysicsSceneTest, DestroyingObjectsFromATriggerCallbackIsSafe) {
  // Two triggers around one mover; the first acts on entry, before its own recorder hears it.
  struct Case {
    std::string name;
    std::function<void(World& world, GameObject& self, Collider& other)> act;
    Journal firstStep;
    Journal secondStep;
  };
  const std::vector<Case> cases = {
      {"the other at once",
       [](World& w, GameObject&, Collider& other) { w.DestroyImmediate(other.Owner()); },
       {},
       {}},
      {"itself at once",
       [](World& w, GameObject& self, Collider&) { w.DestroyImmediate(&self); },
       {"Right: enter Mover", "Right: stay Mover"},
       {"Right: stay Mover"}},
      {"both at once",
       [](World& w, GameObject& self, Collider& other) {
         w.DestroyImmediate(other.Owner());
         w.DestroyImmediate(&self);
       },
       {},
       {}},
      // Deferred: everything of this step is still heard; the exit of a destroyed collider is
      // silent.
      {"the other later",
       [](World& w, GameObject&, Collider& other) { w.Destroy(other.Owner()); },
       {"Left: enter Mover", "Left: stay Mover", "Right: enter Mover", "Right: stay Mover"},
       {}},
      {"itself later",
       [](World& w, GameObject& self, Collider&) { w.Destroy(&self); },
       {"Left: enter Mover", "Left: stay Mover", "Right: enter Mover", "Right: stay Mover"},
       {"Right: stay Mover"}},
      // Leaving the scene mid-callback still reports the exit on the next step.
      {"the other deactivated",
       [](World&, GameObject&, Collider& other) { other.Owner()->SetActive(false); },
       {"Left: enter Mover", "Left: stay Mover", "Right: enter Mover", "Right: stay Mover"},
       {"Left: exit Mover", "Right: exit Mover"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world.Clear();
    GameObject* left = Box("Left", {-2, 0, 0}, {2, 2, 2});
    left->GetComponent<BoxCollider>()->isTrigger = true;
    auto* action = left->AddComponent<EnterAction>();
    action->action = [&, left](Collider& other) { c.act(world, *left, other); };
    Listen(left);
    Trigger("Right", {2, 0, 0}, {2, 2, 2});
    GameObject* mover = Box("Mover", {10, 0, 0}, {5, 1, 1});

    world.Frame(kStep);
    mover->SetPosition({});
    world.Frame(kStep);
    EXPECT_EQ(Take(), c.firstStep);
    world.Frame(kStep);
    EXPECT_EQ(Take(), c.secondStep);
  }
}

}  // namespace
}  // namespace kb
