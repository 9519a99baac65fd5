/*
 * Pins down when destroyed objects and components really go away. The tests build objects in the
 * fixture's world, often with probes whose callbacks destroy something in the middle of a frame,
 * then run frames and compare the shared hook log, references and tree lookups. Deferred
 * destruction is carried out after the frame hooks and before the render hook, while the immediate
 * form removes the object within the call.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/AssetLibrary.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "tests/engine/TestComponents.h"

namespace kb::test {
namespace {

using ::testing::ElementsAre;

class Destroying : public ::testing::Test {
 protected:
  // Both logs outlive a test, and lines left by an earlier one would break the exact comparisons.
  void SetUp() override {
    Hooks().clear();
    Log::Clear();
  }

  TestProbe* Probed(const std::string& name, GameObject* parent = nullptr) {
    return world.CreateObject(name, parent)->AddComponent<TestProbe>();
  }

  World world;
};

TEST_F(Destroying, DestroyWaitsForTheEndOfTheUpdatePhase) {
  TestProbe* killer = Probed("Killer");
  GameObject* victim = Probed("Victim")->Owner();
  GameObject* child = world.CreateObject("Child", victim);
  Ref<GameObject> victimRef = victim, childRef = child;
  // Killer was created first and so updates first; Victim still gets its own update after being
  // marked.
  killer->onUpdate = [&](TestProbe&) { world.Destroy(victim); };

  // Still in the tree for the rest of the update phase and the frame hooks.
  bool seenByFrameHook = false, seenByRenderHook = true;
  // Both flags start at the opposite of the expected value, so a hook that never runs fails the
  // test too.
  world.AddFrameHook([&] { seenByFrameHook = world.Find("Victim/Child") != nullptr; });
  world.SetRenderHook([&] { seenByRenderHook = static_cast<bool>(childRef); });
  world.Frame(0.001);

  EXPECT_THAT(HooksNamed("Update"), ElementsAre("Killer:Update", "Victim:Update"));
  EXPECT_TRUE(seenByFrameHook);
  EXPECT_FALSE(seenByRenderHook);
  EXPECT_FALSE(victimRef);
  EXPECT_FALSE(childRef);
  EXPECT_TRUE(victimRef.IsDangling());
  EXPECT_EQ(world.Find("Victim"), nullptr);
}

TEST_F(Destroying, APendingDestroyIsVisibleButMarked) {
  GameObject* object = world.CreateObject("A");
  world.Destroy(object);
  EXPECT_TRUE(object->IsDestroyed());
  EXPECT_EQ(world.Find("A"), object);
}

TEST_F(Destroying, DestroyImmediateRemovesAtOnceEvenDuringAnUpdate) {
  TestProbe* killer = Probed("Killer");
  Ref<TestProbe> later = Probed("Later");
  Probed("LaterChild", later->Owner());
  killer->onUpdate = [&](TestProbe&) {
    // The callback runs in both frames, and by the second one Later is gone, so the reference has
    // to be checked first.
    if (later) world.DestroyImmediate(later->Owner());
  };
  world.Frame(0.001);
  world.Frame(0.001);
  EXPECT_FALSE(later);
  EXPECT_EQ(world.Find("Later"), nullptr);
  EXPECT_THAT(HooksNamed("Update"), ElementsAre("Killer:Update", "Killer:Update"));
  EXPECT_THAT(HooksNamed("Destroy"), ElementsAre("Later:Destroy", "LaterChild:Destroy"));
}

// OnDisable of a parent that destroys its children (spawned effects, say) while the
// deactivation is still on its way down the tree.
TEST_F(Destroying, ChildrenDestroyedByTheirParentsOnDisableAreDisabledFirst) {
  TestProbe* parent = Probed("P");
  Probed("C", parent->Owner());
  parent->onDisable = [&](TestProbe& p) {
    if (GameObject* child = p.Owner()->FindChild("C")) world.DestroyImmediate(child);
  };
  world.Frame(0.001);
  Hooks().clear();

  // P's callback destroys C before the deactivation reaches it, so C must get its Disable from the
  // destruction, ahead of its Destroy.
  parent->Owner()->SetActive(false);
  EXPECT_THAT(Hooks(), ElementsAre("P:Disable", "C:Disable", "C:Destroy"));
  parent->Owner()->SetActive(true);
  world.Frame(0.001);
  EXPECT_THAT(Hooks(), ElementsAre("P:Disable", "C:Disable", "C:Destroy", "P:Enable", "P:Update"));
}

TEST_F(Destroying, DestroyFromOnDestroyIsFlushedInTheSameFrame) {
  TestProbe* first = Probed("First");
  Ref<GameObject> second = world.CreateObject("Second");
  // Second is queued only while First is already being destroyed, so a single pass over the
  // objects queued before would leave it alive until the next frame.
  first->onDestroy = [&](TestProbe&) { world.Destroy(second.Get()); };
  world.Destroy(first->Owner());
  world.Frame(0.001);
  EXPECT_FALSE(second);
}

TEST_F(Destroying, TheSceneRootAndForeignObjectsAreRefused) {
  world.Destroy(&world.SceneRoot());
  GameObject stray("Stray");
  world.Destroy(&stray);
  // The stray object is owned by this function and not by the world, so neither form of destroy
  // may delete it.
  world.DestroyImmediate(&stray);
  GameObject* kept = world.CreateObject("Kept");
  world.Frame(0.001);
  EXPECT_TRUE(Log::Contains("Destroy: Scene is not an object of this scene"));
  EXPECT_TRUE(Log::Contains("Destroy: Stray is not an object of this scene"));
  EXPECT_FALSE(world.SceneRoot().IsDestroyed());
  EXPECT_EQ(world.Find("Kept"), kept);
}

// A scene switch from an update (a menu button, say) must not touch the old scene's
// components, already destroyed, nor update the new one's before they start.
TEST_F(Destroying, LoadingASceneDuringAnUpdateIsSafe) {
  AssetLibrary assets(KB_TEST_DATA_DIR "/assets");
  world.SetAssets(&assets);
  TestProbe* loader = Probed("Loader");
  Probed("Old1");
  Probed("Old2");
  loader->onUpdate = [&](TestProbe&) { ASSERT_TRUE(world.LoadScene("lifecycle")); };
  world.Frame(0.001);
  // Old1 and Old2 were still due in this update phase, but the load destroyed them first.
  EXPECT_THAT(HooksNamed("Update"), ElementsAre("Loader:Update"));

  Hooks().clear();
  world.Frame(0.001);
  EXPECT_THAT(HooksNamed("Update"), ElementsAre("First:Update", "Inner:Update", "Second:Update"));
}

}  // namespace
}  // namespace kb::test
