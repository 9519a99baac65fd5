#pragma once
// Plays a script against the game, as a player would: step frames, wait, tap objects, touch
// the screen, set and check saved keys, check objects and the log, print state, save the
// picture. The frames run on a stage: headless or in the window.
// Exit codes: 0 every expectation held, 1 one or more failed (each named by its line) or the
// window was closed, 2 the script is broken (unknown command, bad value, scene that does not
// load, a screenshot without a window).

#include <iosfwd>
#include <span>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/runner/Script.h"
#include "app/runner/ScriptStage.h"

namespace kb {

class Collider;

enum ExitCode { kPassed = 0, kExpectationFailed = 1, kScriptError = 2 };

class ScriptRunner {
 public:
  ScriptRunner(Game& game, ScriptStage& stage, std::string scriptName, std::ostream& out, std::ostream& err);
  int Run(const std::vector<ScriptLine>& lines);

  struct Outcome {
    ExitCode code = kPassed;
    std::string message;
  };
  using Args = std::span<const std::string>;

 private:
  struct Command;
  static const std::vector<Command>& Commands();
  static const Command* FindCommand(const ScriptLine& line, std::size_t& argStart);

  Outcome Scene(Args a);
  Outcome Frames(Args a);
  Outcome Wait(Args a);
  Outcome WaitNetwork(Args a);
  Outcome Tap(Args a);
  Outcome TouchScreen(Args a);
  Outcome TouchObject(Args a);
  Outcome Press(Args a);
  Outcome Type(Args a);
  Outcome Drag(Args a);
  Outcome Pinch(Args a);
  Outcome Joystick(Args a);
  Outcome Key(Args a);
  Outcome PrefSet(Args a);
  Outcome SetField(Args a);
  Outcome Call(Args a);
  Outcome PrefDelete(Args a);
  Outcome PrefClear(Args a);
  Outcome ExpectPref(Args a);
  Outcome ExpectNoPref(Args a);
  Outcome ExpectActive(Args a);
  Outcome ExpectExists(Args a);
  Outcome ExpectMissing(Args a);
  Outcome ExpectChildren(Args a);
  Outcome ExpectText(Args a);
  Outcome ExpectEnabled(Args a);
  Outcome ExpectField(Args a);
  Outcome ExpectPosition(Args a);
  Outcome ExpectLocalPosition(Args a);
  Outcome ExpectLog(Args a);
  Outcome ExpectNoLog(Args a);
  Outcome ClearLog(Args a);
  Outcome PrintPref(Args a);
  Outcome PrintPrefs(Args a);
  Outcome PrintTree(Args a);
  Outcome PrintLog(Args a);
  Outcome PrintFields(Args a);
  Outcome Screenshot(Args a);

  void Report(const ScriptLine& line, const std::string& message) const;
  // `waiting`: frames in which the script only waits, which the stage need not all draw.
  void RunFrames(int count, bool waiting = false);
  // One frame, with `waitLeft` more of the same wait (or finger's move) to come after it.
  void RunFrame(int waitLeft);
  void TouchAt(Vector2 point);
  Outcome TapLikeAFinger(const std::string& path, Collider& collider);
  Outcome CheckPosition(Args a, bool local);
  GameObject* FindObject(const std::string& path, Outcome& outcome) const;
  Component* FindComponent(const std::string& path, const std::string& type, Outcome& outcome) const;

  Game& game_;
  ScriptStage& stage_;
  bool closed_ = false;  // the player closed the window: no more frames run
  std::string scriptName_;
  std::ostream& out_;
  std::ostream& err_;
};

}  // namespace kb
