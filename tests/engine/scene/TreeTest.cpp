/*
 * Checks the object tree itself: child order and lookup, re-parenting, placement, activity and
 * refused parents. The tests build a few objects without components in the fixture's world, change
 * the tree, and read it back through pointers, indices and paths. Placements are compared with a
 * tolerance, because they pass through rotation and scale arithmetic in floats.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/log/Log.h"
#include "engine/scene/World.h"

namespace kb {
namespace {

constexpr float kTol = 1e-4f;

void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, kTol);
  EXPECT_NEAR(actual.y, expected.y, kTol);
  EXPECT_NEAR(actual.z, expected.z, kTol);
}

// Compares the angle between the two rotations and not their components, so small rounding
// differences do not matter.
void ExpectSameRotation(Quaternion actual, Quaternion expected) {
  EXPECT_LT(Angle(actual, expected), 0.05f);
}

class Tree : public ::testing::Test {
 protected:
  void SetUp() override { Log::Clear(); }
  World world;
};

TEST_F(Tree, ChildrenGoLastAndAreFoundByIndexNameAndPath) {
  GameObject* rack = world.CreateObject("Rack");
  GameObject* a = world.CreateObject("Slot", rack);
  GameObject* b = world.CreateObject("Slot", rack);
  // The slash is part of this name. FindChild compares whole names and still finds it, while
  // FindPath splits at slashes.
  GameObject* odd = world.CreateObject("a/b", rack);
  GameObject* deep = world.CreateObject("Fan", b);

  EXPECT_EQ(rack->ChildCount(), 3u);
  EXPECT_EQ(rack->Child(0), a);
  EXPECT_EQ(rack->Child(1), b);
  // One past the last index gives null and not an error.
  EXPECT_EQ(rack->Child(3), nullptr);
  EXPECT_EQ(b->SiblingIndex(), 1);
  EXPECT_EQ(rack->FindChild("Slot"), a);  // the first of equal names
  EXPECT_EQ(rack->FindChild("a/b"), odd);
  EXPECT_EQ(rack->FindChild("Fan"), nullptr);  // not a direct child
  EXPECT_EQ(a->Parent(), rack);
  EXPECT_EQ(rack->Parent(), nullptr);

  // So far only the second Slot holds a Fan; with one in each, the lookup shows which branch a
  // path takes.
  world.CreateObject("Fan", a);
  EXPECT_EQ(rack->FindPath("Slot/Fan"), a->Child(0));  // follows the first "Slot" only
  EXPECT_EQ(world.Find("Rack/Slot/Fan"), a->Child(0));
  EXPECT_EQ(world.Find("Rack/Nothing"), nullptr);
  EXPECT_EQ(world.Find("Rack/Slot/Fan/Blade"), nullptr);
  // This Fan sits under the second Slot but has the same path as the other one, so a path does not
  // always lead back to its object.
  EXPECT_EQ(deep->Path(), "Rack/Slot/Fan");
  EXPECT_TRUE(deep->IsChildOf(rack));
  EXPECT_FALSE(rack->IsChildOf(deep));

  // Re-parenting, even to the same parent, puts the object last.
  a->SetParent(rack);
  // The order was a, b, odd and is now b, odd, a, so the objects behind a move up by one.
  EXPECT_EQ(rack->Child(2), a);
  EXPECT_EQ(a->SiblingIndex(), 2);
  EXPECT_EQ(b->SiblingIndex(), 0);
  b->SetAsLastSibling();
  EXPECT_EQ(b->SiblingIndex(), 2);
}

TEST_F(Tree, TopObjectsAreRootsInOrder) {
  GameObject* first = world.CreateObject("First");
  GameObject* second = world.CreateObject("Second");
  GameObject* child = world.CreateObject("Child", first);
  EXPECT_EQ(world.Roots(), (std::vector<GameObject*>{first, second}));
  EXPECT_EQ(second->SiblingIndex(), 1);

  // Moving to the top appends the object to the roots, behind those already there.
  child->SetParent(nullptr);
  EXPECT_EQ(world.Roots(), (std::vector<GameObject*>{first, second, child}));
  EXPECT_EQ(child->Parent(), nullptr);
  EXPECT_EQ(child->Path(), "Child");
}

TEST_F(Tree, SetParentKeepsWorldPlacementOrLocalValues) {
  GameObject* from = world.CreateObject("From");
  from->SetLocalPosition({1, 2, 3});
  from->SetLocalEulerAngles({0, 90, 0});
  from->SetLocalScale({2, 2, 2});
  GameObject* to = world.CreateObject("To");
  to->SetLocalPosition({-4, 0, 1});
  to->SetLocalEulerAngles({30, 0, 0});
  to->SetLocalScale({0.5f, 0.5f, 0.5f});

  GameObject* kept = world.CreateObject("Kept", from);
  kept->SetLocalPosition({0, 0, 1});
  kept->SetLocalEulerAngles({0, 0, 45});
  const Vector3 worldPosition = kept->Position();
  const Quaternion worldRotation = kept->Rotation();
  // The local {0, 0, 1} is scaled to {0, 0, 2}, turned by the yaw of 90 to {2, 0, 0}, and moved by
  // {1, 2, 3}.
  ExpectNear(worldPosition, {3, 2, 3});
  ExpectNear(kept->LossyScale(), {2, 2, 2});

  kept->SetParent(to, true);
  ExpectNear(kept->Position(), worldPosition);
  ExpectSameRotation(kept->Rotation(), worldRotation);
  ExpectNear(kept->LossyScale(), {2, 2, 2});
  // To keep a world scale of 2 under a parent scaled by 0.5, the local scale has to become 4.
  ExpectNear(kept->LocalScale(), {4, 4, 4});

  GameObject* local = world.CreateObject("Local", from);
  local->SetLocalPosition({0, 0, 1});
  local->SetLocalEulerAngles({0, 0, 45});
  local->SetParent(to, false);
  // Without keeping the world placement the local values stay as they were, and the object moves
  // along with its new parent.
  ExpectNear(local->LocalPosition(), {0, 0, 1});
  ExpectSameRotation(local->LocalRotation(), Quaternion::Euler(0, 0, 45));
  ExpectNear(local->LocalScale(), {1, 1, 1});
  ExpectNear(local->Position(), to->TransformPoint({0, 0, 1}));

  // Back to the top with the world placement kept.
  kept->SetParent(nullptr, true);
  // At the top there is no parent to account for, so local and world values are the same.
  ExpectNear(kept->LocalPosition(), worldPosition);
  ExpectSameRotation(kept->LocalRotation(), worldRotation);
  ExpectNear(kept->LocalScale(), {2, 2, 2});
}

TEST_F(Tree, PointsAndDirectionsRoundTrip) {
  GameObject* parent = world.CreateObject("P");
  parent->SetLocalPosition({1, 0, 0});
  parent->SetLocalEulerAngles({0, 90, 0});
  parent->SetLocalScale({2, 1, 1});
  GameObject* child = world.CreateObject("C", parent);
  child->SetLocalPosition({0, 0, 1});

  // Yaw 90 turns +Z to +X.
  ExpectNear(parent->Forward(), {1, 0, 0});
  // The uneven scale leaves z at 1, the yaw turns it to {1, 0, 0}, and the parent's position adds
  // another 1 on x.
  ExpectNear(child->Position(), {2, 0, 0});
  ExpectNear(parent->InverseTransformPoint(child->Position()), {0, 0, 1});
  // Setting a world position has to be undone through the parent's turn and uneven scale to get
  // the local one.
  child->SetPosition({5, 1, -2});
  ExpectNear(child->Position(), {5, 1, -2});
  ExpectNear(parent->InverseTransformDirection(parent->TransformDirection({0.3f, 0.4f, 0.5f})),
             {0.3f, 0.4f, 0.5f});
  // The matrix and TransformPoint must agree on the same point, here one with all three parts set.
  const Vector3 p = parent->LocalToWorld().MultiplyPoint({0.5f, 2, -1});
  ExpectNear(p, parent->TransformPoint({0.5f, 2, -1}));
}

TEST_F(Tree, ActiveInHierarchyFollowsEveryAncestor) {
  GameObject* top = world.CreateObject("Top");
  GameObject* mid = world.CreateObject("Mid", top);
  GameObject* leaf = world.CreateObject("Leaf", mid);
  top->SetActive(false);
  EXPECT_TRUE(leaf->ActiveSelf());
  EXPECT_FALSE(leaf->ActiveInHierarchy());
  mid->SetActive(false);
  top->SetActive(true);
  // Top is active again, but Mid was switched off meanwhile, and one inactive ancestor is enough.
  EXPECT_FALSE(leaf->ActiveInHierarchy());
  mid->SetActive(true);
  EXPECT_TRUE(leaf->ActiveInHierarchy());
}

TEST_F(Tree, ImpossibleParentsAreRefused) {
  GameObject* top = world.CreateObject("Top");
  GameObject* child = world.CreateObject("Child", top);
  // Either call would close a loop, with Top below its own child or below itself, so the tree must
  // stay as it is.
  top->SetParent(child);
  top->SetParent(top);
  EXPECT_EQ(top->Parent(), nullptr);
  EXPECT_EQ(child->Parent(), top);
  EXPECT_TRUE(Log::Contains("Top cannot become a child of itself"));

  World other;
  GameObject* foreign = other.CreateObject("Foreign");
  // A parent in another world is refused too, both for moving an object and for adopting a new
  // one.
  child->SetParent(foreign);
  EXPECT_EQ(child->Parent(), top);
  EXPECT_EQ(world.Adopt(std::make_unique<GameObject>("Orphan"), foreign), nullptr);

  // A template (no world) cannot take world objects, nor be given children the world way.
  GameObject detached("Detached");
  EXPECT_EQ(top->AddDetachedChild(std::make_unique<GameObject>("X")), nullptr);
  child->SetParent(&detached);
  EXPECT_EQ(child->Parent(), top);
}

}  // namespace
}  // namespace kb
