/*
 * Checks the collision world on its own, with bodies made from bare shapes and poses instead of
 * game objects. The ray tests place bodies so that the hit distance can be worked out by hand,
 * then compare body, point and normal. The overlap tests change bodies, call Step and compare the
 * events of that step as a whole list, so a missing, extra or misplaced event fails. Changes made
 * between two steps show up as events only after the next Step, while ray and line casts see them
 * at once.
 */
#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

namespace kb {
namespace {

// Has each layer bit set, so a test that passes it never loses a hit to the layer filter.
constexpr std::uint32_t kAll = ~0u;
constexpr float kTol = 1e-3f;

BodyPose At(Vector3 p, Quaternion r = {}, Vector3 s = {1, 1, 1}) { return {p, r, s}; }

// The faces lie 0.5 from the centre, so a ray from the origin meets a box centred at z = 5 at
// distance 4.5. Many expected distances below rest on this.
BoxShape UnitBox() { return {{}, {1, 1, 1}}; }

void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, kTol);
  EXPECT_NEAR(actual.y, expected.y, kTol);
  EXPECT_NEAR(actual.z, expected.z, kTol);
}

using Kind = OverlapEvent::Kind;
using Ev = std::tuple<Kind, BodyId, BodyId>;

// Keeps the order of the events, which the tests compare too. User pointers and the removed flags
// are left out and need their own checks.
std::vector<Ev> Summary(const PhysicsWorld& world) {
  std::vector<Ev> out;
  for (const auto& e : world.Events()) out.emplace_back(e.kind, e.trigger, e.other);
  return out;
}

// ---- Ray casts ----------------------------------------------------------------------

TEST(PhysicsWorldRay, HitsNearestOfTwoWithPointNormalDistanceAndUser) {
  PhysicsWorld world;
  int farTag = 0, nearTag = 0;
  // The far box is added first, so a cast that returned the first body added would fail here.
  world.AddBody(UnitBox(), At({0, 0, 10}), 0, false, &farTag);
  BodyId nearBox = world.AddBody(UnitBox(), At({0, 0, 5}), 0, false, &nearTag);

  // Not normalised on purpose.
  auto hit = world.RayCast({0, 0, 0}, {0, 0, 3}, 100, kAll);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->body, nearBox);
  EXPECT_EQ(hit->user, &nearTag);
  // The direction has length 3, so a cast that measured in multiples of it would report 1.5
  // instead of 4.5.
  EXPECT_NEAR(hit->distance, 4.5f, kTol);
  ExpectNear(hit->point, {0, 0, 4.5f});
  ExpectNear(hit->normal, {0, 0, -1});

  // From the other side the far box is nearest.
  auto back = world.RayCast({0, 0, 20}, {0, 0, -1}, 100, kAll);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->user, &farTag);
  ExpectNear(back->normal, {0, 0, 1});
}

TEST(PhysicsWorldRay, ReachIsMaxDistance) {
  struct Case {
    float boxFront;
    float maxDistance;
    bool hits;
  };
  // The second and third rows miss by 0.1 and 0.01 m, and the last shows that an infinite reach is
  // accepted.
  for (Case c : {Case{3.5f, 3.6f, true}, Case{3.7f, 3.6f, false}, Case{3.5f, 3.49f, false},
                 Case{3.5f, std::numeric_limits<float>::infinity(), true}}) {
    PhysicsWorld world;
    // The centre sits half a box behind the front face, so boxFront is the distance the ray should
    // travel.
    world.AddBody(UnitBox(), At({0, 1, c.boxFront + 0.5f}), 0, false, nullptr);
    auto hit = world.RayCast({0, 1, 0}, {0, 0, 1}, c.maxDistance, kAll);
    EXPECT_EQ(hit.has_value(), c.hits) << "front " << c.boxFront << " reach " << c.maxDistance;
    if (hit) {
      EXPECT_NEAR(hit->distance, c.boxFront, kTol);
    }
  }
}

TEST(PhysicsWorldRay, FiltersSkipTheNearerBox) {
  // A near box that the filter must skip, and a far box on layer 3 that it must find.
  struct Case {
    std::string name;
    int nearLayer;
    bool nearTrigger;
    bool nearEnabled;
    std::uint32_t mask;
    bool hitTriggers;
  };
  // In each row just one setting rules the near box out and the others would let it through, so a
  // failure points at a single filter.
  const std::vector<Case> cases = {
      {"excluded layer", 5, false, true, 1u << 3, true},
      {"disabled", 3, false, false, kAll, true},
      {"trigger ignored", 3, true, true, kAll, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsWorld world;
    BodyId nearBox = world.AddBody(UnitBox(), At({0, 0, 2}), c.nearLayer, c.nearTrigger, nullptr);
    BodyId farBox = world.AddBody(UnitBox(), At({0, 0, 6}), 3, false, nullptr);
    world.SetEnabled(nearBox, c.nearEnabled);
    auto hit = world.RayCast({}, {0, 0, 1}, 100, c.mask, c.hitTriggers);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, farBox);
  }
}

TEST(PhysicsWorldRay, TriggersAndReenabledBodiesAreHitByDefault) {
  PhysicsWorld world;
  BodyId trigger = world.AddBody(UnitBox(), At({0, 0, 2}), 0, true, nullptr);
  // Leaves out the hitTriggers argument, so this also pins its default: triggers are hit unless
  // the caller says otherwise.
  auto hit = world.RayCast({}, {0, 0, 1}, 10, kAll);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->body, trigger);

  world.SetEnabled(trigger, false);
  EXPECT_FALSE(world.RayCast({}, {0, 0, 1}, 10, kAll));
  // The id stays valid while the body is disabled, and enabling it brings it back with its pose
  // and shape unchanged.
  world.SetEnabled(trigger, true);
  EXPECT_TRUE(world.RayCast({}, {0, 0, 1}, 10, kAll));

  // Layer changes apply to the next query.
  world.SetLayer(trigger, 7);
  EXPECT_FALSE(world.RayCast({}, {0, 0, 1}, 10, 1u));
  EXPECT_TRUE(world.RayCast({}, {0, 0, 1}, 10, 1u << 7));
}

TEST(PhysicsWorldRay, RotatedScaledBoxWithCentreOffset) {
  PhysicsWorld world;
  // Local box 1 x 1 x 2 centred at local +X 1. Scale 2 makes it 2 x 2 x 4 centred at local
  // +X 2; a 90 degree yaw turns local +X to world -Z and the long axis onto world X.
  BoxShape box{{1, 0, 0}, {1, 1, 2}};
  // In world space the box is centred at z = -2 and spans z from -3 to -1 and x from -2 to 2. The
  // casts below expect its faces at z = -3 and x = -2.
  world.AddBody(box, At({0, 0, 0}, Quaternion::Euler(0, 90, 0), {2, 2, 2}), 0, false, nullptr);

  auto fromBehind = world.RayCast({0, 0, -10}, {0, 0, 1}, 100, kAll);
  ASSERT_TRUE(fromBehind);
  ExpectNear(fromBehind->point, {0, 0, -3});
  ExpectNear(fromBehind->normal, {0, 0, -1});

  auto fromSide = world.RayCast({-10, 0, -2}, {1, 0, 0}, 100, kAll);
  ASSERT_TRUE(fromSide);
  ExpectNear(fromSide->point, {-2, 0, -2});

  // Nothing on the +Z side: the offset was rotated, not left in place.
  EXPECT_FALSE(world.RayCast({0, 0, 10}, {0, 0, -1}, 9.5f, kAll));
}

TEST(PhysicsWorldRay, SetPoseMovesTheBodyAndRescalesIt) {
  PhysicsWorld world;
  BodyId id = world.AddBody(UnitBox(), At({0, 0, 5}), 0, false, nullptr);
  // The box now spans x from 2.5 to 3.5, so a ray along x = 0 can only hit it if the old pose is
  // still in use somewhere.
  world.SetPose(id, At({3, 0, 5}));
  EXPECT_FALSE(world.RayCast({}, {0, 0, 1}, 100, kAll));
  auto hit = world.RayCast({3, 0, 0}, {0, 0, 1}, 100, kAll);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 4.5f, kTol);

  // Scale 3 along Z gives a half depth of 1.5, which brings the front face from z = 4.5 to 3.5.
  world.SetPose(id, At({3, 0, 5}, {}, {1, 1, 3}));
  hit = world.RayCast({3, 0, 0}, {0, 0, 1}, 100, kAll);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 3.5f, kTol);

  // Moving a disabled body still takes effect once it is enabled again.
  world.SetEnabled(id, false);
  // The pose is set while the body is out of the queries. If it were dropped or put off for good,
  // the cast along x = 0 would find nothing.
  world.SetPose(id, At({0, 0, 5}, {}, {1, 1, 3}));
  world.SetEnabled(id, true);
  hit = world.RayCast({}, {0, 0, 1}, 100, kAll);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 3.5f, kTol);
}

TEST(PhysicsWorldRay, SphereAndCapsuleShapesAndScaleRules) {
  struct Case {
    std::string name;
    Shape shape;
    Vector3 scale;
    Vector3 origin;
    Vector3 direction;
    float expectedDistance;
  };
  // A capsule's height includes its caps, and its last field picks the axis: 0 for X, 1 for Y, 2
  // for Z. Height 3 puts the tip at 1.5, so a ray from 10 travels 8.5. A height below the diameter
  // leaves a sphere, hence 10 - 0.5 = 9.5. In the last row the scale moves the centre to y = 2 and
  // makes the radius 1, so the top is at 3 and the distance 7.
  const std::vector<Case> cases = {
      {"sphere", SphereShape{{}, 0.5f}, {1, 1, 1}, {0, 0, -5}, {0, 0, 1}, 4.5f},
      {"sphere takes largest scale", SphereShape{{}, 0.5f}, {1, 3, 1}, {0, 0, -5}, {0, 0, 1}, 3.5f},
      {"capsule y tip", CapsuleShape{{}, 0.5f, 3.0f, 1}, {1, 1, 1}, {0, 10, 0}, {0, -1, 0}, 8.5f},
      {"capsule y side", CapsuleShape{{}, 0.5f, 3.0f, 1}, {1, 1, 1}, {-5, 1, 0}, {1, 0, 0}, 4.5f},
      {"capsule x tip", CapsuleShape{{}, 0.5f, 3.0f, 0}, {1, 1, 1}, {-10, 0, 0}, {1, 0, 0}, 8.5f},
      {"capsule z tip", CapsuleShape{{}, 0.5f, 3.0f, 2}, {1, 1, 1}, {0, 0, 10}, {0, 0, -1}, 8.5f},
      {"short capsule is a sphere", CapsuleShape{{}, 0.5f, 0.4f, 1}, {1, 1, 1}, {0, 10, 0},
       {0, -1, 0}, 9.5f},
      // Height scales by its own axis (6), radius by the larger other axis (2).
      {"capsule scaled", CapsuleShape{{}, 0.5f, 3.0f, 1}, {2, 2, 1}, {0, 20, 0}, {0, -1, 0}, 17.0f},
      {"capsule scaled side", CapsuleShape{{}, 0.5f, 3.0f, 1}, {2, 2, 1}, {0, 0, -10}, {0, 0, 1}, 9.0f},
      {"sphere centre offset scaled", SphereShape{{0, 1, 0}, 0.5f}, {1, 2, 1}, {0, 10, 0},
       {0, -1, 0}, 7.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsWorld world;
    world.AddBody(c.shape, At({}, {}, c.scale), 0, false, nullptr);
    auto hit = world.RayCast(c.origin, c.direction, 100, kAll);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, c.expectedDistance, 2e-3f);
  }
}

TEST(PhysicsWorldRay, SetShapeReplacesTheShape) {
  PhysicsWorld world;
  BodyId id = world.AddBody(UnitBox(), At({0, 0, 5}), 0, false, nullptr);
  // The shape's centre is relative to the body: the sphere sits at z = 5 - 1 = 4 and its radius of
  // 1 puts the front at 3. The old box would give 4.5.
  world.SetShape(id, SphereShape{{0, 0, -1}, 1.0f});
  auto hit = world.RayCast({}, {0, 0, 1}, 100, kAll);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 3.0f, 2e-3f);
}

TEST(PhysicsWorldRay, DegenerateQueriesHitNothing) {
  PhysicsWorld world;
  // The box lies straight ahead at distance 1.5, so the ray casts along +Z below fail because of
  // their arguments and not for want of a target.
  world.AddBody(UnitBox(), At({0, 0, 2}), 0, false, nullptr);
  // NaN compares false with everything, so a test such as length <= 0 does not catch it. It needs
  // a check that fails for NaN as well.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_FALSE(world.RayCast({}, {0, 0, 0}, 10, kAll));
  EXPECT_FALSE(world.RayCast({}, {0, 0, nan}, 10, kAll));
  EXPECT_FALSE(world.RayCast({nan, 0, 0}, {0, 0, 1}, 10, kAll));
  EXPECT_FALSE(world.RayCast({}, {0, 0, 1}, 0, kAll));
  EXPECT_FALSE(world.RayCast({}, {0, 0, 1}, -5, kAll));
  // An empty mask matches no layer, not even layer 0.
  EXPECT_FALSE(world.RayCast({}, {0, 0, 1}, 10, 0));
  // Equal end points leave no direction to cast along, the same situation as the zero direction
  // above.
  EXPECT_FALSE(world.LineCast({1, 1, 1}, {1, 1, 1}, kAll));
}

TEST(PhysicsWorldRay, RayStartingInsideABoxDoesNotHitIt) {
  PhysicsWorld world;
  // The ray starts at this box's centre. Neither a hit at distance 0 nor one on the way out
  // through its far face may be reported.
  world.AddBody(UnitBox(), At({}), 0, false, nullptr);
  BodyId beyond = world.AddBody(UnitBox(), At({0, 0, 5}), 0, false, nullptr);
  auto hit = world.RayCast({}, {0, 0, 1}, 100, kAll);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->body, beyond);
}

// Slanted rays are where an iterative cast stops short of the surface or counts a close
// pass as a hit; parts are placed at hit points, so millimetres matter.
TEST(PhysicsWorldRay, SlantedRaysHitTheExactSurfacePoint) {
  const Quaternion turn = Quaternion::Euler(10, 30, -20);
  struct Case {
    std::string name;
    Shape shape;
    Quaternion rotation;
    Vector3 point;     // on the surface, in the body's space
    Vector3 normal;    // there, in the body's space
    Vector3 incoming;  // ray direction, in the body's space
  };
  // Each point must lie exactly on its surface. For the capsule side, (-0.4, 0.3) in X and Z has
  // length 0.5, the radius, and y = 0.8 is within the straight part, which ends at 1. For the cap,
  // (0.3, 0.4) from the cap's centre at y = 1 also has length 0.5, and dividing by the radius
  // gives the normal (0.6, 0.8, 0).
  const std::vector<Case> cases = {
      {"box face", UnitBox(), {}, {-0.5f, 0.2f, 0.1f}, {-1, 0, 0}, {1, -0.3f, 0.4f}},
      {"turned box face", UnitBox(), turn, {-0.5f, 0.2f, 0.1f}, {-1, 0, 0}, {1, -0.3f, 0.4f}},
      {"turned box top, grazing", UnitBox(), turn, {0.3f, 0.5f, -0.4f}, {0, 1, 0},
       {1, -0.15f, 0.2f}},
      {"sphere", SphereShape{{}, 0.5f}, {}, Vector3{-1, 1, 1}.Normalized() * 0.5f,
       Vector3{-1, 1, 1}.Normalized(), {1, -0.2f, 0.1f}},
      {"capsule side", CapsuleShape{{}, 0.5f, 3.0f, 1}, turn, {-0.4f, 0.8f, 0.3f},
       {-0.8f, 0, 0.6f}, {1, 0.5f, -0.2f}},
      {"capsule cap", CapsuleShape{{}, 0.5f, 3.0f, 1}, turn, {0.3f, 1.4f, 0}, {0.6f, 0.8f, 0},
       {-0.2f, -1, 0.3f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsWorld world;
    // Away from the origin, so that mixing up body space and world space changes the result.
    const Vector3 position{1, 2, 3};
    world.AddBody(c.shape, At(position, c.rotation), 0, false, nullptr);
    const Vector3 point = position + c.rotation * c.point;
    const Vector3 direction = c.rotation * c.incoming.Normalized();
    // Backing off 2.5 from the surface point along the ray makes 2.5 the right distance for every
    // row, whatever the shape or turn.
    auto hit = world.RayCast(point - direction * 2.5f, direction, 100, kAll);
    ASSERT_TRUE(hit);
    // Ten times tighter than kTol, since the distance decides where along the ray the hit point
    // falls.
    EXPECT_NEAR(hit->distance, 2.5f, 1e-4f);
    ExpectNear(hit->point, point);
    ExpectNear(hit->normal, c.rotation * c.normal);
  }
}

// Rays that cross a shape's bounds but pass it by 2 mm.
TEST(PhysicsWorldRay, CloseMissesMiss) {
  const Quaternion yaw = Quaternion::Euler(0, 45, 0);
  const Vector3 diagonal = Vector3{1, 1, 0}.Normalized();
  const Vector3 tangent = Vector3{1, -1, 0}.Normalized();
  struct Case {
    std::string name;
    Shape shape;
    Quaternion rotation;
    Vector3 passes;  // the ray's closest point to the shape
    Vector3 direction;
  };
  // Half sizes and radii are 0.5, so 0.502 is a 2 mm gap. At the box edge the point is off by
  // 0.0014 in both X and Z, and 0.0014 times the square root of 2 is again about 2 mm. For the
  // sphere and the cap the direction is at right angles to the diagonal, which makes the given
  // point the closest one.
  const std::vector<Case> cases = {
      {"turned box face", UnitBox(), yaw, yaw * Vector3{0.502f, 0, 0}, yaw * Vector3{0, 0.2f, 1}},
      {"turned box edge", UnitBox(), yaw, yaw * Vector3{0.5014f, 0, 0.5014f},
       yaw * Vector3{1, 0, -1}},
      {"sphere", SphereShape{{}, 0.5f}, {}, diagonal * 0.502f, tangent},
      {"capsule cap", CapsuleShape{{}, 0.5f, 3.0f, 1}, {}, Vector3{0, 1, 0} + diagonal * 0.502f,
       tangent},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsWorld world;
    world.AddBody(c.shape, At({}, c.rotation), 0, false, nullptr);
    const Vector3 direction = c.direction.Normalized();
    // Starts 3 m before the closest point, so the ray really runs past the shape instead of
    // starting beyond it.
    EXPECT_FALSE(world.RayCast(c.passes - direction * 3, direction, 100, kAll));
  }
}

TEST(PhysicsWorldRay, LineCastStopsAtTheSegmentEnd) {
  PhysicsWorld world;
  BodyId a = world.AddBody(UnitBox(), At({2, 0, 0}), 0, false, nullptr);
  // This box begins at x = 5.5, beyond the first segment's end at 4. Only the reverse cast reaches
  // it, through its far face at 6.5, which gives 10 - 6.5 = 3.5.
  world.AddBody(UnitBox(), At({6, 0, 0}), 0, false, nullptr);

  auto hit = world.LineCast({0, 0, 0}, {4, 0, 0}, kAll);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->body, a);
  EXPECT_NEAR(hit->distance, 1.5f, kTol);
  ExpectNear(hit->point, {1.5f, 0, 0});
  ExpectNear(hit->normal, {-1, 0, 0});

  // Ends 0.1 m short of the first box's face at x = 1.5.
  EXPECT_FALSE(world.LineCast({0, 0, 0}, {1.4f, 0, 0}, kAll));
  // The segment runs backwards from its far end: the second box is the first hit.
  auto reverse = world.LineCast({10, 0, 0}, {0, 0, 0}, kAll);
  ASSERT_TRUE(reverse);
  EXPECT_NEAR(reverse->distance, 3.5f, kTol);
}

// ---- Bodies -------------------------------------------------------------------------

TEST(PhysicsWorldBodies, IdsAreUniqueNeverReusedAndUnknownIdsAreIgnored) {
  PhysicsWorld world;
  int tag = 0;
  BodyId a = world.AddBody(UnitBox(), At({}), 0, false, &tag);
  BodyId b = world.AddBody(UnitBox(), At({}), 0, false, nullptr);
  // Id 0 is never given to a body, so callers can use it to mean none.
  EXPECT_NE(a, 0u);
  EXPECT_NE(a, b);
  EXPECT_EQ(world.User(a), &tag);
  EXPECT_EQ(world.BodyCount(), 2u);

  world.RemoveBody(a);
  EXPECT_FALSE(world.Contains(a));
  EXPECT_EQ(world.User(a), nullptr);
  EXPECT_EQ(world.BodyCount(), 1u);
  BodyId c = world.AddBody(UnitBox(), At({}), 0, false, nullptr);
  // If an id came back into use, a caller still holding the old one would change or remove
  // somebody else's body.
  EXPECT_NE(c, a);

  // Covers the three ways an id can be unknown: the reserved zero, one whose body was removed, and
  // one never handed out. The calls must leave the other two bodies in place.
  for (BodyId unknown : {BodyId{0}, a, BodyId{9999}}) {
    world.RemoveBody(unknown);
    world.SetPose(unknown, At({1, 2, 3}));
    world.SetShape(unknown, SphereShape{});
    world.SetLayer(unknown, 3);
    world.SetTrigger(unknown, true);
    world.SetEnabled(unknown, false);
  }
  EXPECT_EQ(world.BodyCount(), 2u);
}

// ---- Overlaps -----------------------------------------------------------------------

class PhysicsWorldOverlap : public ::testing::Test {
 protected:
  PhysicsWorld world;
  // Only the addresses of the tags matter: an event must hand back the same pointers that AddBody
  // was given.
  int triggerTag = 0;
  int otherTag = 0;
};

TEST_F(PhysicsWorldOverlap, EnterStayExitAsABoxMovesThrough) {
  BodyId trigger = world.AddBody(BoxShape{{}, {2, 2, 2}}, At({}), 0, true, &triggerTag);
  // The box is on layer 4 and the trigger on layer 0, so differing layers do not hold back overlap
  // events.
  BodyId box = world.AddBody(UnitBox(), At({5, 0, 0}), 4, false, &otherTag);

  world.Step();
  EXPECT_TRUE(world.Events().empty());

  // The box now spans x from 0.7 to 1.7 and reaches 0.3 m into the trigger, whose face is at x =
  // 1.
  world.SetPose(box, At({1.2f, 0, 0}));
  world.Step();
  // The step that starts an overlap reports Stay as well as Enter, in that order.
  ASSERT_EQ(Summary(world), (std::vector<Ev>{{Kind::Enter, trigger, box}, {Kind::Stay, trigger, box}}));
  EXPECT_EQ(world.Events()[0].triggerUser, &triggerTag);
  EXPECT_EQ(world.Events()[0].otherUser, &otherTag);

  world.SetPose(box, At({0, 0.3f, 0}));
  world.Step();
  EXPECT_EQ(Summary(world), (std::vector<Ev>{{Kind::Stay, trigger, box}}));
  // Nothing has moved since the last step, yet the Stay must be reported again. An implementation
  // that skips unmoved pairs still has to remember that they overlap.
  world.Step();
  EXPECT_EQ(Summary(world), (std::vector<Ev>{{Kind::Stay, trigger, box}}));

  world.SetPose(box, At({-3, 0, 0}));
  world.Step();
  ASSERT_EQ(Summary(world), (std::vector<Ev>{{Kind::Exit, trigger, box}}));
  EXPECT_FALSE(world.Events()[0].triggerRemoved);
  EXPECT_FALSE(world.Events()[0].otherRemoved);
  EXPECT_EQ(world.Events()[0].otherUser, &otherTag);

  // An Exit is reported once, and the step after it starts from an empty list.
  world.Step();
  EXPECT_TRUE(world.Events().empty());

  // Back in again: a fresh Enter.
  world.SetPose(box, At({0, 0, 0}));
  world.Step();
  EXPECT_EQ(Summary(world), (std::vector<Ev>{{Kind::Enter, trigger, box}, {Kind::Stay, trigger, box}}));
}

TEST_F(PhysicsWorldOverlap, SolidsNeverReportAndTwoTriggersReportPerSide) {
  BodyId a = world.AddBody(UnitBox(), At({}), 0, true, &triggerTag);
  BodyId b = world.AddBody(UnitBox(), At({0.5f, 0, 0}), 0, true, &otherTag);
  // These two solids overlap by half a metre and must stay out of every list below.
  world.AddBody(UnitBox(), At({20, 0, 0}), 0, false, nullptr);
  world.AddBody(UnitBox(), At({20.5f, 0, 0}), 0, false, nullptr);

  world.Step();
  // One overlapping pair of triggers gives two independent overlaps, one seen from each side, and
  // the user pointers swap along with the ids.
  ASSERT_EQ(Summary(world), (std::vector<Ev>{{Kind::Enter, a, b}, {Kind::Stay, a, b},
                                             {Kind::Enter, b, a}, {Kind::Stay, b, a}}));
  EXPECT_EQ(world.Events()[0].triggerUser, &triggerTag);
  EXPECT_EQ(world.Events()[2].triggerUser, &otherTag);
  EXPECT_EQ(world.Events()[2].otherUser, &triggerTag);

  // One side stops being a trigger: only its side exits.
  world.SetTrigger(a, false);
  world.Step();
  // The bodies still touch, so b goes on reporting a as an ordinary solid. Each side keeps its own
  // state, and turning a back into a trigger gives it a fresh Enter while b only stays.
  EXPECT_EQ(Summary(world), (std::vector<Ev>{{Kind::Exit, a, b}, {Kind::Stay, b, a}}));
  world.SetTrigger(a, true);
  world.Step();
  EXPECT_EQ(Summary(world), (std::vector<Ev>{{Kind::Enter, a, b}, {Kind::Stay, a, b},
                                             {Kind::Stay, b, a}}));
}

TEST_F(PhysicsWorldOverlap, RemovalAndDisableProduceExit) {
  BodyId trigger = world.AddBody(BoxShape{{}, {4, 4, 4}}, At({}), 0, true, &triggerTag);
  BodyId removed = world.AddBody(UnitBox(), At({1, 0, 0}), 0, false, &otherTag);
  BodyId disabled = world.AddBody(UnitBox(), At({-1, 0, 0}), 0, false, nullptr);
  world.Step();
  // An Enter and a Stay for each of the two boxes.
  ASSERT_EQ(world.Events().size(), 4u);

  world.RemoveBody(removed);
  world.SetEnabled(disabled, false);
  world.Step();
  ASSERT_EQ(Summary(world), (std::vector<Ev>{{Kind::Exit, trigger, removed},
                                             {Kind::Exit, trigger, disabled}}));
  const OverlapEvent& gone = world.Events()[0];
  // The body no longer exists at this point, so its user pointer must have been kept for the Exit.
  // The removed flag tells the receiver that the body behind it is gone.
  EXPECT_EQ(gone.otherUser, &otherTag);
  EXPECT_TRUE(gone.otherRemoved);
  EXPECT_FALSE(gone.triggerRemoved);
  // A disabled body has left the overlaps but still exists, so it is not marked as removed.
  EXPECT_FALSE(world.Events()[1].otherRemoved);

  world.Step();
  EXPECT_TRUE(world.Events().empty());

  world.SetEnabled(disabled, true);
  world.Step();
  EXPECT_EQ(Summary(world), (std::vector<Ev>{{Kind::Enter, trigger, disabled},
                                             {Kind::Stay, trigger, disabled}}));

  // Removing the trigger itself.
  world.RemoveBody(trigger);
  world.Step();
  // Only the box that was still inside gets an Exit. The one removed earlier already had its own
  // and must not appear again.
  ASSERT_EQ(Summary(world), (std::vector<Ev>{{Kind::Exit, trigger, disabled}}));
  EXPECT_TRUE(world.Events()[0].triggerRemoved);
  EXPECT_EQ(world.Events()[0].triggerUser, &triggerTag);
}

// How far a rotated unit cube reaches along -X from its centre.
float ReachAlongMinusX(Quaternion rotation) {
  // The furthest point of a box is a corner, so trying all eight is enough. Corners come in
  // opposite pairs, so the largest value is never negative and starting from 0 is correct. For a
  // turn of 45 degrees about Y the result is about 0.707.
  float reach = 0;
  for (float x : {-0.5f, 0.5f})
    for (float y : {-0.5f, 0.5f})
      for (float z : {-0.5f, 0.5f}) reach = std::max(reach, -(rotation * Vector3{x, y, z}).x);
  return reach;
}

TEST_F(PhysicsWorldOverlap, OneMillimetreDecidesOverlap) {
  // A unit trigger at the origin against a shape placed on +X so that its nearest point is
  // `gap` beyond the trigger's face (negative = overlap).
  struct Case {
    std::string name;
    Shape shape;
    Quaternion rotation;
    float reach;  // from the shape's origin to its nearest point along -X
  };
  const Quaternion edge = Quaternion::Euler(0, 45, 0);
  const Quaternion corner = Quaternion::Euler(30, 45, 20);
  // The reach of the upright shapes is half their length along X: 0.001 for the thin box and 1.0
  // for the capsule, which lies along X with height 2. The turned boxes have theirs computed from
  // their corners.
  const std::vector<Case> cases = {
      {"box", UnitBox(), {}, 0.5f},
      {"thin box", BoxShape{{}, {0.002f, 1, 1}}, {}, 0.001f},
      {"sphere", SphereShape{{}, 0.25f}, {}, 0.25f},
      {"capsule", CapsuleShape{{}, 0.25f, 2.0f, 0}, {}, 1.0f},
      {"rotated box edge", UnitBox(), edge, ReachAlongMinusX(edge)},
      {"rotated box corner", UnitBox(), corner, ReachAlongMinusX(corner)},
  };
  for (const Case& c : cases) {
    // Both signs are tried on each shape, so neither a test that is too generous nor one that is
    // too strict can pass.
    for (float gap : {-0.001f, 0.001f}) {
      SCOPED_TRACE(c.name + " gap " + std::to_string(gap));
      PhysicsWorld w;
      BodyId trigger = w.AddBody(UnitBox(), At({}), 0, true, nullptr);
      // The 0.5 is the trigger's own half width. For the sphere with gap -0.001 the centre is at
      // 0.749 and the nearest point at 0.499, 1 mm inside the trigger's face.
      BodyId other =
          w.AddBody(c.shape, At({0.5f + c.reach + gap, 0, 0}, c.rotation), 0, false, nullptr);
      w.Step();
      std::vector<Ev> expected;
      // For a positive gap the expected list stays empty.
      if (gap < 0) expected = {{Kind::Enter, trigger, other}, {Kind::Stay, trigger, other}};
      EXPECT_EQ(Summary(w), expected);
    }
  }
}

TEST_F(PhysicsWorldOverlap, RotatedBoxesWhoseBoundsOverlapButShapesDoNot) {
  // Two cubes turned 45 degrees about Y, placed diagonally: their bounding boxes overlap
  // by a wide margin, but their nearest faces are 0.1 m apart.
  Quaternion yaw = Quaternion::Euler(0, 45, 0);
  const float faceGap = 0.1f;
  // Each cube reaches 0.5 along the shared face normal, so the faces touch at a centre distance of
  // 1.0. At 1.1 the centres are about 0.778 apart on X and on Z, while bounds reaching 0.707 each
  // way would part only at 1.414.
  const float centreDistance = 1.0f + faceGap;  // along the face normal (1, 0, 1) / sqrt 2
  Vector3 offset = Vector3{1, 0, 1}.Normalized() * centreDistance;
  BodyId trigger = world.AddBody(UnitBox(), At({}, yaw), 0, true, nullptr);
  BodyId other = world.AddBody(UnitBox(), At(offset, yaw), 0, false, nullptr);
  world.Step();
  EXPECT_TRUE(world.Events().empty());

  // Closing the gap to an overlap proves the pair is being tested at all.
  world.SetPose(other, At(Vector3{1, 0, 1}.Normalized() * 0.95f, yaw));
  world.Step();
  EXPECT_EQ(Summary(world), (std::vector<Ev>{{Kind::Enter, trigger, other}, {Kind::Stay, trigger, other}}));
}

TEST_F(PhysicsWorldOverlap, EventsAreSortedByTriggerThenOther) {
  // Added in an order that differs from the sort order of the resulting pairs.
  BodyId t1 = world.AddBody(BoxShape{{}, {4, 4, 4}}, At({}), 0, true, nullptr);
  BodyId s1 = world.AddBody(UnitBox(), At({1, 0, 0}), 0, false, nullptr);
  BodyId t2 = world.AddBody(BoxShape{{}, {4, 4, 4}}, At({3, 0, 0}), 0, true, nullptr);
  BodyId s2 = world.AddBody(UnitBox(), At({-1, 0, 0}), 0, false, nullptr);
  world.Step();
  // Move s1 out of t1 only; s2 stays in t1.
  world.SetPose(s1, At({4, 0, 0}));
  world.Step();
  // The Exit takes its place by ids among the Stays instead of being grouped with other exits. The
  // pair t2 and s1 is a Stay because s1 was already inside t2 before the move. The expected order
  // also relies on later bodies getting larger ids.
  EXPECT_EQ(Summary(world), (std::vector<Ev>{{Kind::Exit, t1, s1},
                                             {Kind::Stay, t1, t2},
                                             {Kind::Stay, t1, s2},
                                             {Kind::Stay, t2, t1},
                                             {Kind::Stay, t2, s1}}))
      << "t1=" << t1 << " s1=" << s1 << " t2=" << t2 << " s2=" << s2;
}

TEST_F(PhysicsWorldOverlap, ShapeAndScaleChangesApplyToOverlaps) {
  BodyId trigger = world.AddBody(UnitBox(), At({}), 0, true, nullptr);
  BodyId other = world.AddBody(UnitBox(), At({1.5f, 0, 0}), 0, false, nullptr);
  world.Step();
  EXPECT_TRUE(world.Events().empty());

  // The box spans x from 1.0 to 2.0 at scale 1, clear of the trigger's face at 0.5. Scale 2.2
  // gives a half width of 1.1 and brings its near face to 0.4.
  world.SetPose(other, At({1.5f, 0, 0}, {}, {2.2f, 1, 1}));
  world.Step();
  EXPECT_EQ(Summary(world), (std::vector<Ev>{{Kind::Enter, trigger, other}, {Kind::Stay, trigger, other}}));

  world.SetShape(other, SphereShape{{}, 0.5f});  // largest scale 2.2 gives radius 1.1
  world.Step();
  // The sphere's nearest point is also at 1.5 - 1.1 = 0.4, so the overlap carries on. Replacing a
  // shape must not end it and start it again.
  EXPECT_EQ(Summary(world), (std::vector<Ev>{{Kind::Stay, trigger, other}}));

  // The scale falls back to 1 by default, so the radius is 0.5 again and the nearest point returns
  // to x = 1.0, outside the trigger.
  world.SetPose(other, At({1.5f, 0, 0}));
  world.Step();
  EXPECT_EQ(Summary(world), (std::vector<Ev>{{Kind::Exit, trigger, other}}));
}

}  // namespace
}  // namespace kb
