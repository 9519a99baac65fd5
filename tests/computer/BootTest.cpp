// The laptop's power on a stand-in screen: the boot to the lock screen, the BIOS toggle, the
// BIOS and the shutdown, on the timings a player sees.

#include "computer/Boot.h"

#include <gtest/gtest.h>

#include "computer/BIOS.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace kb {
namespace {

// Builds a laptop screen out of bare objects, presses its buttons by calling Boot directly, and
// steps the world by frames to check what is shown at given moments. A start leads to the lock
// screen, or to the BIOS if that was asked for while loading, and a press on a running system
// leads to the shutdown. The checks add up the time run since the press, so changing one Run call
// shifts every later check in its test.
class BootTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.SetPrefs(&prefs);
    GameObject* screen = world.CreateObject("Laptop Screen");
    GameObject* bootObject = world.CreateObject("Boot", screen);
    boot = screen->AddComponent<Boot>();
    boot->BootObject = bootObject;
    boot->ConsoleEnter = Child("Cursor", bootObject);
    boot->SystemLogo = Child("Logo", bootObject);
    boot->LoadtingDots = Child("Dots", bootObject);
    boot->TurnActionButton = Child("Power", screen, true);
    boot->TurnActionButton->AddComponent<Image>();
    // Icon must be created before Label: the helpers below read them as child 0 and child 1.
    Child("Icon", boot->TurnActionButton.Get(), true)->AddComponent<Image>();
    Child("Label", boot->TurnActionButton.Get(), true)->AddComponent<Text>();
    boot->NeedBiosButton = Child("BIOS Toggle", screen);
    Child("Label", boot->NeedBiosButton.Get(), true)->AddComponent<Text>();
    boot->NextStage = Child("Lock Screen", screen);
    boot->Shutdown = Child("Shutdown", screen);
    boot->BiosObject = Child("BIOS", screen);
    boot->BiosObject->AddComponent<BIOS>();
    boot->Programs = Child("Programs", screen, true);
    // Stands for an open program, so that the shutdown has something to clear.
    Child("Window", boot->Programs.Get(), true);
    GameObject* lid = world.CreateObject("Lid");
    boot->BackLightMaterial = lid->AddComponent<MeshRenderer>();
  }

  GameObject* Child(const std::string& name, GameObject* parent, bool active = false) {
    GameObject* o = world.CreateObject(name, parent);
    o->SetActive(active);
    return o;
  }
  void Run(double seconds) {
    // The added half rounds to the nearest frame; without it a product that lands just under a
    // whole number, such as 371.999 for 6.2 s, would lose a frame.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) world.Frame(1.0 / 60);
  }
  Color Icon() const { return boot->TurnActionButton->Child(0)->GetComponent<Image>()->color; }
  std::string Label() const { return boot->TurnActionButton->Child(1)->GetComponent<Text>()->text; }
  bool Backlight() const { return boot->BackLightMaterial->MainMaterial().emission; }

  MemoryPreferenceStore prefs;
  World world;
  Boot* boot = nullptr;
};

TEST_F(BootTest, TheSystemStartsToTheLockScreenAndTogglingTheBiosTwiceChangesNothing) {
  boot->TurnOperatingSystem();
  EXPECT_TRUE(boot->SystemIsLoading);
  EXPECT_TRUE(boot->NeedBiosButton->ActiveSelf());
  EXPECT_EQ(Icon(), Boot::kBlinkYellow);
  boot->TurnOperatingSystem();  // loading: ignored
  Run(1);
  boot->SwitchNeedBios();
  EXPECT_EQ(Label(), "BIOS");
  EXPECT_EQ(Icon(), boot->onBIOScollor);
  boot->SwitchNeedBios();
  EXPECT_FALSE(boot->NeedBios);
  EXPECT_EQ(Label(), "ActionsButton_TurnOn") << "the key comes back when no table is loaded";
  Run(6.2);
  // 7.2 s after the press the choice is closed and the logo is up. At 8.7 s the backlight is on
  // but the lock screen is not, and by 13.2 s the start is finished.
  EXPECT_FALSE(boot->NeedBiosButton->ActiveSelf());
  EXPECT_TRUE(boot->SystemLogo->ActiveSelf());
  EXPECT_FALSE(boot->BiosObject->ActiveSelf());
  Run(1.5);
  EXPECT_TRUE(Backlight());
  EXPECT_FALSE(boot->NextStage->ActiveSelf());
  Run(4.5);
  EXPECT_TRUE(boot->NextStage->ActiveSelf());
  EXPECT_TRUE(boot->SystemIsOn);
  EXPECT_FALSE(boot->SystemIsLoading);
  EXPECT_EQ(Icon(), Color::White());
  EXPECT_EQ(Label(), "ActionsButton_TurnOff");
  EXPECT_FALSE(boot->BootObject->ActiveSelf());
}

TEST_F(BootTest, WithTheBiosAskedForTheStartEndsInTheBiosAndThePowerButtonLeavesItOff) {
  boot->TurnOperatingSystem();
  // Asked for once, unlike the two toggles above that cancel out, so the start turns off to the
  // BIOS at about 7 s.
  boot->SwitchNeedBios();
  // Seven seconds after the press, give or take the frames each wait ends on.
  Run(6.8);
  EXPECT_FALSE(boot->BiosIsOn);
  Run(0.5);
  EXPECT_TRUE(boot->BiosIsOn);
  EXPECT_TRUE(boot->BiosObject->ActiveSelf());
  EXPECT_FALSE(boot->SystemIsLoading);
  EXPECT_FALSE(boot->SystemLogo->ActiveSelf());
  // No frames are run after this press: leaving the BIOS takes effect at once and also clears the
  // request, so the next start would not return to it.
  boot->TurnOperatingSystem();
  EXPECT_FALSE(boot->BiosIsOn);
  EXPECT_FALSE(boot->BiosObject->ActiveSelf());
  EXPECT_FALSE(boot->NeedBios);
  EXPECT_FALSE(boot->SystemIsOn);
  EXPECT_EQ(Label(), "ActionsButton_TurnOn");
}

TEST_F(BootTest, ARunningSystemHidesAtOnceAndTheScreenGoesDarkLater) {
  boot->TurnOperatingSystem();
  // Just past the 13.2 s by which a start is complete.
  Run(13.3);
  ASSERT_TRUE(boot->SystemIsOn);
  boot->TurnOperatingSystem();
  EXPECT_FALSE(boot->NextStage->ActiveSelf());
  EXPECT_TRUE(boot->ShutdownProcess);
  EXPECT_TRUE(boot->Shutdown->ActiveSelf());
  boot->TurnOperatingSystem();  // shutting down: ignored
  Run(4.4);
  // The light is still on 4.4 s after the press and off at 4.6 s, which places the end of the
  // shutdown between the two.
  EXPECT_TRUE(Backlight());
  Run(0.2);
  EXPECT_FALSE(Backlight());
  EXPECT_FALSE(boot->ShutdownProcess);
  // The parent is the screen itself, so the whole of it is switched off, not just the boot
  // picture.
  EXPECT_FALSE(boot->BootObject->Parent()->ActiveSelf());
  // The program windows are counted after one more frame, by which time their removal has taken
  // effect.
  world.Frame(1.0 / 60);
  EXPECT_EQ(boot->Programs->ChildCount(), 0u);
}

}  // namespace
}  // namespace kb
