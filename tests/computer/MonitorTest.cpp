// The monitor from its real template on a stand-in table: fast boot, the two ways of
// switching off, and a boot cut short by the monitor going inactive.

#include "computer/Monitor.h"

#include <gtest/gtest.h>

#include "engine/assets/AssetLibrary.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "workshop/TableBase.h"

namespace kb {
namespace {

// Runs the monitor's power cycle frame by frame and checks which of its screens is active at each
// stage. The table here has empty overrides, as the monitor needs a table to link to but these
// tests expect nothing back from it. The fixture hangs the monitor under that table, and its
// helpers advance time and look up screens by index. Time matters throughout: some checks follow a
// call directly and so demand an immediate effect, others wait for a timed sequence to end.
class MonitorTestTable final : public TableBase {
  KB_COMPONENT(MonitorTestTable)
 public:
  void OFFComputer() override {}
  void SetStickersSurfaceActivity(bool, const std::string&, const GameObject*) override {}
  void ContunePutNewCase(const GameObject*, const std::string&) override {}
  void SwithOutlineActivity(bool) override {}
};

class MonitorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.SetAssets(&assets);
    world.SetPrefs(&prefs);
    GameObject* tableObject = world.CreateObject("Table");
    table = tableObject->AddComponent<MonitorTestTable>();
    const GameObject* monitorTemplate = assets.Template("Monitor");
    ASSERT_TRUE(monitorTemplate);
    monitor = world.Instantiate(*monitorTemplate, tableObject)->GetComponent<Monitor>();
    ASSERT_TRUE(monitor);
    ASSERT_EQ(monitor->TableScript.Get(), table);
  }
  // Adding 0.5 rounds to the nearest frame, so a product such as 0.2 * 60 that lands just under 12
  // does not lose one. The logo is sampled after every frame and latched, so even a single frame
  // of it is remembered.
  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
      world.Frame(1.0 / 60);
      if (GameObject* logo = Part(Monitor::kBootScreen) ? Part(Monitor::kBootScreen)->Child(1) : nullptr)
        logoShown = logoShown || logo->ActiveInHierarchy();
    }
  }
  // Null while the monitor has no screen object, which is the state after switching off; Shows
  // then answers false instead of crashing.
  GameObject* Part(int index) const {
    GameObject* screen = monitor->MonitorUIObject.Get();
    return screen ? screen->Child(static_cast<std::size_t>(index)) : nullptr;
  }
  bool Shows(int index) const { return Part(index) && Part(index)->ActiveSelf(); }

  AssetLibrary assets{KB_ASSETS_DIR};
  MemoryPreferenceStore prefs;
  World world;
  MonitorTestTable* table = nullptr;
  Monitor* monitor = nullptr;
  bool logoShown = false;
};

TEST_F(MonitorTest, AFastBootShowsItsScreenAtOnceAndNeverTheLogo) {
  table->fastBoot = true;
  monitor->StartMonitor();
  EXPECT_TRUE(Shows(Monitor::kFastBootScreen));
  EXPECT_FALSE(Shows(Monitor::kBootScreen));
  EXPECT_FALSE(monitor->MonitorIsStarting);
  // Thirteen seconds is enough for a normal boot to reach the system screen, so a logo that came
  // late would be caught too.
  Run(13);
  EXPECT_FALSE(logoShown);
}

TEST_F(MonitorTest, ANormalSwitchOffShowsTheShutdownForTwoSecondsAndAHardOneEndsAtOnce) {
  monitor->StartMonitor();
  EXPECT_TRUE(monitor->MonitorIsStarting);
  EXPECT_TRUE(Shows(Monitor::kBootScreen));
  Run(13);
  ASSERT_TRUE(Shows(Monitor::kSystemScreen));
  EXPECT_FALSE(monitor->MonitorIsStarting);

  monitor->StopMonitor(false);
  EXPECT_TRUE(monitor->ShutdownProcces);
  EXPECT_FALSE(Shows(Monitor::kSystemScreen));
  EXPECT_TRUE(Shows(Monitor::kShutdownScreen));
  // The two waits bracket the two seconds: 114 frames in the screen still exists, and at 126 it
  // must be gone.
  Run(1.9);
  EXPECT_TRUE(monitor->MonitorUIObject);
  Run(0.2);
  EXPECT_FALSE(monitor->MonitorUIObject);
  EXPECT_FALSE(monitor->ShutdownProcces);

  monitor->StartMonitor();
  Run(1);
  // Halts the boot one second in, so the hard switch-off has to remove the screen by itself,
  // within the call.
  monitor->StopAllSequences();
  monitor->StopMonitor(true);
  EXPECT_FALSE(monitor->MonitorUIObject);
  EXPECT_FALSE(monitor->ShutdownProcces);
  monitor->StopMonitor(true);  // switched off twice: nothing left to do
  EXPECT_FALSE(monitor->ShutdownProcces);
}

TEST_F(MonitorTest, AMonitorThatWasInactiveDuringItsBootComesBackShowingTheSystem) {
  monitor->StartMonitor();
  Run(3);
  monitor->Owner()->SetActive(false);
  Run(1);
  monitor->Owner()->SetActive(true);
  // No frame runs after the reactivation, so SetActive itself must bring the system up; the halted
  // boot is not resumed.
  EXPECT_TRUE(Shows(Monitor::kSystemScreen));
  EXPECT_FALSE(monitor->MonitorIsStarting);
  // Reads the logo's own flag, since ActiveInHierarchy would also be false merely because a parent
  // is hidden.
  EXPECT_FALSE(Part(Monitor::kBootScreen)->Child(1)->ActiveSelf());
  // Entering needs a case on the table; this stand-in has none.
  monitor->SetMonitorCamera(true);
  EXPECT_FALSE(monitor->IsEntered());
}

}  // namespace
}  // namespace kb
