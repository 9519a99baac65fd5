/*
 * Drives coroutine sequences through a world one frame at a time and checks where in the frame a
 * body resumes, in what order, and what ends it early. Bodies append text to an event list, and
 * the fixture makes its probe and the world's hooks append a mark for each phase to the same list,
 * so a line's position shows when it was written. A body runs inside the start call up to its
 * first wait; after that, calls to World::Frame move it on. Later tests stop, destroy or throw
 * while sequences run, often from inside one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/sequence/Sequence.h"
#include "tests/engine/TestComponents.h"

namespace kb::test {
namespace {

using ::testing::ElementsAre;
using Events = std::vector<std::string>;
using MakeWait = std::function<WaitAwaiter()>;

// Sequence bodies take pointers: their parameters outlive the call that starts them.

Sequence Mark(Events* events, std::string name, MakeWait wait) {
  events->push_back(name + " begins");
  // The awaiter is made here, when the body reaches the wait, because the parameter is a factory.
  // That lets a table of cases hold waits of different kinds in one type.
  co_await wait();
  events->push_back(name + " resumed");
}

Sequence Immediate(Events* events) {
  events->push_back("ran");
  co_return;
}

// Never finishes by itself, so only a stop or a destroy can end it. The count goes up after the
// wait, so it equals the number of frames the body resumed in and leaves out the start.
Sequence EveryFrame(int* frames) {
  for (;;) {
    co_await NextFrame();
    ++*frames;
  }
}

// Logs when its sequence's frame is destroyed, finished or not.
struct FrameGuard {
  Events* events;
  std::string name;
  // Runs when the body ends, when an exception leaves it, or when a suspended frame is destroyed,
  // since the guard is a local of the coroutine.
  ~FrameGuard() { events->push_back(name + " freed"); }
};

// Waits for two different phases, so it ends late in the same frame in which it first resumed. The
// guard then logs as the body's locals are destroyed.
Sequence Child(Events* events) {
  FrameGuard guard{events, "child"};
  events->push_back("child begins");
  co_await NextFrame();
  events->push_back("child after a frame");
  co_await EndOfFrame();
  events->push_back("child ends");
}

Sequence Parent(Events* events) {
  events->push_back("parent begins");
  // The child's body runs at once up to its own first wait, and the parent stays suspended until
  // the child has finished.
  co_await Child(events);
  events->push_back("parent after child");
  co_await NextFrame();
  events->push_back("parent ends");
}

// Gives each test a world with one started probe and an empty event list. Tests replace single
// callbacks or hooks when a mark would get in the way.
class Sequences : public ::testing::Test {
 protected:
  void SetUp() override {
    Hooks().clear();
    // Log is reached without a world, so lines from an earlier test must go before Log::Contains
    // can say anything about the current one.
    Log::Clear();
    owner = world.CreateObject("Owner");
    probe = owner->AddComponent<TestProbe>();
    // Each phase of the frame leaves a mark, so the events show where a sequence resumed.
    probe->onPhysicsStep = [this](TestProbe&) { events.push_back("step"); };
    probe->onUpdate = [this](TestProbe&) { events.push_back("update"); };
    world.AddFrameHook([this] { events.push_back("frame hook"); });
    world.SetRenderHook([this] { events.push_back("render"); });
    // A frame of 0.001 is too short to bring a physics step in these tests, which is why "step" is
    // missing from lists built from such frames.
    world.Frame(0.001);  // starts the probe
    // Drops the marks of the starting frame, so a test's expected list begins with its own events.
    events.clear();
  }

  // Uses one text both as the label in the events and as the name the probe knows the sequence by.
  // Only wait is moved: name is read twice in one call, and the order in which arguments are
  // evaluated is not fixed, so moving it could leave the other use empty.
  SequenceId Start(std::string name, MakeWait wait) {
    return probe->StartSequence(Mark(&events, name, std::move(wait)), name);
  }

  World world;
  GameObject* owner = nullptr;
  TestProbe* probe = nullptr;
  Events events;
};

TEST_F(Sequences, StartRunsTheBodyUpToItsFirstWait) {
  SequenceId id = Start("s", NextFrame);
  // Zero is the id for "not started", so a started sequence must get another one.
  EXPECT_NE(id, 0u);
  EXPECT_THAT(events, ElementsAre("s begins"));
  EXPECT_TRUE(probe->IsSequenceRunning("s"));
  EXPECT_TRUE(world.Sequences().IsRunning(id));

  // One frame is enough: the only wait ends, the body runs to its end, and both the name and the
  // id stop counting as running.
  world.Frame(0.001);
  EXPECT_FALSE(probe->IsSequenceRunning("s"));
  EXPECT_FALSE(world.Sequences().IsRunning(id));
}

TEST_F(Sequences, ABodyWithoutWaitsFinishesInsideTheStartCall) {
  // The id is not zero although the body is already done: it tells that the sequence was started,
  // not that it still runs.
  EXPECT_NE(probe->StartSequence(Immediate(&events), "now"), 0u);
  EXPECT_THAT(events, ElementsAre("ran"));
  EXPECT_FALSE(probe->IsSequenceRunning("now"));
  // A default-made Sequence has no body to run, so the start is turned down with id 0.
  EXPECT_EQ(probe->StartSequence(Sequence{}, "empty"), 0u);
}

struct PhaseCase {
  // Also becomes part of the test's name, where GoogleTest accepts only letters and digits, so it
  // holds no spaces.
  const char* what;
  MakeWait wait;
  Events frame;  // one frame with one physics step
  // GoogleTest finds this by argument-dependent lookup and prints the case's label in place of its
  // raw bytes.
  friend void PrintTo(const PhaseCase& c, std::ostream* os) { *os << c.what; }
};

class WaitPhases : public Sequences, public ::testing::WithParamInterface<PhaseCase> {};

// The frame lasts exactly one fixed step, so the physics mark appears in the list and a wait for a
// physics step can end in it. The events are cleared after the start to drop "s begins".
TEST_P(WaitPhases, ResumeInTheirPhaseOfTheFrame) {
  Start("s", GetParam().wait);
  events.clear();
  world.Frame(Time::kFixedStep);
  EXPECT_EQ(events, GetParam().frame);
}

// Zero seconds and a condition that is already true still suspend the body. It goes on with the
// NextFrame waits, after the update and before the frame hook, not inside the start call.
INSTANTIATE_TEST_SUITE_P(
    Sequence, WaitPhases,
    ::testing::Values(
        PhaseCase{"NextFrame", NextFrame, {"step", "update", "s resumed", "frame hook", "render"}},
        PhaseCase{"EndOfFrame", EndOfFrame, {"step", "update", "frame hook", "render", "s resumed"}},
        PhaseCase{"NextPhysicsStep", NextPhysicsStep,
                  {"step", "s resumed", "update", "frame hook", "render"}},
        PhaseCase{"ZeroSeconds", [] { return WaitSeconds(0); },
                  {"step", "update", "s resumed", "frame hook", "render"}},
        PhaseCase{"ConditionAlreadyTrue", [] { return WaitUntil([] { return true; }); },
                  {"step", "update", "s resumed", "frame hook", "render"}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(Sequences, WaitsBegunInAPhaseResumeNoEarlierThanTheNextOne) {
  // A sequence resumed by a wait that waits again of the same kind resumes a frame (or a
  // step) later, not in the same pass.
  probe->StartSequence([](Events* e) -> Sequence {
    // The lambda captures nothing and gets the list as a parameter. The closure is a temporary
    // that is gone after this statement, while parameters live on in the coroutine's frame.
    co_await NextFrame();
    e->push_back("frame 1");
    co_await NextFrame();
    e->push_back("frame 2");
    // Begun in the update phase of frame 2, this wait ends in that same frame, because the end of
    // the frame is still to come. The next one, begun at the end of frame 2, has to wait for frame
    // 3.
    co_await EndOfFrame();
    e->push_back("end of frame 2");
    co_await EndOfFrame();
    e->push_back("end of frame 3");
    co_await NextPhysicsStep();
    e->push_back("step 4a");
    co_await NextPhysicsStep();
    e->push_back("step 4b");
  }(&events));
  // An empty hook takes the "render" marks out of the list, which keeps the expected events
  // shorter.
  world.SetRenderHook({});
  for (int frame = 1; frame <= 4; ++frame) {
    events.push_back("frame " + std::to_string(frame) + " begins");
    // The first three frames are too short for a physics step. The fourth lasts two steps, so the
    // two physics waits end in one frame, one after each "step".
    world.Frame(frame == 4 ? 2 * Time::kFixedStep : 0.001);
  }
  EXPECT_THAT(events, ElementsAre("frame 1 begins", "update", "frame 1", "frame hook",
                                  "frame 2 begins", "update", "frame 2", "frame hook", "end of frame 2",
                                  "frame 3 begins", "update", "frame hook", "end of frame 3",
                                  "frame 4 begins", "step", "step 4a", "step", "step 4b", "update",
                                  "frame hook"));
}

// Starts sequences from a component's update, before this frame's waits are resumed. The
// end-of-frame wait still ends in the same frame; the other three skip the coming pass and resume
// a frame later, in the order they were started.
TEST_F(Sequences, WaitsBegunDuringAnUpdate) {
  bool first = true;
  probe->onUpdate = [&](TestProbe&) {
    // Only the first update starts anything; exchange clears the flag as it reads it. This
    // callback also replaces the one that logs "update", so that mark is absent.
    if (!std::exchange(first, false)) return;
    Start("next frame", NextFrame);
    Start("end of frame", EndOfFrame);
    Start("zero seconds", [] { return WaitSeconds(0); });
    Start("until", [] { return WaitUntil([] { return true; }); });
  };
  world.Frame(0.001);
  world.Frame(0.001);
  EXPECT_THAT(events, ElementsAre("next frame begins", "end of frame begins", "zero seconds begins",
                                  "until begins", "frame hook", "render", "end of frame resumed",
                                  "next frame resumed", "zero seconds resumed", "until resumed",
                                  "frame hook", "render"));
}

TEST_F(Sequences, ScaledSecondsFollowTheTimeScaleRealSecondsDoNot) {
  Start("scaled", [] { return WaitSeconds(0.5); });
  Start("real", [] { return WaitRealSeconds(0.5); });
  world.Frame(0.25);
  EXPECT_EQ(std::count(events.begin(), events.end(), "scaled resumed"), 0);
  world.GetTime().SetTimeScale(0.5f);
  world.Frame(0.25);
  EXPECT_EQ(std::count(events.begin(), events.end(), "scaled resumed"), 0);
  EXPECT_EQ(std::count(events.begin(), events.end(), "real resumed"), 1);
  world.Frame(0.25);
  EXPECT_EQ(std::count(events.begin(), events.end(), "scaled resumed"), 1);
}

// A time scale of 0 stops scaled time and with it the physics steps, so neither of those waits can
// end. The hundred frames add up to 10 real seconds, well past the real wait of 1.
TEST_F(Sequences, ScaledSecondsNeverPassWhilePaused) {
  world.GetTime().SetTimeScale(0);
  int steps = 0;
  probe->onPhysicsStep = [&](TestProbe&) { ++steps; };
  Start("scaled", [] { return WaitSeconds(0.1); });
  Start("step", NextPhysicsStep);
  Start("real", [] { return WaitRealSeconds(1); });
  for (int i = 0; i < 100; ++i) world.Frame(0.1);
  EXPECT_TRUE(probe->IsSequenceRunning("scaled"));
  EXPECT_TRUE(probe->IsSequenceRunning("step"));
  EXPECT_FALSE(probe->IsSequenceRunning("real"));
  EXPECT_EQ(steps, 0);
}

TEST_F(Sequences, WaitUntilResumesInTheFirstFrameTheConditionHolds) {
  int updates = 0;
  probe->onUpdate = [&](TestProbe&) { ++updates; };
  // The condition is looked at after the components' updates, so the update that raises the count
  // to 3 lets the body resume in that same third frame.
  Start("until", [&updates] { return WaitUntil([&updates] { return updates >= 3; }); });
  world.Frame(0.001);
  world.Frame(0.001);
  EXPECT_TRUE(probe->IsSequenceRunning("until"));
  world.Frame(0.001);
  EXPECT_FALSE(probe->IsSequenceRunning("until"));
}

TEST_F(Sequences, WithinAPhaseSequencesResumeInTheOrderTheyBeganToWait) {
  // Started as "b" before "a", so that an order by name would give a different result from the
  // order of waiting.
  Start("b", NextFrame);
  Start("a", NextFrame);
  Start("c", EndOfFrame);
  Start("d", EndOfFrame);
  events.clear();
  world.Frame(0.001);
  EXPECT_THAT(events, ElementsAre("update", "b resumed", "a resumed", "frame hook", "render",
                                  "c resumed", "d resumed"));
}

TEST_F(Sequences, AnAwaitedSequenceRunsInsideTheAwaitingOne) {
  probe->StartSequence(Parent(&events), "parent");
  world.SetRenderHook({});
  // Both bodies have run up to the child's first wait before any frame has passed.
  EXPECT_THAT(events, ElementsAre("parent begins", "child begins"));
  world.Frame(0.001);
  world.Frame(0.001);
  // The child ends at the end of frame 1 and the parent goes on at once, without losing a frame.
  // The parent's own wait begins there and so ends in frame 2.
  EXPECT_THAT(events, ElementsAre("parent begins", "child begins", "update", "child after a frame",
                                  "frame hook", "child ends", "child freed", "parent after child",
                                  "update", "parent ends", "frame hook"));
  EXPECT_FALSE(probe->IsSequenceRunning("parent"));
}

TEST_F(Sequences, StoppingTheAwaitingSequenceFreesTheAwaitedOne) {
  probe->StartSequence(Parent(&events), "parent");
  probe->StopSequence("parent");
  // The child is freed inside the stop call, before another frame runs, because the parent's frame
  // owns the sequence it awaits.
  EXPECT_THAT(events, ElementsAre("parent begins", "child begins", "child freed"));
  world.Frame(0.001);
  EXPECT_THAT(events, ElementsAre("parent begins", "child begins", "child freed", "update",
                                  "frame hook", "render"));
}

TEST_F(Sequences, StopByIdNameOrAll) {
  auto* other = world.CreateObject("Other")->AddComponent<TestProbe>();
  // Another component uses the name "x" too. Names are looked up per component, so stopping "x" on
  // the probe must leave this one running.
  other->StartSequence(Mark(&events, "theirs", NextFrame), "x");
  SequenceId first = Start("x", NextFrame);
  Start("x", NextFrame);
  Start("y", NextFrame);
  Start("z", NextFrame);

  // An id picks out one sequence even where two on the same component share a name; the name then
  // stops what is left.
  probe->StopSequence(first);
  EXPECT_FALSE(world.Sequences().IsRunning(first));
  EXPECT_TRUE(probe->IsSequenceRunning("x"));  // the second "x"
  probe->StopSequence("x");
  EXPECT_FALSE(probe->IsSequenceRunning("x"));
  EXPECT_TRUE(probe->IsSequenceRunning("y"));
  EXPECT_TRUE(other->IsSequenceRunning("x"));
  probe->StopAllSequences();
  EXPECT_FALSE(probe->IsSequenceRunning("y"));
  EXPECT_FALSE(probe->IsSequenceRunning("z"));

  events.clear();
  world.Frame(0.001);
  EXPECT_THAT(events, ElementsAre("update", "theirs resumed", "frame hook", "render"));
}

// The counting body is endless, so only the deactivation can stop it. Switching the parent on
// again does not bring it back, and the count stays at 1 from the one frame before.
TEST_F(Sequences, DeactivatingTheObjectOrAParentStopsThem) {
  GameObject* parent = world.CreateObject("Parent");
  owner->SetParent(parent);
  int frames = 0;
  probe->StartSequence(EveryFrame(&frames), "count");
  world.Frame(0.001);
  parent->SetActive(false);
  EXPECT_FALSE(probe->IsSequenceRunning("count"));
  parent->SetActive(true);
  world.Frame(0.001);
  EXPECT_EQ(frames, 1);

  probe->StartSequence(EveryFrame(&frames), "count");
  owner->SetActive(false);
  // No frame runs between off and on, so the stop must happen in the SetActive call itself and not
  // at a later check.
  owner->SetActive(true);
  world.Frame(0.001);
  EXPECT_EQ(frames, 1);
}

// Sequences depend on the object being active, not on the component being enabled, so the count
// goes on for both frames.
TEST_F(Sequences, SwitchingTheComponentOffDoesNotStopThem) {
  int frames = 0;
  probe->StartSequence(EveryFrame(&frames), "count");
  probe->SetEnabled(false);
  world.Frame(0.001);
  world.Frame(0.001);
  EXPECT_EQ(frames, 2);
  EXPECT_TRUE(probe->IsSequenceRunning("count"));

  // A switched-off component may still start them; an inactive object may not.
  EXPECT_NE(probe->StartSequence(EveryFrame(&frames), "more"), 0u);
  owner->SetActive(false);
  EXPECT_FALSE(probe->IsSequenceRunning("count"));
  EXPECT_FALSE(probe->IsSequenceRunning("more"));
  // The refusal shows in two ways: the id is 0 and a log line names the sequence.
  EXPECT_EQ(probe->StartSequence(EveryFrame(&frames), "refused"), 0u);
  EXPECT_TRUE(Log::Contains("sequence refused not started"));
}

TEST_F(Sequences, DestroyingTheOwnerStopsThem) {
  int frames = 0;
  Events freed;
  probe->StartSequence(EveryFrame(&frames), "count");
  probe->StartSequence(Parent(&freed), "nested");
  world.Destroy(owner);
  world.Frame(0.001);  // resumed once more before the destroy
  EXPECT_EQ(frames, 1);
  // The deferred destroy lets the child resume once from its frame wait, then frees it before its
  // end-of-frame wait is over, so "child ends" is missing.
  EXPECT_THAT(freed, ElementsAre("parent begins", "child begins", "child after a frame",
                                 "child freed"));
  EXPECT_EQ(world.Sequences().Count(), 0u);

  auto* gadget = world.CreateObject("G")->AddComponent<TestGadget>();
  gadget->StartSequence(EveryFrame(&frames), "count");
  // Destroys just the component and does so at once. Its sequence never gets to resume, and the
  // count stays at 1.
  world.DestroyImmediate(gadget);
  world.Frame(0.001);
  EXPECT_EQ(frames, 1);
}

// After DestroyImmediate the sequence's component is gone while its body still runs, so the
// body uses only its parameters.
Sequence DestroyOwnObject(World* world, GameObject* object, bool immediately, Events* events) {
  co_await NextFrame();
  if (immediately) world->DestroyImmediate(object);
  else world->Destroy(object);
  // Logged after the destroy call to show that the body runs on to its next wait even when the
  // object is already gone. The sequence is dropped at that wait.
  events->push_back("destroy asked");
  co_await NextFrame();
  events->push_back("ran after its object was destroyed");
}

class SelfDestroy : public Sequences, public ::testing::WithParamInterface<bool> {};

TEST_P(SelfDestroy, ASequenceMayDestroyItsOwnObject) {
  // The Ref turns false once the object is destroyed, which the raw owner pointer cannot show.
  Ref<GameObject> ref = owner;
  probe->StartSequence(DestroyOwnObject(&world, owner, GetParam(), &events), "self");
  // Started second, so its turn in the pass comes after "self" has asked for the destroy.
  probe->StartSequence(Mark(&events, "sibling", NextFrame), "sibling");
  world.Frame(0.001);
  // A body that had wrongly survived the first frame would resume here and log its last line.
  world.Frame(0.001);
  EXPECT_FALSE(ref);
  EXPECT_EQ(std::count(events.begin(), events.end(), "destroy asked"), 1);
  EXPECT_EQ(std::count(events.begin(), events.end(), "ran after its object was destroyed"), 0);
  // The sibling has the same owner: an immediate destroy stops it before its turn comes, a
  // deferred one only once the frame's waits are done.
  EXPECT_EQ(std::count(events.begin(), events.end(), "sibling resumed"), GetParam() ? 0 : 1);
  EXPECT_EQ(world.Sequences().Count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Sequence, SelfDestroy, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Immediately" : "Deferred"; });

enum class StopBy { Name, All, Deactivating };

const char* Describe(StopBy how) {
  switch (how) {
    case StopBy::Name: return "ByName";
    case StopBy::All: return "All";
    case StopBy::Deactivating: return "ByDeactivating";
  }
  // Reached only by a value outside the enumerators; without it the function could end with no
  // return value.
  return "?";
}

void PrintTo(StopBy how, std::ostream* os) { *os << Describe(how); }

// Stops itself while its own body is running. The body still gets as far as its next wait, so
// "stop asked" is logged and the line after the wait is not. The name "self" must match the one
// given at the start.
Sequence StopSelf(TestProbe* owner, StopBy how, Events* events) {
  co_await NextFrame();
  if (how == StopBy::Name) owner->StopSequence("self");
  else if (how == StopBy::All) owner->StopAllSequences();
  else owner->Owner()->SetActive(false);
  events->push_back("stop asked");
  co_await NextFrame();
  events->push_back("ran after stopping");
}

class SelfStop : public Sequences, public ::testing::WithParamInterface<StopBy> {};

TEST_P(SelfStop, ASequenceMayStopItself) {
  probe->StartSequence(StopSelf(probe, GetParam(), &events), "self");
  // The first frame does the stopping; the other two give a body that was still alive the chance
  // to show itself.
  for (int i = 0; i < 3; ++i) world.Frame(0.001);
  EXPECT_EQ(std::count(events.begin(), events.end(), "stop asked"), 1);
  EXPECT_EQ(std::count(events.begin(), events.end(), "ran after stopping"), 0);
  EXPECT_FALSE(probe->IsSequenceRunning("self"));
  EXPECT_EQ(world.Sequences().Count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Sequence, SelfStop,
                         ::testing::Values(StopBy::Name, StopBy::All, StopBy::Deactivating),
                         [](const auto& info) { return std::string(Describe(info.param)); });

// Clean-up code that stops another sequence when its own sequence's frame is freed.
struct StopsOnExit {
  TestProbe* owner;
  // Makes a second stop call while the first is still freeing frames, so the probe's list of
  // sequences changes in the middle of the work.
  ~StopsOnExit() { owner->StopSequence("other"); }
};

// Never ends by itself, so the guard's destructor runs only when the sequence is stopped or its
// owner is destroyed.
Sequence WithCleanUp(TestProbe* owner) {
  StopsOnExit cleanUp{owner};
  for (;;) co_await NextFrame();
}

TEST_F(Sequences, CleanUpCodeMayStopOtherSequences) {
  // Three rounds mix the names, so stopping "cleaning" frees three frames whose clean-up reaches
  // for "other" entries lying between them, and the bystanders must come through.
  for (int i = 0; i < 3; ++i) {
    probe->StartSequence(WithCleanUp(probe), "cleaning");
    Start("other", NextFrame);
    Start("bystander", NextFrame);
  }
  probe->StopSequence("cleaning");
  EXPECT_FALSE(probe->IsSequenceRunning("other"));
  EXPECT_TRUE(probe->IsSequenceRunning("bystander"));

  probe->StartSequence(WithCleanUp(probe), "cleaning");
  Start("other", NextFrame);
  // Here the clean-up calls back into a component that is itself being destroyed. The count of 0
  // covers the bystanders of the first part too.
  world.DestroyImmediate(owner);
  EXPECT_EQ(world.Sequences().Count(), 0u);
}

TEST_F(Sequences, AConditionMayStartAndStopSequences) {
  // These began to wait before "until", yet the condition stops them before their turn comes, so
  // none of them logs that it resumed.
  for (int i = 0; i < 3; ++i) Start("other", NextFrame);
  Start("until", [this] {
    return WaitUntil([this] {
      probe->StopSequence("other");
      // Adds a sequence while the waits are being worked through. It is started without a name,
      // which StartSequence allows.
      probe->StartSequence(Mark(&events, "started by a condition", NextFrame));
      return true;
    });
  });
  world.Frame(0.001);
  EXPECT_EQ(std::count(events.begin(), events.end(), "other resumed"), 0);
  EXPECT_EQ(std::count(events.begin(), events.end(), "until resumed"), 1);
}

TEST_F(Sequences, ASequenceMayStartAndStopOthers) {
  SequenceId victim = Start("victim", NextFrame);
  probe->StartSequence([](TestProbe* p, Events* e, SequenceId victim) -> Sequence {
    // The stop and the start both happen inside the outer StartSequence call, before the first
    // wait, so the next frame finds the victim gone and "spawned" already waiting.
    p->StopSequence(victim);
    p->StartSequence(Mark(e, "spawned", NextFrame), "spawned");
    co_await NextFrame();
  }(probe, &events, victim));
  world.Frame(0.001);
  EXPECT_EQ(std::count(events.begin(), events.end(), "victim resumed"), 0);
  EXPECT_EQ(std::count(events.begin(), events.end(), "spawned resumed"), 1);
}

// Throws after a wait, so the exception comes up while a frame is resuming the body and not in the
// call that started it.
Sequence Throws(Events* events) {
  FrameGuard guard{events, "thrower"};
  co_await NextFrame();
  throw std::runtime_error("fan jammed");
}

Sequence AwaitsThrower(Events* events) {
  co_await Throws(events);
  events->push_back("went on after the exception");
  co_await NextFrame();
}

// The exception ends the awaiting body as well: it never passes its co_await. The child's frame is
// freed exactly once, and World::Frame returns normally with the message in the log.
TEST_F(Sequences, AnExceptionInAnAwaitedSequenceStopsTheWholeSequence) {
  probe->StartSequence(AwaitsThrower(&events), "outer");
  world.Frame(0.001);
  world.Frame(0.001);
  EXPECT_FALSE(probe->IsSequenceRunning("outer"));
  EXPECT_EQ(std::count(events.begin(), events.end(), "went on after the exception"), 0);
  EXPECT_EQ(std::count(events.begin(), events.end(), "thrower freed"), 1);
  EXPECT_TRUE(Log::Contains("A sequence stopped on an exception: fan jammed"));
}

TEST_F(Sequences, AnExceptionStopsTheSequenceWithALogLine) {
  // The same for a body that nobody awaits. The exception must not reach the caller of
  // World::Frame, or the test would fail at that call.
  probe->StartSequence([]() -> Sequence {
    co_await NextFrame();
    throw std::runtime_error("fan jammed");
  }(), "throws");
  world.Frame(0.001);
  EXPECT_FALSE(probe->IsSequenceRunning("throws"));
  EXPECT_TRUE(Log::Contains("fan jammed"));
}

}  // namespace
}  // namespace kb::test
