/*
 * Runs lists that mix bound actions, each a target, a method name and an argument, with plain
 * closures, and checks what Invoke does to the targets. Methods are looked up by name when the
 * list is invoked, so a missing method, an unfitting argument or a destroyed target shows up as a
 * log line while the other actions still run. The last tests change or destroy things from inside
 * a running Invoke. The fixture supplies one gadget on a lamp, whose count, text and target record
 * which calls arrived.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/fields/ActionList.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "tests/engine/TestComponents.h"

namespace kb::test {
namespace {

using ::testing::ElementsAre;

class BoundActions : public ::testing::Test {
 protected:
  void SetUp() override {
    // The log is reached through static calls, so lines left by an earlier test could satisfy a
    // Contains here or break the check for an empty log.
    Log::Clear();
    lamp = world.CreateObject("Lamp");
    gadget = lamp->AddComponent<TestGadget>();
  }

  World world;
  GameObject* lamp = nullptr;
  TestGadget* gadget = nullptr;
  ActionList list;
};

TEST_F(BoundActions, CallMethodsByNameWithTheConstantOrTheEventArgument) {
  list.Bind({RefBase(gadget), "Ping", {}});
  list.Bind({RefBase(gadget), "Add", 10});
  list.Bind({RefBase(gadget), "Add", {}});  // takes the event's value
  list.Bind({RefBase(gadget), "SetText", "fixed"});
  list.Bind({RefBase(gadget), "Grab", Argument(lamp)});
  list.Invoke(3);
  // Ping adds 1, the bound constant 10 wins over the event's 3, and the action without a constant
  // adds that 3, which makes 14.
  EXPECT_EQ(gadget->count, 1 + 10 + 3);
  EXPECT_EQ(gadget->text, "fixed");
  EXPECT_EQ(gadget->target, lamp);
  EXPECT_TRUE(Log::Lines().empty());

  // A whole float passes for an int; a fraction does not, and the rest still run.
  list.Invoke(2.0f);
  EXPECT_EQ(gadget->count, 14 + 1 + 10 + 2);
  list.Invoke(2.5f);
  // Only the action that takes the event's value is dropped: 2.5 does not fit an int, so the count
  // rises from 27 by Ping's 1 and the constant 10.
  EXPECT_EQ(gadget->count, 27 + 1 + 10);
  EXPECT_TRUE(Log::Contains("Bound action: TestGadget on Lamp.Add does not take the argument 2.5"));
}

TEST_F(BoundActions, ObjectsOfferTheirOwnMethods) {
  list.Bind({RefBase(lamp), "SetActive", false});
  list.Invoke();
  EXPECT_FALSE(lamp->ActiveSelf());
}

TEST_F(BoundActions, ClosuresRunAfterBoundActionsAndOnlyTheyAreRemovable) {
  std::vector<std::string> calls;
  list.Add([&] { calls.push_back("first closure"); });
  list.Add([&](const Argument& a) { calls.push_back("second closure " + a.Describe()); });
  list.Bind({RefBase(gadget), "Ping", {}});
  list.Bind({RefBase(gadget), "Ping", {}});
  EXPECT_EQ(list.ListenerCount(), 4u);

  list.Invoke(7);
  EXPECT_THAT(calls, ElementsAre("first closure", "second closure 7"));
  EXPECT_EQ(gadget->count, 2);

  list.RemoveAllListeners();
  // The two Pings stay bound, so the next Invoke takes the count from 2 to 4 while the closures'
  // record stays at two entries.
  EXPECT_EQ(list.ListenerCount(), 2u);
  list.Invoke();
  EXPECT_EQ(calls.size(), 2u);
  EXPECT_EQ(gadget->count, 4);
}

TEST_F(BoundActions, ADestroyedTargetIsSkippedWithALogLine) {
  auto* other = world.CreateObject("Other")->AddComponent<TestGadget>();
  list.Bind({RefBase(other), "Ping", {}});
  list.Bind({RefBase(gadget), "Ping", {}});
  // Destroying the object takes its gadget with it, but the binding stays in the list and is found
  // dead only when invoked.
  world.DestroyImmediate(other->Owner());
  list.Invoke();
  EXPECT_EQ(gadget->count, 1);
  EXPECT_TRUE(Log::Contains("Bound action Ping: its target is destroyed"));
}

TEST_F(BoundActions, AnUnknownMethodIsALogLine) {
  list.Bind({RefBase(gadget), "Explode", {}});
  list.Bind({RefBase(lamp), "Ping", {}});  // a component's method, asked of its object
  list.Invoke();
  EXPECT_TRUE(Log::Contains("Bound action: TestGadget on Lamp has no method Explode"));
  EXPECT_TRUE(Log::Contains("Bound action: Lamp has no method Ping"));
  EXPECT_TRUE(HasMethod(*gadget, "Ping"));
  EXPECT_FALSE(HasMethod(*lamp, "Ping"));
}

TEST_F(BoundActions, HandlersMayChangeTheListOrDestroyItsOwner) {
  int later = 0;
  TestGadget* holder = world.CreateObject("Holder")->AddComponent<TestGadget>();
  ActionList& onFire = holder->onFire;
  // The order inside this closure matters: it adds to the list first, because onFire refers into
  // the holder and dangles once the holder is destroyed. The second closure must still run after
  // that, and the one added during the call must not, so later ends at 1 and not 2.
  onFire.Add([&] {
    onFire.Add([&] { ++later; });
    world.DestroyImmediate(holder->Owner());  // the list itself goes with it
  });
  onFire.Add([&] { ++later; });
  // Taken before the call, since the raw holder pointer says nothing afterwards about whether its
  // object still exists.
  Ref<TestGadget> ref = holder;
  onFire.Invoke();
  EXPECT_FALSE(ref);
  EXPECT_EQ(later, 1);  // the call ran over the list as it was
}

TEST_F(BoundActions, AnActionThatDestroysALaterTargetIsSafe) {
  auto* trap = world.CreateObject("Trap")->AddComponent<TestGadget>();
  // Destroying the lamp also destroys the gadget, the target of the second action, while the list
  // is running. A target therefore has to be checked right before its own call; checking them all
  // up front would miss this one. The trap's count of 1 shows that the third action still ran.
  trap->onFire.Add([&] { world.DestroyImmediate(lamp); });
  list.Bind({RefBase(trap), "Fire", {}});
  list.Bind({RefBase(gadget), "Ping", {}});
  list.Bind({RefBase(trap), "Ping", {}});
  list.Invoke();
  EXPECT_EQ(world.Find("Lamp"), nullptr);
  EXPECT_EQ(trap->count, 1);
  EXPECT_TRUE(Log::Contains("Bound action Ping: its target is destroyed"));
}

}  // namespace
}  // namespace kb::test
