// The sandbox's fan slot, played as a player would: the lit slot is tapped, the fan moves in,
// remove mode lights it for removal, and it moves out.

#include "tests/app/RunnerFixture.h"

namespace kb::test {
namespace {

class SlotScenarioTest : public RunnerFixture {};

TEST_F(SlotScenarioTest, ALitSlotTakesItsPartAndGivesItBack) {
  RunResult run = Play(R"S(
# The slot lights itself half a second in; the install pass comes on with it.
frames 40
expect active "Fan Slot/Install" true
expect enabled "Systems/Install Pass" OutlinePass true
expect enabled "Systems/Remove Pass" OutlinePass false
tap "Fan Slot/Install"
# The copy carries the template's name and starts its move from the remove placement.
expect exists "Fan Slot/Whirl120"
expect missing "Fan Slot/Whirl120(Clone)"
expect active "Fan Slot/Install" false
expect enabled "Systems/Install Pass" OutlinePass false
expect log "StartComponentAnimation | Is Forward: True | AnimateObject is null: False"
# 20 steps of 0.02 s: not there after 0.2 s, exactly there after 0.4 s.
wait 0.2
expect nolog "never"
expect field "Fan Slot" Slot Iterations 20
wait 0.25
expect localposition "Fan Slot/Whirl120" 0 0 0
# Through the camera, like a finger: the remove-mode button lights the remove highlight.
touchobject "Remove Mode Button"
expect log RemoveModeOn
expect active "Fan Slot/Remove" true
expect enabled "Systems/Remove Pass" OutlinePass true
tap "Fan Slot/Remove"
expect exists "Fan Slot/Whirl120"
wait 0.5
expect missing "Fan Slot/Whirl120"
expect enabled "Systems/Remove Pass" OutlinePass false
# The slot lights again for the next install.
wait 1.1
expect active "Fan Slot/Install" true
)S");
  EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST_F(SlotScenarioTest, APartMovesInOverTwentyPhysicsSteps) {
  // The finger going down places step 1 at once; with the frame it lifts in, frames of
  // 1/60 s then give 10 steps of 0.02 s in 12 frames, so the part (coming from z = -0.3)
  // has 11 of its 20 steps behind it.
  RunResult run = Play(R"S(
frames 39
tap "Fan Slot/Install"
frames 10
expect localposition "Fan Slot/Whirl120" 0 0 -0.135
)S");
  EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST_F(SlotScenarioTest, TheFirstStartWritesTheDefaultStockOnce) {
  ASSERT_EQ(Play("expect pref FirstStart 0\nexpect pref Whirl120ItemCount 2\n"
                 "expect pref AeroMItemCount 1\npref set int Whirl120ItemCount 7\n")
                .exitCode,
            0);
  RunResult second = Play("expect pref Whirl120ItemCount 7\n");
  EXPECT_EQ(second.exitCode, 0) << second.output;
}

}  // namespace
}  // namespace kb::test
