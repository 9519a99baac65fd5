// The BIOS's first page: the facts of the machine the tests run on, as the operating system
// reports them, and a clock that runs only while that page is open.

#include "computer/BIOS.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/device/DeviceFacts.h"
#include "engine/device/LocalClock.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"

namespace kb {
namespace {

// The first value of a "key : value" line, read here apart from the game's own reader.
std::string ProcValue(const char* file, const std::string& key) {
  std::ifstream in(file);
  // The key is matched as a prefix of the line and the first match wins. A file that cannot be
  // opened or has no such key gives an empty string.
  for (std::string line; std::getline(in, line);)
    if (line.rfind(key, 0) == 0 && line.find(':') != std::string::npos) {
      std::string value = line.substr(line.find(':') + 1);
      // A value of nothing but blanks makes the search return npos, and the erase then empties the
      // string.
      value.erase(0, value.find_first_not_of(" \t"));
      return value;
    }
  return {};
}

// Builds a BIOS with six labels and two tabs by hand. The tests switch the root on themselves,
// since that is the moment the first page is filled in.
class BiosTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.SetPrefs(&prefs);
    root = world.CreateObject("BIOS");
    // Off while the fields are wired, so that the component does not come up with its labels and
    // tabs still unset.
    root->SetActive(false);
    bios = root->AddComponent<BIOS>();
    for (Ref<Text>* label : {&bios->CpuModel, &bios->CpuCoreSpeed, &bios->CpuThreadNumb, &bios->MemorySize,
                             &bios->SystemDate, &bios->SystemTime})
      *label = world.CreateObject("Label", root)->AddComponent<Text>();
    for (int i = 0; i < 2; ++i) {
      GameObject* button = world.CreateObject("Tab " + std::to_string(i), root);
      button->AddComponent<Image>();
      world.CreateObject("Label", button)->AddComponent<Text>();
      bios->FunctionArray.push_back({button->AddComponent<Button>(), world.CreateObject("Page", root)});
    }
  }
  // The facts and the clock are set for the whole process, so they are put back for the next test.
  // The clock's function also refers to a local variable of its test and must not outlive it.
  void TearDown() override {
    DeviceFacts::Use(nullptr);
    LocalClock::Use({});
  }

  MemoryPreferenceStore prefs;
  World world;
  GameObject* root = nullptr;
  BIOS* bios = nullptr;
};

TEST_F(BiosTest, TheFirstPageShowsTheProcessorAndMemoryTheSystemReports) {
  root->SetActive(true);
  const std::string model = ProcValue("/proc/cpuinfo", "model name");
  // Some processors have no "model name" line; then the label only has to hold something.
  if (!model.empty()) {
    EXPECT_EQ(bios->CpuModel->text, model);
  }
  EXPECT_FALSE(bios->CpuModel->text.empty());
  // The line reads like "16384000 kB"; stoll stops at the blank, and dividing by 1024 below gives
  // 16000 MB, with 2 percent or 320 MB allowed either way.
  const long long totalKb = std::stoll(ProcValue("/proc/meminfo", "MemTotal"));
  const std::string memory = bios->MemorySize->text;
  ASSERT_TRUE(memory.ends_with(" MB")) << memory;
  EXPECT_NEAR(std::stod(memory), totalKb / 1024.0, totalKb / 1024.0 * 0.02);
  int processors = 0;
  std::ifstream cpuinfo("/proc/cpuinfo");
  // The comparison adds 1 for each line that begins with "processor".
  for (std::string line; std::getline(cpuinfo, line);) processors += line.rfind("processor", 0) == 0;
  EXPECT_EQ(bios->CpuThreadNumb->text, std::to_string(processors));
  EXPECT_TRUE(bios->CpuCoreSpeed->text.ends_with(" MHz"));
}

class FakeFacts final : public DeviceFacts {
 public:
  std::string ProcessorName() const override { return "Test CPU 9000"; }
  int ProcessorMHz() const override { return 3600; }
  int LogicalProcessors() const override { return 12; }
  long long MemoryMB() const override { return 16384; }
};

TEST_F(BiosTest, TheClockRunsOnlyWhileTheFirstTabIsOpen) {
  DeviceFacts::Use(std::make_unique<FakeFacts>());
  std::tm now{};
  // The year counts from 1900 and the month from 0, so 126 and 11 are December 2026.
  now.tm_year = 126, now.tm_mon = 11, now.tm_mday = 24, now.tm_hour = 23, now.tm_min = 59, now.tm_sec = 58;
  // Captured by reference, so each later change to now moves the game's clock.
  LocalClock::Use([&] { return now; });
  root->SetActive(true);
  EXPECT_EQ(bios->CpuModel->text, "Test CPU 9000");
  EXPECT_EQ(bios->CpuCoreSpeed->text, "3600 MHz");
  EXPECT_EQ(bios->CpuThreadNumb->text, "12");
  EXPECT_EQ(bios->MemorySize->text, "16384 MB");
  EXPECT_EQ(bios->SystemDate->text, "[24/12/2026]");
  EXPECT_TRUE(bios->FunctionArray[0].FunctionPage->ActiveSelf());
  EXPECT_FALSE(bios->FunctionArray[1].FunctionPage->ActiveSelf());

  now.tm_sec = 59;
  world.Frame(1.0 / 60);
  EXPECT_EQ(bios->SystemTime->text, "[23:59:59]");
  bios->FunctionArray[1].FunctionButton->onClick.Invoke();
  EXPECT_FALSE(bios->FunctionArray[0].FunctionPage->ActiveSelf());
  EXPECT_TRUE(bios->FunctionArray[1].FunctionPage->ActiveSelf());
  EXPECT_EQ(bios->FunctionArray[1].FunctionButton->Owner()->GetComponent<Image>()->color, bios->BackgroundColor);
  // Midnight passes while the second tab is open. The label must keep 23:59:59, then jump straight
  // to the present time when the first tab returns, not carry on from where it stopped.
  now.tm_hour = 0, now.tm_min = 0, now.tm_sec = 3;
  world.Frame(1.0 / 60);
  EXPECT_EQ(bios->SystemTime->text, "[23:59:59]");
  bios->FunctionArray[0].FunctionButton->onClick.Invoke();
  world.Frame(1.0 / 60);
  EXPECT_EQ(bios->SystemTime->text, "[00:00:03]");
}

}  // namespace
}  // namespace kb
