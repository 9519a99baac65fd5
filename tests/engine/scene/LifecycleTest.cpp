/*
 * Checks which component hooks run, in what order and in which frame, from creation through
 * activity to destruction. The tests act on the fixture's world, call Frame to let waiting starts,
 * steps, updates and deferred destroys happen, and compare the shared hook log, whose lines read
 * label:hook. Create and Enable run inside the call that brings a component to life, Start runs
 * once before its first step or update, and Disable and Destroy end its life. Frames of 0.001 s
 * are too short for a physics step, which keeps steps out of the log.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetLibrary.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "tests/engine/TestComponents.h"

namespace kb::test {
namespace {

using ::testing::ElementsAre;
using Lines = std::vector<std::string>;

class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override {
    Hooks().clear();
    Log::Clear();
  }

  // A probe on a new object under `parent`.
  TestProbe* Probed(const std::string& name, GameObject* parent = nullptr) {
    return world.CreateObject(name, parent)->AddComponent<TestProbe>();
  }

  // R with children A (with child A1) and B, built outside the world; the probes carry
  // labels, so that a copy's root, "R(Clone)", still logs as R.
  static std::unique_ptr<GameObject> DetachedTree() {
    auto root = std::make_unique<GameObject>("R");
    root->AddComponent<TestProbe>("R");
    GameObject* a = root->AddDetachedChild(std::make_unique<GameObject>("A"));
    a->AddComponent<TestProbe>("A");
    a->AddDetachedChild(std::make_unique<GameObject>("A1"))->AddComponent<TestProbe>("A1");
    root->AddDetachedChild(std::make_unique<GameObject>("B"))->AddComponent<TestProbe>("B");
    return root;
  }

  World world;
};

// ---- creation ----------------------------------------------------------------------

TEST_F(Lifecycle, CreateAndEnableRunInsideTheCallStartWaitsForTheNextFrame) {
  Probed("A");
  EXPECT_THAT(Hooks(), ElementsAre("A:Create", "A:Enable"));

  // A frame of exactly one fixed step puts one PhysicsStep between Start and Update.
  world.Frame(Time::kFixedStep);
  EXPECT_THAT(Hooks(), ElementsAre("A:Create", "A:Enable", "A:Start", "A:PhysicsStep", "A:Update"));
}

TEST_F(Lifecycle, TreesComeToLifeObjectByObjectInTreeOrder) {
  // The walk is depth first, so A1 comes before B, and each object is created and enabled before
  // the walk goes on to its children.
  const Lines expected = {"R:Create",  "R:Enable", "A:Create", "A:Enable",
                          "A1:Create", "A1:Enable", "B:Create", "B:Enable"};
  world.Adopt(DetachedTree());
  EXPECT_EQ(Hooks(), expected);

  Hooks().clear();
  // The original has no world and stays silent, so the log below holds the hooks of the copy
  // alone.
  std::unique_ptr<GameObject> original = DetachedTree();
  world.Instantiate(*original);
  EXPECT_EQ(Hooks(), expected);

  Hooks().clear();
  world.Frame(0.001);
  // Both trees were made before this frame, so their starts run in order of creation: the adopted
  // tree first, then the copy.
  EXPECT_THAT(HooksNamed("Start"), ElementsAre("R:Start", "A:Start", "A1:Start", "B:Start", "R:Start",
                                               "A:Start", "A1:Start", "B:Start"));
}

TEST_F(Lifecycle, NothingRunsOnAnInactiveObjectUntilItIsActivated) {
  GameObject* parent = world.CreateObject("P");
  // Being inactive holds back even Create, not just Enable and the per-frame hooks.
  parent->SetActive(false);
  GameObject* child = world.CreateObject("C", parent);
  child->AddComponent<TestProbe>();
  world.Frame(0.1);
  EXPECT_TRUE(Hooks().empty());

  parent->SetActive(true);
  EXPECT_THAT(Hooks(), ElementsAre("C:Create", "C:Enable"));
  world.Frame(0.001);
  EXPECT_THAT(Hooks(), ElementsAre("C:Create", "C:Enable", "C:Start", "C:Update"));
}

TEST_F(Lifecycle, ObjectsMadeDuringUpdateStartInTheNextFrame) {
  TestProbe* spawner = Probed("Spawner");
  spawner->onUpdate = [this](TestProbe&) {
    // Without the lookup each update would add another object, and the second frame would log more
    // hooks than expected.
    if (!world.Find("Spawned")) Probed("Spawned");
  };
  world.Frame(0.001);
  EXPECT_THAT(Hooks(), ElementsAre("Spawner:Create", "Spawner:Enable", "Spawner:Start",
                                   "Spawner:Update", "Spawned:Create", "Spawned:Enable"));
  Hooks().clear();
  world.Frame(0.001);
  // Waiting starts run ahead of the update phase, so Spawned starts before Spawner updates again.
  EXPECT_THAT(Hooks(), ElementsAre("Spawned:Start", "Spawner:Update", "Spawned:Update"));
}

TEST_F(Lifecycle, ObjectsMadeDuringAStepStartBeforeTheNextStep) {
  TestProbe* spawner = Probed("Spawner");
  spawner->onPhysicsStep = [this](TestProbe&) {
    if (!world.Find("Spawned")) Probed("Spawned");
  };
  // Two steps fall into this one frame, and starts are run between them. Spawned, made in the
  // first step, therefore starts in time to take part in the second.
  world.Frame(2 * Time::kFixedStep);
  EXPECT_THAT(Hooks(), ElementsAre("Spawner:Create", "Spawner:Enable", "Spawner:Start",
                                   "Spawner:PhysicsStep", "Spawned:Create", "Spawned:Enable",
                                   "Spawned:Start", "Spawner:PhysicsStep", "Spawned:PhysicsStep",
                                   "Spawner:Update", "Spawned:Update"));
}

TEST_F(Lifecycle, LoadSceneCreatesAndEnablesEveryObjectInFileOrderBeforeAnyStarts) {
  AssetLibrary assets(KB_TEST_DATA_DIR "/assets");
  // The library has to be set before LoadScene, which finds the scene by name through it.
  world.SetAssets(&assets);
  ASSERT_TRUE(world.LoadScene("lifecycle"));
  EXPECT_EQ(world.SceneName(), "lifecycle");
  // "Hidden" is inactive in the file; its probe waits for activation.
  EXPECT_THAT(Hooks(), ElementsAre("First:Create", "First:Enable", "Inner:Create", "Inner:Enable",
                                   "Second:Create", "Second:Enable"));
  Hooks().clear();
  world.Frame(0.001);
  EXPECT_THAT(Hooks(), ElementsAre("First:Start", "Inner:Start", "Second:Start", "First:Update",
                                   "Inner:Update", "Second:Update"));

  // Loading another scene destroys this one first.
  Hooks().clear();
  ASSERT_TRUE(world.LoadScene("lifecycle"));
  // Hidden was never activated and so never created, which is why it gets no Destroy.
  EXPECT_EQ(HooksNamed("Destroy"), (Lines{"First:Destroy", "Inner:Destroy", "Second:Destroy"}));
  // Two roots and not four: the first load's objects are gone and do not pile up beside the
  // second's.
  EXPECT_EQ(world.Roots().size(), 2u);
}

TEST_F(Lifecycle, AddComponentRunsCreateAndEnableAtOnce) {
  GameObject* object = world.CreateObject("A");
  object->AddComponent<TestProbe>("first");
  object->AddComponent<TestProbe>("second");
  EXPECT_THAT(Hooks(), ElementsAre("first:Create", "first:Enable", "second:Create", "second:Enable"));
}

// A component's own OnCreate may undo the reason it was to be enabled.
TEST_F(Lifecycle, OnCreateThatDeactivatesItsObjectPreventsOnEnable) {
  GameObject* object = world.CreateObject("A");
  // The probe is built apart and attached later, because AddComponent would run Create before the
  // callback could be set.
  auto probe = std::make_unique<TestProbe>();
  probe->onCreate = [](TestProbe& p) { p.Owner()->SetActive(false); };
  object->Attach(std::move(probe));
  EXPECT_THAT(Hooks(), ElementsAre("A:Create"));

  // Create has already run and is not repeated; only the Enable that was held back follows.
  object->SetActive(true);
  EXPECT_THAT(Hooks(), ElementsAre("A:Create", "A:Enable"));
  world.DestroyImmediate(object);
  world.Frame(0.001);
  EXPECT_THAT(Hooks(), ElementsAre("A:Create", "A:Enable", "A:Disable", "A:Destroy"));
}

TEST_F(Lifecycle, OnCreateThatDestroysItsComponentEndsThere) {
  GameObject* object = world.CreateObject("A");
  auto probe = std::make_unique<TestProbe>();
  // The component is destroyed while its own Create is still running, so Attach must not go on to
  // enable it afterwards.
  probe->onCreate = [](TestProbe& p) { p.GetWorld()->DestroyImmediate(&p); };
  object->Attach(std::move(probe));
  EXPECT_TRUE(object->Components().empty());
  world.Frame(0.001);
  // A component that was never enabled gets no Disable before its Destroy.
  EXPECT_THAT(Hooks(), ElementsAre("A:Create", "A:Destroy"));
}

// ---- activity ----------------------------------------------------------------------

TEST_F(Lifecycle, DeactivatingAParentDisablesTheActivePartOfItsSubtree) {
  TestProbe* parent = Probed("P");
  Probed("C", parent->Owner());
  TestProbe* switchedOff = Probed("Off", parent->Owner());
  switchedOff->SetEnabled(false);
  GameObject* asleep = Probed("Asleep", parent->Owner())->Owner();
  asleep->SetActive(false);
  world.Frame(0.001);
  Hooks().clear();

  parent->Owner()->SetActive(false);
  // Off and Asleep had their Disable earlier and must not get a second one when the parent goes
  // inactive.
  EXPECT_THAT(Hooks(), ElementsAre("P:Disable", "C:Disable"));
  EXPECT_FALSE(parent->IsActiveAndEnabled());
  world.Frame(0.1);
  EXPECT_THAT(Hooks(), ElementsAre("P:Disable", "C:Disable"));

  Hooks().clear();
  parent->Owner()->SetActive(true);
  world.Frame(0.001);
  // Enabled again, but started only once.
  EXPECT_THAT(Hooks(), ElementsAre("P:Enable", "C:Enable", "P:Update", "C:Update"));
  // Enabled is the component's own switch and stays on, although the inactive object keeps the
  // probe from running.
  EXPECT_TRUE(asleep->GetComponent<TestProbe>()->Enabled());
  EXPECT_FALSE(asleep->ActiveInHierarchy());
}

TEST_F(Lifecycle, ASwitchedOffComponentGetsNoStepsOrUpdates) {
  TestProbe* probe = Probed("A");
  // This frame gets Start out of the way, so that only activity hooks appear below.
  world.Frame(Time::kFixedStep);
  Hooks().clear();

  probe->SetEnabled(false);
  EXPECT_THAT(Hooks(), ElementsAre("A:Disable"));
  world.Frame(3 * Time::kFixedStep);
  EXPECT_THAT(Hooks(), ElementsAre("A:Disable"));

  probe->SetEnabled(true);
  // Only one step runs here: the three that passed while the probe was off are not made up for.
  world.Frame(Time::kFixedStep);
  EXPECT_THAT(Hooks(), ElementsAre("A:Disable", "A:Enable", "A:PhysicsStep", "A:Update"));
}

TEST_F(Lifecycle, AComponentSwitchedOffBeforeItsFirstFrameStartsWhenSwitchedOn) {
  TestProbe* probe = Probed("A");
  probe->SetEnabled(false);
  world.Frame(0.001);
  EXPECT_FALSE(probe->Started());
  EXPECT_THAT(Hooks(), ElementsAre("A:Create", "A:Enable", "A:Disable"));

  // Switching on twice before the next frame must still lead to a single Start.
  probe->SetEnabled(true);
  probe->SetEnabled(false);
  probe->SetEnabled(true);
  world.Frame(0.001);
  world.Frame(0.001);
  EXPECT_EQ(HooksNamed("Start"), Lines{"A:Start"});
  EXPECT_EQ(HooksNamed("Update").size(), 2u);
}

TEST_F(Lifecycle, ReparentingUnderAnInactiveObjectDisablesAndBackEnables) {
  GameObject* shelf = world.CreateObject("Shelf");
  shelf->SetActive(false);
  TestProbe* probe = Probed("Card");
  Hooks().clear();

  // The probe's own object stays active; the inactive new parent alone is enough to disable it.
  probe->Owner()->SetParent(shelf);
  EXPECT_THAT(Hooks(), ElementsAre("Card:Disable"));
  probe->Owner()->SetParent(nullptr);
  EXPECT_THAT(Hooks(), ElementsAre("Card:Disable", "Card:Enable"));
}

// ---- destruction -------------------------------------------------------------------

TEST_F(Lifecycle, DestroyRunsDisableThenDestroyOnceForTheWholeTree) {
  TestProbe* parent = Probed("P");
  Probed("C", parent->Owner());
  Probed("Asleep", parent->Owner())->Owner()->SetActive(false);
  GameObject* never = world.CreateObject("Never", parent->Owner());
  never->SetActive(false);
  never->AddComponent<TestProbe>();  // never created, so never destroyed either
  world.Frame(0.001);
  Hooks().clear();

  world.Destroy(parent->Owner());
  // Destroying an object that is already waiting to be destroyed has no further effect, so each
  // hook still runs once.
  world.Destroy(parent->Owner());
  world.Frame(0.001);
  world.Frame(0.001);
  // The whole tree is disabled before any part of it is destroyed. Asleep was created but already
  // disabled, so it gets only its Destroy.
  EXPECT_THAT(Hooks(), ElementsAre("P:Update", "C:Update", "P:Disable", "C:Disable", "P:Destroy",
                                   "C:Destroy", "Asleep:Destroy"));
}

TEST_F(Lifecycle, DestroyingAComponentLeavesItsObject) {
  TestProbe* keep = Probed("A");
  auto* drop = keep->Owner()->AddComponent<TestProbe>("drop");
  Ref<TestProbe> dropRef = drop;
  world.Destroy(drop);
  // The repeated call is harmless for components as well; the log below shows one Disable and one
  // Destroy.
  world.Destroy(drop);
  world.Frame(0.001);
  EXPECT_FALSE(dropRef);
  EXPECT_EQ(keep->Owner()->Components().size(), 1u);
  EXPECT_EQ(HooksNamed("Destroy"), Lines{"drop:Destroy"});
  EXPECT_EQ(HooksNamed("Disable"), Lines{"drop:Disable"});

  GameObject* owner = keep->Owner();
  // Even when its last component goes, the object itself stays in the world.
  world.DestroyImmediate(keep);
  EXPECT_TRUE(owner->Components().empty());
  EXPECT_EQ(HooksNamed("Destroy"), (Lines{"drop:Destroy", "A:Destroy"}));
}

// A copy stripped of its behaviours right after it is made (a preview) must not run them.
TEST_F(Lifecycle, WhatIsDestroyedBeforeItsFirstFrameNeverStarts) {
  auto* stripped = Probed("A")->Owner()->AddComponent<TestProbe>("stripped");
  world.Destroy(stripped);
  TestProbe* gone = Probed("B");
  world.Destroy(gone->Owner());
  // The frame is long enough for a step, yet neither marked probe starts. Both were created, so
  // both still get their Destroy.
  world.Frame(Time::kFixedStep);
  EXPECT_EQ(HooksNamed("Start"), Lines{"A:Start"});
  EXPECT_EQ(HooksNamed("Destroy"), (Lines{"stripped:Destroy", "B:Destroy"}));
}

TEST_F(Lifecycle, ClearingTheWorldDestroysEveryObject) {
  Probed("A");
  Probed("B");
  // Clear works at once; no frame has to run before the objects are gone.
  world.Clear();
  EXPECT_TRUE(world.Roots().empty());
  EXPECT_EQ(HooksNamed("Destroy"), (Lines{"A:Destroy", "B:Destroy"}));
}

}  // namespace
}  // namespace kb::test
