// The game shell played as a player: from the splash through the menu into a room, out to
// the menu and back, with settings that survive a restart and a reset that restores them.

#include "tests/app/RunnerFixture.h"

namespace kb::test {
namespace {

// Each test writes its steps and expectations into a text script, hands it to Play and checks in
// C++ only that the run exits with 0, printing the run's output if it does not. Stored preferences
// carry over from one Play to the next within a test, and the tests with two runs depend on that.
class ShellScenarioTest : public RunnerFixture {
 protected:
  // Passed as Play's second argument to pick the first scene. Tests that must store preferences
  // before a scene loads can instead use the script's own `scene` command after their `pref set`
  // lines.
  static constexpr const char* kFromSplash = "--scene Splash";
  // The path comes back already in quotes, so a child of the row has to be part of `row` and
  // cannot be appended to the result: Row("Graphics", "FSR/Toggle/Check") reaches the check mark
  // inside the FSR row's toggle.
  static std::string Row(const std::string& page, const std::string& row) {
    return "\"HUD/PauseScreen/Pause/Settings/Pages/" + page + "/Content/" + row + "\"";
  }
  // In a room: the pause screen's settings on the given page.
  static std::string OpenSettings(const std::string& page) {
    // Starts from the unpaused HUD, because its first press is the player's pause button. The
    // frames after each press let the next screen come up before it is pressed in turn. The text
    // ends in a newline, so callers append their next command directly.
    return "press HUD/PlayerController/PauseButton\nframes 3\npress HUD/PauseScreen/Pause/Menu/Settings\nframes 2\n"
           "press \"HUD/PauseScreen/Pause/Settings/Tabs/" + page + "\"\nframes 2\n";
  }
  // From the splash's first frame to the main menu.
  static constexpr const char* kToMenu = R"S(
expect active Canvas/Logo true
wait 9
expect exists Menu
expect active HUD/MenuCanvas true
)S";
};

// Two runs share one set of preferences: the first starts a game and changes three settings, the
// second sets nothing itself and finds what the first left behind.
TEST_F(ShellScenarioTest, ANewGameInTheGarageIsContinuedAndItsSettingsOutliveARestartUntilTheirGroupIsReset) {
  // With nothing saved, Continue is disabled and NewGame leads straight to the room list without
  // the reset question. Choosing the Garage stores SaveRoom 3, which is what enables Continue
  // later; the tutorial, once closed, stays away on that second visit. One press of Next takes
  // RenderScale from its default 100 to 105, and the speed is checked both as a stored value and
  // on the live Player.
  RunResult first = Play(std::string(kToMenu) + R"S(
expect field HUD/MenuCanvas/Continue Button interactable false
press HUD/MenuCanvas/NewGame
expect active HUD/SelectRoom true
expect active HUD/ResetGameQuestion false
press HUD/SelectRoom/Scroll/Content/Garage
expect pref SaveRoom 3
expect active HUD/LoaderCanvas/Loader true
expect log "Scene MainMenu loaded"
wait 7
expect exists "Room/Garage Door"
expect missing "Tables/Table 2"
expect active HUD/Tutorial/Canvas true
press HUD/Tutorial/Canvas/Window/Close
expect active HUD/Tutorial/Canvas false
press HUD/PlayerController/PauseButton
frames 3
expect active HUD/PauseScreen/Pause true
expect active HUD/PlayerController false
press HUD/PauseScreen/Pause/Menu/ExitToMenu
wait 1
expect exists Menu
expect field HUD/MenuCanvas/Continue Button interactable true
press HUD/MenuCanvas/Continue
wait 7
expect exists "Room/Garage Door"
expect active HUD/Tutorial/Canvas false
)S" + OpenSettings("Graphics") +
                         "press " + Row("Graphics", "RenderScale/Next") + "\npress " + Row("Graphics", "FSR/Toggle") +
                         "\npress \"HUD/PauseScreen/Pause/Settings/Tabs/Gameplay\"\nframes 2\npress " +
                         Row("Gameplay", "PlayerSpeed/Slider") + R"S(
expect pref RenderScale 105
expect pref FSR 1
expect pref PlayerSpeed 1.75
expect field Player Player Player_Speed 1.75
)S",
                         kFromSplash);
  // EXPECT lets the second run play even if this one failed, so read this failure first: the
  // restart's errors may only follow from it.
  EXPECT_EQ(first.exitCode, 0) << first.output;

  // Apply must stay disabled until a group is ticked. Resetting Graphics deletes its keys instead
  // of storing defaults, hence `nopref`, while PlayerSpeed belongs to another group and keeps
  // 1.75. Going back to the tab then shows the defaults: 100%, FSR off and 2x.
  RunResult restart = Play(std::string(kToMenu) + R"S(
press HUD/MenuCanvas/Continue
wait 7
expect exists "Room/Garage Door"
expect field Player Player Player_Speed 1.75
)S" + OpenSettings("Graphics") + "expect text " + Row("Graphics", "RenderScale/Value") + " 105%\n" +
                               "expect active " + Row("Graphics", "FSR/Toggle/Check") + " true\n" + R"S(
press HUD/PauseScreen/Pause/Settings/ResetOpen
frames 2
expect enabled HUD/PauseScreen/Pause/Reset/Apply Button true
expect field HUD/PauseScreen/Pause/Reset/Apply Button interactable false
press HUD/PauseScreen/Pause/Reset/ResetGraphics/Background
expect active HUD/PauseScreen/Pause/Reset/ResetGraphics/Toggle/Check true
press HUD/PauseScreen/Pause/Reset/Apply
expect nopref RenderScale
expect nopref FSR
expect pref PlayerSpeed 1.75
press HUD/PauseScreen/Pause/Reset/Back
frames 2
press "HUD/PauseScreen/Pause/Settings/Tabs/Graphics"
frames 2
)S" + "expect text " + Row("Graphics", "RenderScale/Value") + " 100%\n" +
                               "expect active " + Row("Graphics", "FSR/Toggle/Check") + " false\n" +
                               "expect text " + Row("Graphics", "AntiAliasing/Value") + " 2x\n",
                           kFromSplash);
  EXPECT_EQ(restart.exitCode, 0) << restart.output;
}

TEST_F(ShellScenarioTest, StoredSettingsOutsideTheirRangeAreBroughtIntoItAndLogged) {
  // The bad values are stored in a run of their own, so that the next run meets them as it starts.
  // ASSERT stops the test here because without them the second run would have nothing to correct.
  ASSERT_EQ(Play(R"S(
pref set int RenderScale 9000
pref set int FPSLimit -5
pref set int AntiAliasingValue 3
pref set int TextureScale 7
pref set int CameraSensitivity -4
pref set int ColorBlind 12
pref set float PlayerSpeed 1000
)S", "--scene Workshop").exitCode, 0);
  // Each value is corrected to a permitted one, and the stored integers are rewritten too: 9000
  // becomes 200 and -5 becomes 24. AntiAliasingValue 3 is not too large, since 4 is permitted, but
  // it is no valid step and becomes 2. The rows' texts are read without opening the pause screen.
  RunResult run = Play("frames 2\nexpect text " + Row("Graphics", "RenderScale/Value") + " 200%\n" +
                           "expect text " + Row("Graphics", "FPSLimit/Value") + " \"24 FPS\"\n" +
                           "expect text " + Row("Graphics", "AntiAliasing/Value") + " 2x\n" +
                           "expect text " + Row("Graphics", "TextureScale/Value") + " 25%\n" +
                           "expect text " + Row("Graphics", "ColorBlind/Value") + " Achromatomaly\n" +
                           "expect text " + Row("Controls", "Sensitivity/Value") + " 0x\n" + R"S(
expect log "Setting RenderScale: 9000 is out of range; 200 is used"
expect log "Setting FPSLimit: -5 is out of range; 24 is used"
expect log "Setting PlayerSpeed: 1000 is out of range; 3 is used"
expect pref RenderScale 200
expect pref FPSLimit 24
expect pref AntiAliasingValue 2
expect pref TextureScale 3
expect pref CameraSensitivity 0
expect pref ColorBlind 8
expect field Player Player Player_Speed 3
expect field Player Player Sensitivity 0
)S",
                       "--scene Workshop");
  EXPECT_EQ(run.exitCode, 0) << run.output;
}

// A device language chosen at the first start stays until the player picks one here.
TEST_F(ShellScenarioTest, TheDevicesLanguageStaysUntilThePlayerChoosesOne) {
  // LanguageValue holds the device's language and Language the player's choice, two separate keys.
  // The scene is loaded after the first is set, so the title is Russian while Language is still
  // absent. Next steps on from the device's 1, so it stores 2 and the title turns Ukrainian.
  RunResult run = Play(R"S(
pref set int LanguageValue 1
scene Workshop
frames 4
press HUD/PlayerController/PauseButton
frames 3
press HUD/PauseScreen/Pause/Menu/Settings
frames 2
expect text HUD/PauseScreen/Pause/Settings/Title Настройки
expect nopref Language
press "HUD/PauseScreen/Pause/Settings/Pages/Gameplay/Content/Language/Next"
expect pref Language 2
expect text HUD/PauseScreen/Pause/Settings/Title Налаштування
)S");
  EXPECT_EQ(run.exitCode, 0) << run.output;
}

// Every arrow at its ends, as the rows' setters step.
TEST_F(ShellScenarioTest, ArrowsStopOrWrapAtTheEndsOfTheirRanges) {
  // Calls the setters directly on the component, so no settings page has to be open; the method's
  // name and its direction follow.
  const std::string call = "call HUD/PauseScreen GameSettings ";
  // The first half tries one end of the ranges, the second mostly the other. RenderScale,
  // FPSLimit, TextureScale and CameraSensitivity stop, while ColorBlind goes from 8 to 0 and
  // Language between 4 and 0. For TextureScale `true` lowers the number, so it stops at 0 and
  // `false` at 3. The second half changes preferences without reloading the scene, so the setters
  // must step from the stored value: from the earlier 200, RenderScale would not end at 5. With
  // its key deleted, AntiAliasingValue steps from the default 2, down to 0 or up to 4.
  RunResult run = Play(R"S(
pref set int RenderScale 200
pref set int FPSLimit 240
pref set int TextureScale 0
pref set int CameraSensitivity 0
pref set int ColorBlind 8
pref set int Language 4
)S" + std::string("scene Workshop\n") +
                           call + "SetRenderScale true\nexpect pref RenderScale 200\n" +
                           call + "SetFpsLimit true\nexpect pref FPSLimit 240\n" +
                           call + "SetTextureScale true\nexpect pref TextureScale 0\n" +
                           call + "SetSensitivity false\nexpect pref CameraSensitivity 0\n" +
                           "expect text " + Row("Controls", "Sensitivity/Value") + " 0x\n" +
                           call + "SetColorBlind true\nexpect pref ColorBlind 0\nexpect log \"OutOfBufer: Max\"\n" +
                           "expect text " + Row("Graphics", "ColorBlind/Value") + " Normal\n" +
                           "frames 4\n" + call + "SelectLanguge true\nexpect pref Language 0\n" +
                           call + "SelectLanguge false\nexpect pref Language 4\n" +
                           "expect text " + Row("Gameplay", "Language/Value") + " Español\n" +
                           R"S(
pref set int RenderScale 5
pref set int FPSLimit 24
pref set int TextureScale 3
pref delete AntiAliasingValue
)S" + call + "SetRenderScale false\nexpect pref RenderScale 5\n" +
                           call + "SetFpsLimit false\nexpect pref FPSLimit 24\n" +
                           call + "SetFpsLimit true\nexpect pref FPSLimit 30\n" +
                           call + "SetTextureScale false\nexpect pref TextureScale 3\n" +
                           call + "SetAntiAliasingValue false\nexpect pref AntiAliasingValue 0\n" +
                           // The player chose Spanish last.
                           "expect text " + Row("Graphics", "AntiAliasing/Value") + " No\n" +
                           "pref delete AntiAliasingValue\n" + call +
                           "SetAntiAliasingValue true\nexpect pref AntiAliasingValue 4\n" + call +
                           "SetSensitivity true\nexpect text " + Row("Controls", "Sensitivity/Value") + " 0.1x\n",
                       "--scene Workshop");
  EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST_F(ShellScenarioTest, ANewGameAsksFirstAndKeepsOnlyTheReportCountAndTheChangedSettings) {
  // A stored SaveRoom makes NewGame ask before the room list opens, unlike a first start. The
  // preferences are set before MainMenu loads so that the menu sees the save. RenderScale 150
  // survives, but FPSLimit 60 and PlayerSpeed 1.5 must go although they were stored as well:
  // having a key is not enough for a setting to be kept.
  RunResult run = Play(R"S(
pref set int SaveRoom 2
pref set int Money 900
pref set int RenderScale 150
pref set int FPSLimit 60
pref set float PlayerSpeed 1.5
pref set int DebugMessageReportsCount 1
pref set text "CaseInstallOnTable: 0" AeroM
scene MainMenu
wait 1
press HUD/MenuCanvas/NewGame
expect active HUD/ResetGameQuestion true
expect active HUD/SelectRoom false
press HUD/ResetGameQuestion/Box/Yes
expect active HUD/SelectRoom true
press HUD/SelectRoom/Scroll/Content/Workshop
expect pref SaveRoom 2
expect pref RenderScale 150
expect pref DebugMessageReportsCount 1
expect nopref FPSLimit
expect nopref PlayerSpeed
expect nopref Money
expect nopref "CaseInstallOnTable: 0"
)S");
  EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST_F(ShellScenarioTest, TheMenuShowsTheLastComputerSwitchedOnAndOffersAnUpdateOnlyForANewerBuild) {
  // LastTurnedPCIndex 1 picks the computer whose keys end in ": 1", so its AeroM case appears on
  // display. The update offer hides at ActualBundleID 20 and shows at 21; ActualVersion only
  // supplies the text. A media address that is not https is logged and not opened, and an unknown
  // media name must pass without failing the run. Quit comes last, after the back key has closed
  // the credits.
  RunResult run = Play(R"S(
pref set int LastTurnedPCIndex 1
pref set text "CaseInstallOnTable: 1" AeroM
scene MainMenu
wait 1
expect log "TrySawn: 1"
expect exists "Display/Case Position/AeroM(Clone)"
expect children "Display/Case Position" 2
set field Menu Menu ActualBundleID 20
call Menu Menu CheckForUpdate
expect active HUD/NewVersion false
set field Menu Menu ActualBundleID 21
set field Menu Menu ActualVersion 1.1.0
call Menu Menu CheckForUpdate
expect active HUD/NewVersion true
expect text HUD/NewVersion/Box/New "New version: 1.1.0"
press HUD/NewVersion/Box/Store
expect log "OpenURL: https://play.google.com/store/apps/details?id=games.kitbench"
press HUD/NewVersion/Box/Later
expect active HUD/NewVersion false
set field Menu Menu DiscordURL "javascript:alert(1)"
call Menu Menu OpenMedia Discord
expect log "OpenMedia Discord: not an https link; nothing opened"
call Menu Menu OpenMedia Nothing
press HUD/MenuCanvas/Credits
expect active HUD/Credits true
expect children HUD/Credits/List 4
expect text "HUD/Credits/List/Right Entry(Clone)/Name" "Lead developer"
key back
frames 2
expect active HUD/Credits false
press HUD/MenuCanvas/Quit
expect log Quit
)S");
  EXPECT_EQ(run.exitCode, 0) << run.output;
}

}  // namespace
}  // namespace kb::test
