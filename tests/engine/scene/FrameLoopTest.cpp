/*
 * Checks what one call to Frame does with its time: how many fixed physics steps come out of the
 * scaled delta, and in which order the phases run. A table drives the step counts, with a probe
 * counting the steps; the other test collects phase names in a list and then reads the clocks.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "tests/engine/TestComponents.h"

namespace kb::test {
namespace {

using ::testing::ElementsAre;

struct StepCase {
  // Becomes part of the test name, so it must be unique and hold only characters that GoogleTest
  // accepts there.
  const char* what;
  double frameDelta;
  int frames;
  float timeScale;
  int steps;
  friend void PrintTo(const StepCase& c, std::ostream* os) { *os << c.what; }
};

class PhysicsSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(PhysicsSteps, FollowScaledTimeInFixedSteps) {
  const StepCase& c = GetParam();
  World world;
  world.GetTime().SetTimeScale(c.timeScale);
  int steps = 0;
  auto* probe = world.CreateObject("Counter")->AddComponent<TestProbe>();
  probe->onPhysicsStep = [&](TestProbe&) {
    ++steps;
    EXPECT_TRUE(world.GetTime().InPhysicsStep());
    // Inside a step the delta is the fixed one, whatever the length of the frame.
    EXPECT_FLOAT_EQ(world.GetTime().DeltaTime(), Time::kFixedStep);
  };
  for (int i = 0; i < c.frames; ++i) world.Frame(c.frameDelta);
  EXPECT_EQ(steps, c.steps);
  EXPECT_EQ(world.GetTime().FrameCount(), static_cast<std::uint64_t>(c.frames));
}

// A step is 0.02 s. A frame of 0.07 s gives three steps with 0.01 s left over, and eight frames of
// 0.005 s add up to two. A 5 s stall would need 250 steps but stops at 16.
INSTANTIATE_TEST_SUITE_P(
    World, PhysicsSteps,
    ::testing::Values(StepCase{"SixtyHertz", 1 / 60.0, 60, 1, 50},
                      StepCase{"ExactlyOneStepPerFrame", 0.02, 100, 1, 100},
                      StepCase{"ShortFramesAddUp", 0.005, 8, 1, 2},
                      StepCase{"LongFrameCatchesUp", 0.07, 1, 1, 3},
                      StepCase{"StalledFrameIsCapped", 5.0, 1, 1, 16},
                      StepCase{"HalfSpeed", 0.02, 10, 0.5f, 5},
                      StepCase{"Paused", 0.1, 10, 0, 0},
                      StepCase{"NegativeScaleIsPaused", 0.1, 3, -1, 0}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(FrameLoop, PhasesRunInOrder) {
  World world;
  std::vector<std::string> phases;
  auto* probe = world.CreateObject("A")->AddComponent<TestProbe>();
  probe->onStart = [&](TestProbe&) { phases.push_back("start"); };
  probe->onPhysicsStep = [&](TestProbe&) { phases.push_back("step"); };
  probe->onUpdate = [&](TestProbe& p) {
    phases.push_back("update");
    EXPECT_FLOAT_EQ(p.GetWorld()->GetTime().DeltaTime(), 0.02f);
    EXPECT_FALSE(p.GetWorld()->GetTime().InPhysicsStep());
  };
  world.AddFrameHook([&] { phases.push_back("frame hook"); });
  world.SetRenderHook([&] { phases.push_back("render"); });
  // Half speed turns the 0.04 s frame into 0.02 s of scaled time, which is exactly one step.
  world.GetTime().SetTimeScale(0.5f);
  world.Frame(0.04);
  EXPECT_THAT(phases, ElementsAre("start", "step", "update", "frame hook", "render"));
  EXPECT_DOUBLE_EQ(world.GetTime().ScaledTime(), 0.02);
  EXPECT_DOUBLE_EQ(world.GetTime().RealTime(), 0.04);
  EXPECT_FLOAT_EQ(world.GetTime().UnscaledDeltaTime(), 0.04f);
}

}  // namespace
}  // namespace kb::test
