// Plays scripts through the game binary, as demos and outside checks do.

#include "tests/app/RunnerFixture.h"

namespace kb::test {
namespace {

// Each script runs in a separate process of the game binary, and the tests judge it by its exit
// code and by text in its combined output. Exit code 0 means the expectations held, 1 that a tap
// or an expectation failed during play, and 2 that the script, an option or the script file could
// not be used. Play calls within one test share a data folder, so keys saved by one are there for
// the next, while another test starts with an empty folder.
class RunnerTest : public RunnerFixture {};

TEST_F(RunnerTest, PlaysTheSandboxTapsTimersAndTriggers) {
  // The waits bracket the two-second timer: at 1.5 s the ball must still be off, and at 2.1 s,
  // with two more frames for the trigger, the ball and the gate's light must both be on.
  RunResult run = Play(R"(
expect active Lamp false
tap "Lamp Button"
expect active Lamp true
tap "Off Button"
expect active Lamp false
# The timer lets the ball into the gate after two seconds; the gate's trigger lights it.
wait 1.5
expect active Ball false
wait 0.6
frames 2
expect active Ball true
expect active Gate/Light true
expect children "Crate B" 1
print tree "Crate B"
)");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("Crate B [BoxCollider]\n  Label\n"), std::string::npos) << run.output;
}

TEST_F(RunnerTest, ButtonsTakeTheirPressesAndTheTouchAreaTapsTheWorld) {
  // The lamp is lit in two ways, by the HUD button and by a finger on the world. The tap on the
  // off button between them keeps the last check from passing on the state the first press left.
  RunResult run = Play(R"S(
expect text HUD/Status Ready
press "HUD/Lamp Switch"
expect active Lamp true
expect text HUD/Status "Lamp on"
tap "Off Button"
expect active Lamp false
# A finger on the world lands on the full-screen touch area, which taps through the camera.
touchobject "Lamp Button"
expect active Lamp true
)S");
  EXPECT_EQ(run.exitCode, 0) << run.output;

  // A new process shows the starting text again, so this expectation must fail, which proves that
  // a text check can fail and that it reports both texts.
  RunResult label = Play("expect text HUD/Status Busy\n");
  EXPECT_EQ(label.exitCode, 1);
  EXPECT_NE(label.output.find("expected HUD/Status to show \"Busy\", it shows \"Ready\""), std::string::npos)
      << label.output;
}

// A tap goes where a finger can put it: what stands in front, the reach and the edge of the
// screen stop it, each saying why; only the direct form, for engine tests, goes past them.
TEST_F(RunnerTest, ATapIsRefusedWhereAFingerCouldNotMakeIt) {
  const struct {
    const char* script;
    const char* message;
  } cases[] = {
      // The ball rolls into the gate's volume, which the ray meets first.
      {"wait 2.2\ntap Ball\n", "cannot tap Ball: the tap hits Gate instead"},
      {"set field Systems Raycast maxRayDistance 2\ntap \"Lamp Button\"\nexpect active Lamp false\n",
       "cannot tap Lamp Button: it is out of reach ("},
      {"set field \"Main Camera\" Camera fieldOfView 4\ntap \"Lamp Button\"\n",
       "cannot tap Lamp Button: it is not on screen"},
  };
  // Each case plays in its own process, so a reach or field of view changed by one does not carry
  // over to the next. The reach message is matched only up to its bracket, which leaves the rest
  // of the line free to change.
  for (const auto& c : cases) {
    RunResult run = Play(c.script);
    EXPECT_EQ(run.exitCode, 1) << c.script << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
  }
  // The reach is the same 2 that stopped the plain tap above, so only the direct form can explain
  // the lit lamp.
  RunResult direct = Play("set field Systems Raycast maxRayDistance 2\ntap --direct \"Lamp Button\"\n"
                          "expect active Lamp true\n");
  EXPECT_EQ(direct.exitCode, 0) << direct.output;
  // A misspelt option is an error in the script, hence 2, where a refused tap gives 1.
  RunResult misspelt = Play("tap --straight \"Lamp Button\"\n");
  EXPECT_EQ(misspelt.exitCode, 2) << misspelt.output;
  EXPECT_NE(misspelt.output.find("usage: tap [--direct] PATH"), std::string::npos) << misspelt.output;
}

// After C++ and script unescaping the stored name is Ann "B", so quotes have to survive the script
// parser as well as the save file.
TEST_F(RunnerTest, SavedKeysOutliveTheProcess) {
  ASSERT_EQ(Play("pref set int Money 1500\npref set float Volume 0.25\n"
                 "pref set text Name \"Ann \\\"B\\\"\"\npref set int Gone 1\npref delete Gone\n")
                .exitCode,
            0);
  RunResult run = Play("expect pref Money 1500\nexpect pref Volume 0.25\n"
                       "expect pref Name \"Ann \\\"B\\\"\"\nexpect nopref Gone\nprint pref Money\n");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("Money = 1500"), std::string::npos) << run.output;

  // Listed by prefix, sorted, with their values; a prefix nothing starts with lists nothing.
  RunResult listed = Play("pref set int MoneyBack 2\nprint prefs Mo\nprint prefs Nothing\n");
  EXPECT_EQ(listed.exitCode, 0) << listed.output;
  // Searching for both lines as one string pins their order and that nothing is printed between
  // them.
  EXPECT_NE(listed.output.find("Money = 1500\nMoneyBack = 2\n"), std::string::npos) << listed.output;
  EXPECT_EQ(listed.output.find("Volume"), std::string::npos) << listed.output;
}

TEST_F(RunnerTest, AFailedExpectationNamesItsLineAndExitsOne) {
  RunResult run = Play("pref set int Money 5\nexpect pref Money 6\nexpect exists Nowhere\n"
                       "expect pref Money 5\n");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find("script.txt:2: expected Money = 6, got 5"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("script.txt:3: expected an object at Nowhere"), std::string::npos) << run.output;
}

TEST_F(RunnerTest, BrokenScriptsExitTwoBeforeAnythingRuns) {
  struct Case {
    const char* script;
    const char* message;
  };
  // An unknown object under expect active is a broken script, while under expect exists it is an
  // ordinary failed expectation with exit code 1. The value 1e300 is finite as a double but far
  // beyond the range of a float, and is refused as well.
  const Case cases[] = {
      {"pref set int Money 5\nfly away\n", "script.txt:2: unknown command \"fly\""},
      {"frames\n", "script.txt:1: usage: frames COUNT"},
      {"expect log \"unclosed\n", "script.txt:1: unclosed quote"},
      {"frames many\n", "script.txt:1: frames needs a whole number"},
      {"scene \"../etc\"\n", "script.txt:1: scene ../etc did not load"},
      {"expect active Nowhere true\n", "script.txt:1: no object at Nowhere"},
      {"screenshot shot.png\n", "script.txt:1: a screenshot needs the window; leave out --headless"},
      // Numbers that are not finite would put the finger, or the player, nowhere.
      {"touch nan 100\n", "script.txt:1: touch needs pixel coordinates X Y"},
      {"touch 100 inf\n", "script.txt:1: touch needs pixel coordinates X Y"},
      {"drag 0 0 -inf 10 5\n", "script.txt:1: drag needs X1 Y1 X2 Y2 and a number of frames"},
      {"pinch 640 360 nan 200 5\n", "script.txt:1: pinch needs X Y FROM TO and a number of frames"},
      {"joystick nan 0 10\n", "script.txt:1: joystick needs DX DY between -1 and 1"},
      {"joystick 0 1.5 10\n", "script.txt:1: joystick needs DX DY between -1 and 1"},
      {"expect position Lamp 0 1e300 0\n", "script.txt:1: a position is three numbers X Y Z"},
  };
  // All cases share one data folder, and only the first names Money, so a key written by it would
  // still be there for the check after the loop.
  for (const Case& c : cases) {
    RunResult run = Play(c.script);
    EXPECT_EQ(run.exitCode, 2) << c.script << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
  }
  // The first case's key was never written: the script was refused as a whole.
  EXPECT_EQ(Play("expect nopref Money\n").exitCode, 0);
}

// The command line is checked before the game starts; a window option with a script played
// headless changes nothing.
TEST_F(RunnerTest, BadOptionValuesExitTwoAndAWindowOptionHeadlessChangesNothing) {
  for (const auto& [args, message] : {std::pair{"--draw-every 0", "--draw-every needs a whole number of frames from 1, not 0"},
                                      std::pair{"--draw-every often", "--draw-every needs a whole number of frames from 1"},
                                      std::pair{"--draw-every", "--draw-every needs a value"},
                                      std::pair{"--window 12", "--window needs a width and a height"}}) {
    // The binary is run directly, without Play's script argument, so the option is the last thing
    // on the command line and a bare --draw-every really has no value after it.
    RunResult run = RunBinary(std::string("--headless ") + args);
    EXPECT_EQ(run.exitCode, 2) << args;
    EXPECT_NE(run.output.find(message), std::string::npos) << run.output;
  }
  EXPECT_EQ(Play("pref set int Money 5\nwait 1\nexpect pref Money 5\n", "--scene Sandbox --draw-every 30").exitCode, 0);
}

TEST_F(RunnerTest, InfiniteSavedFloatsCompareExactly) {
  RunResult run = Play("pref set float Far inf\nexpect pref Far inf\npref set float Near -inf\n"
                       "expect pref Near -inf\nexpect pref Far -inf\nexpect pref Near 1e38\n");
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_EQ(run.output.find("script.txt:2:"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("script.txt:4:"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("script.txt:5: expected Far = -inf, got inf"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("script.txt:6: expected Near = 1e38, got -inf"), std::string::npos) << run.output;
}

TEST_F(RunnerTest, ASetFieldValueNestedTooDeepIsABrokenScript) {
  // The brackets balance, so depth is the only thing wrong with the value. A parser that recursed
  // once per level without a limit could run out of stack here.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  RunResult run = Play("set field Systems LocalizationManager language " + deep + "\n");
  // Only the start of the output is shown on failure, as it could repeat the 200,000 brackets.
  EXPECT_EQ(run.exitCode, 2) << run.output.substr(0, 2000);
  EXPECT_NE(run.output.find("script.txt:1: the value nests deeper than 256 levels"), std::string::npos)
      << run.output.substr(0, 2000);
}

// On Linux a folder can be opened like a file and fails only when read, so checking the opening
// alone would not catch it. PlayFile is used because Play would write a script file of its own.
TEST_F(RunnerTest, AScriptPathThatIsAFolderIsUnreadable) {
  fs::create_directories(dir_ / "scripts");
  RunResult run = PlayFile(dir_ / "scripts");
  EXPECT_EQ(run.exitCode, 2) << run.output;
  EXPECT_NE(run.output.find("cannot read"), std::string::npos) << run.output;
}

TEST_F(RunnerTest, ADamagedSaveFileIsMovedAsideAndTheGameStarts) {
  fs::create_directories(dir_ / "data");
  std::ofstream(dir_ / "data" / "prefs.db") << "this is not a database, just some bytes";
  RunResult run = Play("expect nopref Money\npref set int Money 3\nexpect pref Money 3\n");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // A second process must find the key, which shows that the first one saved to a working file and
  // did not merely keep the value in memory.
  EXPECT_EQ(Play("expect pref Money 3\n").exitCode, 0);
}

}  // namespace
}  // namespace kb::test
