/*
 * Plays a parsed script against a running game. A table maps each command name to a handler with
 * its argument counts; Run matches all lines against it first and then calls the handlers in
 * order. Handlers act on the world, its input or the preferences, and let time pass only through
 * RunFrame, which asks the stage for a frame and notices a closed window. Each returns an Outcome:
 * a failed expectation is reported and the script goes on, while a broken line ends it. Touches
 * are spread over frames so that the game sees press and release apart.
 */
#include "app/runner/ScriptRunner.h"

#include <chrono>
#include <cmath>
#include <thread>
#include <ostream>

#include "app/runner/FingerTap.h"
#include "core/FloatText.h"
#include "engine/log/Log.h"
#include "engine/net/NetWorker.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/fields/ActionList.h"
#include "engine/fields/JsonDepth.h"
#include "engine/fields/JsonFields.h"
#include "engine/scene/FieldDump.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDriver.h"
#include "player/Raycast.h"

namespace kb {

namespace {

using Outcome = ScriptRunner::Outcome;

Outcome Ok() { return {}; }
// For a script that is sound but finds the game in another state than expected: Run reports it and
// goes on.
Outcome Failed(std::string message) { return {kExpectationFailed, std::move(message)}; }
// For a line that cannot be carried out as written: Run stops there.
Outcome Broken(std::string message) { return {kScriptError, std::move(message)}; }

std::string FormatValue(const PreferenceStore::Value& value) {
  if (auto* i = std::get_if<int>(&value)) return std::to_string(*i);
  if (auto* f = std::get_if<float>(&value)) return FloatText(*f);
  return std::get<std::string>(value);
}

// Infinities only equal themselves: their difference is not a number.
bool SameFloat(float a, float b) {
  // A "nan" on either side equals nothing, not even itself.
  if (!std::isfinite(a) || !std::isfinite(b)) return a == b;
  // The tolerance grows with the stored value but never drops below one millionth: at 1000 it is
  // 0.001, at 0.5 still 0.000001.
  return std::abs(a - b) <= 1e-6f * std::max(1.0f, std::abs(a));
}

void PrintObject(std::ostream& out, const GameObject& object, int depth) {
  out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << object.name;
  // Shows the object's own switch: a child that is on under an inactive parent is printed without
  // the mark.
  if (!object.ActiveSelf()) out << " (inactive)";
  if (!object.Components().empty()) {
    out << " [";
    for (std::size_t i = 0; i < object.Components().size(); ++i) {
      const Component& c = *object.Components()[i];
      out << (i ? ", " : "") << c.TypeName() << (c.Enabled() ? "" : " (off)");
    }
    out << "]";
  }
  out << "\n";
  for (std::size_t i = 0; i < object.ChildCount(); ++i) PrintObject(out, *object.Child(i), depth + 1);
}

}  // namespace

// The argument limits are what lets handlers index their arguments without a check, so a change
// here must match what the handler reads. The views point at string literals and need no owner.
struct ScriptRunner::Command {
  std::string_view name;
  std::size_t minArgs;
  std::size_t maxArgs;
  Outcome (ScriptRunner::*run)(Args);
  std::string_view usage;
};

const std::vector<ScriptRunner::Command>& ScriptRunner::Commands() {
  // FindCommand takes the first match, so "wait network" has to stand before "wait"; the other way
  // round, "network" would be read as a number of seconds.
  static const std::vector<Command> commands = {
      {"scene", 1, 1, &ScriptRunner::Scene, "scene NAME"},
      {"frames", 1, 1, &ScriptRunner::Frames, "frames COUNT"},
      {"wait network", 0, 0, &ScriptRunner::WaitNetwork, "wait network"},
      {"wait", 1, 1, &ScriptRunner::Wait, "wait SECONDS"},
      {"tap", 1, 2, &ScriptRunner::Tap, "tap [--direct] PATH"},
      {"touch", 2, 2, &ScriptRunner::TouchScreen, "touch X Y"},
      {"touchobject", 1, 1, &ScriptRunner::TouchObject, "touchobject PATH"},
      {"press", 1, 1, &ScriptRunner::Press, "press PATH"},
      {"type", 2, 2, &ScriptRunner::Type, "type PATH TEXT"},
      {"drag", 5, 5, &ScriptRunner::Drag, "drag X1 Y1 X2 Y2 FRAMES"},
      {"pinch", 5, 5, &ScriptRunner::Pinch, "pinch X Y FROM TO FRAMES"},
      {"joystick", 3, 3, &ScriptRunner::Joystick, "joystick DX DY FRAMES"},
      {"key", 1, 1, &ScriptRunner::Key, "key back"},
      {"pref set", 3, 3, &ScriptRunner::PrefSet, "pref set int|float|text KEY VALUE"},
      {"set field", 4, 4, &ScriptRunner::SetField, "set field PATH COMPONENT FIELD VALUE"},
      {"call", 3, 4, &ScriptRunner::Call, "call PATH COMPONENT METHOD [ARG]"},
      {"pref delete", 1, 1, &ScriptRunner::PrefDelete, "pref delete KEY"},
      {"pref clear", 0, 0, &ScriptRunner::PrefClear, "pref clear"},
      {"expect pref", 2, 2, &ScriptRunner::ExpectPref, "expect pref KEY VALUE"},
      {"expect nopref", 1, 1, &ScriptRunner::ExpectNoPref, "expect nopref KEY"},
      {"expect active", 2, 2, &ScriptRunner::ExpectActive, "expect active PATH true|false"},
      {"expect exists", 1, 1, &ScriptRunner::ExpectExists, "expect exists PATH"},
      {"expect missing", 1, 1, &ScriptRunner::ExpectMissing, "expect missing PATH"},
      {"expect children", 2, 2, &ScriptRunner::ExpectChildren, "expect children PATH COUNT"},
      {"expect text", 2, 2, &ScriptRunner::ExpectText, "expect text PATH TEXT"},
      {"expect enabled", 3, 3, &ScriptRunner::ExpectEnabled, "expect enabled PATH COMPONENT true|false"},
      {"expect field", 4, 4, &ScriptRunner::ExpectField, "expect field PATH COMPONENT FIELD VALUE"},
      {"expect position", 4, 4, &ScriptRunner::ExpectPosition, "expect position PATH X Y Z"},
      {"expect localposition", 4, 4, &ScriptRunner::ExpectLocalPosition, "expect localposition PATH X Y Z"},
      {"expect log", 1, 1, &ScriptRunner::ExpectLog, "expect log TEXT"},
      {"expect nolog", 1, 1, &ScriptRunner::ExpectNoLog, "expect nolog TEXT"},
      {"log clear", 0, 0, &ScriptRunner::ClearLog, "log clear"},
      {"print pref", 1, 1, &ScriptRunner::PrintPref, "print pref KEY"},
      {"print prefs", 0, 1, &ScriptRunner::PrintPrefs, "print prefs [PREFIX]"},
      {"print tree", 0, 1, &ScriptRunner::PrintTree, "print tree [PATH]"},
      {"print log", 0, 0, &ScriptRunner::PrintLog, "print log"},
      {"print fields", 2, 2, &ScriptRunner::PrintFields, "print fields PATH COMPONENT"},
      {"screenshot", 1, 1, &ScriptRunner::Screenshot, "screenshot FILE"},
  };
  return commands;
}

// Tells how many words the name takes through argStart, which is left as it was when nothing
// matches. The line must have at least one word, which ParseScript ensures by skipping blank
// lines.
const ScriptRunner::Command* ScriptRunner::FindCommand(const ScriptLine& line, std::size_t& argStart) {
  const auto& words = line.words;
  for (const Command& command : Commands()) {
    const bool twoWords = command.name.find(' ') != std::string_view::npos;
    // The size is tested first, so a line of one word never has its second word read.
    if (twoWords && words.size() >= 2 && words[0] + " " + words[1] == command.name) {
      argStart = 2;
      return &command;
    }
    if (!twoWords && words[0] == command.name) {
      argStart = 1;
      return &command;
    }
  }
  return nullptr;
}

// The game, the stage and both streams are kept by reference and must outlive the runner.
ScriptRunner::ScriptRunner(Game& game, ScriptStage& stage, std::string scriptName, std::ostream& out,
                           std::ostream& err)
    : game_(game), stage_(stage), scriptName_(std::move(scriptName)), out_(out), err_(err) {}

// Returns kPassed, kExpectationFailed if some expectation failed, or kScriptError as soon as a
// line is broken. The first frame runs before the check, so even a script with a typo shows one.
int ScriptRunner::Run(const std::vector<ScriptLine>& lines) {
  // The player acts on a scene that has shown its first frame: everything in it has started.
  RunFrames(1);
  // The whole script is checked before anything runs, so a typo late in it costs nothing.
  std::vector<std::pair<const Command*, std::size_t>> plan;
  for (const ScriptLine& line : lines) {
    std::size_t argStart = 0;
    const Command* command = FindCommand(line, argStart);
    // Cannot wrap below zero: argStart never exceeds the words present, and is 0 when there is no
    // command.
    const std::size_t args = line.words.size() - argStart;
    if (!command) {
      Report(line, "unknown command \"" + line.words[0] + "\"");
      return kScriptError;
    }
    if (args < command->minArgs || args > command->maxArgs) {
      Report(line, "usage: " + std::string(command->usage));
      return kScriptError;
    }
    // One entry for each line, so the second loop can use the same index for both lists.
    plan.emplace_back(command, argStart);
  }
  int result = kPassed;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto [command, argStart] = plan[i];
    Args args(lines[i].words.begin() + static_cast<std::ptrdiff_t>(argStart), lines[i].words.end());
    Outcome outcome = (this->*command->run)(args);
    // Whole lines reach a reader that merges them with the log on standard error.
    out_.flush();
    // Looked at before the outcome: once the window is closed no frames run, so a handler's own
    // verdict would mean little.
    if (closed_) {
      Report(lines[i], "the window was closed; the rest of the script did not run");
      return kExpectationFailed;
    }
    if (outcome.code == kPassed) continue;
    Report(lines[i], outcome.message);
    if (outcome.code == kScriptError) return kScriptError;
    // A later line that passes does not reset this, so one failure decides the final code.
    result = kExpectationFailed;
  }
  return result;
}

void ScriptRunner::Report(const ScriptLine& line, const std::string& message) const {
  err_ << scriptName_ << ":" << line.number << ": " << message << "\n";
}

// With `waiting`, each frame is told how many follow: three frames pass 2, 1 and 0. Otherwise each
// passes 0, as the last frame of a wait does, which marks it as one to be drawn.
void ScriptRunner::RunFrames(int count, bool waiting) {
  for (int i = 0; i < count; ++i) RunFrame(waiting ? count - 1 - i : 0);
}

void ScriptRunner::RunFrame(int waitLeft) {
  // Once closed, stays closed, and the stage is not called again. The loops in the handlers then
  // run to their end without showing anything.
  if (!closed_) closed_ = !stage_.Frame(waitLeft);
}

// A path that names nothing is a broken script, unless finding it is what the line checks.
GameObject* ScriptRunner::FindObject(const std::string& path, Outcome& outcome) const {
  GameObject* object = game_.GetWorld().Find(path);
  if (!object) outcome = Broken("no object at " + path);
  // `outcome` is written only on failure, so a caller may return it as it stands after a null.
  return object;
}

// ---- playing ----

Outcome ScriptRunner::Scene(Args a) {
  if (!game_.LoadScene(a[0])) return Broken("scene " + a[0] + " did not load");
  // Lets the new scene show its first frame before the next line acts, as Run does for the
  // starting scene.
  RunFrames(1);
  return Ok();
}

Outcome ScriptRunner::Frames(Args a) {
  int count = 0;
  if (!ParseNumber(a[0], count) || count < 0) return Broken("frames needs a whole number, not " + a[0]);
  RunFrames(count, true);
  return Ok();
}

Outcome ScriptRunner::Wait(Args a) {
  double seconds = 0;
  // One day at most, which is 5,184,000 frames and so fits the int below.
  if (!ParseNumber(a[0], seconds) || !(seconds >= 0) || seconds > 24 * 3600)
    return Broken("wait needs a number of seconds, not " + a[0]);
  // Rounds up to whole frames: 0.51 s is 30.6 frames and becomes 31. The small subtraction keeps
  // an exact wait, such as 0.5 s, from gaining a frame when the division lands just above 30.
  RunFrames(static_cast<int>(std::ceil(seconds / kFrameSeconds - 1e-9)), true);
  return Ok();
}

// Frames at the pace of real time until the network has been quiet for a while (a job's
// delivery may post the next one a few frames later), at most half a minute.
Outcome ScriptRunner::WaitNetwork(Args) {
  constexpr int kQuietFrames = 10;
  constexpr auto kLimit = std::chrono::seconds(30);
  const NetWorker& network = game_.GetWorld().GetService<NetWorker>();
  const auto start = std::chrono::steady_clock::now();
  for (int quiet = 0; quiet < kQuietFrames;) {
    // A failure and not a broken script, so the following lines still run.
    if (std::chrono::steady_clock::now() - start > kLimit) return Failed("the network is still busy after 30 s");
    // Real time has to pass for the network to make progress, as scripted frames do not wait for
    // the clock by themselves here.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    RunFrames(1);
    // Only an unbroken run of ten quiet frames counts; one busy frame starts the count again.
    quiet = network.Idle() ? quiet + 1 : 0;
  }
  return Ok();
}

// As a finger does: down where the camera shows the object and the game's own tap ray acts
// on it first, then up. `--direct` hands the hit to the dispatch whatever lies in front of
// it, which no player can do: for tests of the engine's parts only.
Outcome ScriptRunner::Tap(Args a) {
  // Two arguments are let through by the table for the flag's sake, so the first must really be
  // the flag.
  const bool direct = a.size() == 2;
  if (direct && a[0] != "--direct") return Broken("usage: tap [--direct] PATH");
  const std::string& path = a.back();
  Outcome outcome;
  GameObject* object = FindObject(path, outcome);
  if (!object) return outcome;
  if (!object->ActiveInHierarchy()) return Failed(path + " is not active, it cannot be tapped");
  Collider* collider = object->GetComponent<Collider>();
  // The aim is at a collider, so a disabled one fails here with its own message and not as a
  // missed ray.
  if (!collider || !collider->IsActiveAndEnabled()) return Failed(path + " has no collider to tap");
  if (direct) {
    // Only the collider and the point are filled in; the dispatch gets no distance from this path.
    RaycastHit hit;
    hit.collider = collider;
    hit.point = collider->WorldCenter();
    game_.GetWorld().DispatchTap(hit);
    RunFrames(1);
    return Ok();
  }
  return TapLikeAFinger(path, *collider);
}

// Aims first, then plays the tap and compares what the game's dispatch recorded with the intended
// collider. Aiming alone is not proof, since the world moves on by a frame between the two.
Outcome ScriptRunner::TapLikeAFinger(const std::string& path, Collider& collider) {
  // Held as a Ref and tested again after the frame, because the tap itself may end the scene that
  // owns the dispatch.
  const Ref<Raycast> raycast = Raycast::instance;
  if (!raycast || !raycast->IsActiveAndEnabled()) return Failed("cannot tap " + path + ": the scene has no tap dispatch");
  const FingerAim aim = AimAt(game_.GetWorld(), *raycast.Get(), collider);
  if (!aim.point) return Failed("cannot tap " + path + ": " + aim.failure);
  // Remembered before the press, so an unchanged count afterwards shows that the touch caused no
  // cast. Without it, an old lastHit on the same collider could pass for success.
  const int casts = raycast->castCount;
  Input& input = game_.GetWorld().GetInput();
  input.PressTouch(0, *aim.point);
  RunFrames(1);
  Outcome result;
  // The order matters: the later branches read through raycast, and lastHit is fresh only if the
  // count moved.
  if (!raycast) result = Failed("the tap on " + path + " ended the scene's tap dispatch");
  else if (raycast->castCount == casts) result = Failed("the tap on " + path + " did not reach the tap dispatch");
  else if (!raycast->lastHit || raycast->lastHit->collider != &collider)
    result = Failed("the tap on " + path + " hit " +
                    (raycast->lastHit && raycast->lastHit->Object() ? raycast->lastHit->Object()->Path() : "nothing") +
                    " instead");
  // Runs after a failed tap too, or the finger would still be down for the next line.
  input.ReleaseTouch(0);
  RunFrames(1);
  return result;
}

// Press and release each get a frame of their own; both within one frame might never be seen as a
// touch.
void ScriptRunner::TouchAt(Vector2 point) {
  Input& input = game_.GetWorld().GetInput();
  input.PressTouch(0, point);
  RunFrames(1);
  input.ReleaseTouch(0);
  RunFrames(1);
}

Outcome ScriptRunner::TouchScreen(Args a) {
  Vector2 point;
  // Any finite numbers pass, even a point outside the screen.
  if (!ParseNumber(a[0], point.x) || !ParseNumber(a[1], point.y))
    return Broken("touch needs pixel coordinates X Y");
  TouchAt(point);
  return Ok();
}

namespace {
// Numbers of a command, in order; false at the first word that is not one.
template <std::size_t N>
bool ParseAll(ScriptRunner::Args a, float (&out)[N]) {
  for (std::size_t i = 0; i < N; ++i)
    if (!ParseNumber(a[i], out[i])) return false;
  return true;
}

// Zero is refused because drag and pinch divide by this number.
bool ParseFrames(const std::string& text, int& frames) { return ParseNumber(text, frames) && frames > 0; }
}  // namespace

// Down and up on the widget's centre, through the normal routing: a covered, hidden or
// switched-off widget is not pressed, and the line fails saying why.
Outcome ScriptRunner::Press(Args a) {
  Outcome outcome;
  GameObject* widget = FindObject(a[0], outcome);
  if (!widget) return outcome;
  // The driver advances the game through this callback, so its frames reach the stage and notice a
  // closed window like any others.
  UiDriver driver(game_.GetWorld(), [this] { RunFrames(1); });
  if (UiDriveResult result = driver.Press(*widget); !result) return Failed("cannot press " + a[0] + ": " + result.reason);
  return Ok();
}

// Presses the field, types the text and submits it.
Outcome ScriptRunner::Type(Args a) {
  Outcome outcome;
  GameObject* field = FindObject(a[0], outcome);
  if (!field) return outcome;
  UiDriver driver(game_.GetWorld(), [this] { RunFrames(1); });
  // The last argument asks for the text to be submitted once typed.
  if (UiDriveResult result = driver.Type(*field, a[1], true); !result)
    return Failed("cannot type into " + a[0] + ": " + result.reason);
  return Ok();
}

// One finger from the first point to the second, moving every frame.
Outcome ScriptRunner::Drag(Args a) {
  float p[4];
  int frames = 0;
  if (!ParseAll(a, p) || !ParseFrames(a[4], frames)) return Broken("drag needs X1 Y1 X2 Y2 and a number of frames");
  Input& input = game_.GetWorld().GetInput();
  const Vector2 from{p[0], p[1]}, to{p[2], p[3]};
  input.PressTouch(0, from);
  // The count tells the stage how many frames of the gesture are still to come. For a drag of 3
  // frames it runs 4, 3, 2, 1, and the frame after the release passes 0.
  RunFrame(frames + 1);
  for (int i = 1; i <= frames; ++i) {
    // Starts at one step, not at zero, since the press already showed the starting point. From x
    // 100 to 400 in 3 frames the finger goes to 200, 300 and 400.
    const float t = static_cast<float>(i) / static_cast<float>(frames);
    input.MoveTouch(0, from + (to - from) * t);
    RunFrame(frames + 1 - i);
  }
  input.ReleaseTouch(0);
  RunFrames(1);
  return Ok();
}

// Two fingers either side of the point, their distance going from FROM to TO pixels.
Outcome ScriptRunner::Pinch(Args a) {
  float p[4];
  int frames = 0;
  if (!ParseAll(a, p) || !ParseFrames(a[4], frames)) return Broken("pinch needs X Y FROM TO and a number of frames");
  Input& input = game_.GetWorld().GetInput();
  const Vector2 centre{p[0], p[1]};
  // Places the fingers level with the centre, half the distance to each side: around x 640 with
  // distance 200 they are at 540 and 740.
  auto place = [&](float distance) {
    return std::pair{centre - Vector2{distance / 2, 0}, centre + Vector2{distance / 2, 0}};
  };
  auto [left, right] = place(p[2]);
  input.PressTouch(0, left);
  input.PressTouch(1, right);
  RunFrame(frames + 1);
  for (int i = 1; i <= frames; ++i) {
    // From 100 to 300 in 4 frames the distances are 150, 200, 250 and 300.
    auto [l, r] = place(p[2] + (p[3] - p[2]) * static_cast<float>(i) / static_cast<float>(frames));
    input.MoveTouch(0, l);
    input.MoveTouch(1, r);
    RunFrame(frames + 1 - i);
  }
  // Both fingers lift in the same frame, so no single finger is left over to be taken for a drag.
  input.ReleaseTouch(0);
  input.ReleaseTouch(1);
  RunFrames(1);
  return Ok();
}

// The desktop keys' joystick direction, held for the frames and then let go.
Outcome ScriptRunner::Joystick(Args a) {
  float d[2];
  int frames = 0;
  // Each axis is limited by itself, so 1 1 is accepted although that direction is longer than 1.
  if (!ParseAll(a, d) || !ParseFrames(a[2], frames) || std::abs(d[0]) > 1 || std::abs(d[1]) > 1)
    return Broken("joystick needs DX DY between -1 and 1 and a number of frames");
  Input& input = game_.GetWorld().GetInput();
  input.SetJoystick({d[0], d[1]});
  RunFrames(frames, true);
  // The direction stays set until it is changed, so without this the following lines would keep
  // steering.
  input.SetJoystick({});
  RunFrames(1);
  return Ok();
}

Outcome ScriptRunner::Key(Args a) {
  if (a[0] != "back") return Broken("the keys are: back");
  Input& input = game_.GetWorld().GetInput();
  // Held for one frame and let go in the next, so a second "key back" is a new press.
  input.SetBackKey(true);
  RunFrames(1);
  input.SetBackKey(false);
  RunFrames(1);
  return Ok();
}

// Touches the place where the object appears, whatever lies in front of it. Unlike tap, it neither
// searches for a free point nor checks what was hit.
Outcome ScriptRunner::TouchObject(Args a) {
  Outcome outcome;
  GameObject* object = FindObject(a[0], outcome);
  if (!object) return outcome;
  Camera* camera = game_.GetWorld().MainCamera();
  if (!camera) return Failed("there is no main camera to touch " + a[0] + " through");
  const Collider* collider = object->GetComponent<Collider>();
  // Without a collider, the object's own position stands in for the centre.
  const Vector3 screen = camera->WorldToScreenPoint(collider ? collider->WorldCenter() : object->Position());
  const Vector2 size = game_.GetWorld().ScreenSize();
  // A z of zero or less is behind the camera, where the x and y could still look like a place on
  // the screen.
  if (screen.z <= 0 || screen.x < 0 || screen.y < 0 || screen.x > size.x || screen.y > size.y)
    return Failed(a[0] + " is not on the screen");
  TouchAt({screen.x, screen.y});
  return Ok();
}

// ---- editor values ----

namespace {
// References in a set value are object paths in the scene.
class ScenePaths final : public RefCodec {
 public:
  explicit ScenePaths(World& world) : world_(world) {}
  // Values are only read through this codec, so there is nothing to encode.
  nlohmann::json Encode(const RefBase&) override { return nullptr; }
  // JSON null clears the reference. A string is looked up as a path, and the object found is then
  // turned into the kind the field wants; other JSON, an unknown path or the wrong kind leaves the
  // field alone and fills in `error`.
  bool Decode(const nlohmann::json& value, RefBase& ref, const RefKind& kind, std::string& error) override {
    if (value.is_null()) {
      ref.Reset();
      return true;
    }
    GameObject* object = value.is_string() ? world_.Find(value.get<std::string>()) : nullptr;
    Object* target = object ? kind.fromObject(object) : nullptr;
    if (!target || !kind.accepts(target)) {
      error = "no " + std::string(kind.typeName) + " at " + value.dump();
      return false;
    }
    ref.Reset(target);
    return true;
  }

 private:
  World& world_;
};
}  // namespace

// An editor value (a debug flag, a speed), as the scene file would set it: VALUE is JSON, or
// plain text for a text field.
Outcome ScriptRunner::SetField(Args a) {
  Outcome outcome;
  Component* component = FindComponent(a[0], a[1], outcome);
  // FindComponent calls a missing component a failed expectation. This line acts and checks
  // nothing, so it becomes a broken script here and stops the run.
  if (!component) return outcome.code == kExpectationFailed ? Broken(outcome.message) : outcome;
  if (NestsTooDeep(a[3])) return Broken("the value nests deeper than " + std::to_string(kMaxJsonDepth) + " levels");
  std::string notJson;
  nlohmann::json fields = nlohmann::json::object();
  // Text that is not JSON is kept as a string, so hello needs no quotes. A bare 5 becomes a
  // number; a text field that should hold 5 needs the JSON quotes, written in the script as
  // "\"5\"".
  fields[a[2]] = ParseJson(a[3], notJson).value_or(a[3]);
  std::vector<std::string> errors;
  ScenePaths codec(game_.GetWorld());
  JsonFieldReader reader(fields, codec, a[0] + "." + a[1], errors);
  // The component offers all its fields to the reader, but the object holds just the named one, so
  // the others keep their values.
  component->Fields(reader);
  // Catches a field name the component did not read, which would otherwise pass without any
  // effect.
  reader.CheckUnknown();
  if (!errors.empty()) return Broken(errors.front());
  return Ok();
}

// A bound method, as a button or a clip event would call it. ARG is JSON (a number, true,
// false, a quoted text) or plain text.
Outcome ScriptRunner::Call(Args a) {
  Outcome outcome;
  Component* component = FindComponent(a[0], a[1], outcome);
  if (!component) return outcome.code == kExpectationFailed ? Broken(outcome.message) : outcome;
  Argument argument;
  // Without ARG the method is invoked with an empty Argument.
  if (a.size() > 3) {
    std::string notJson;
    const nlohmann::json value = ParseJson(a[3], notJson).value_or(nlohmann::json(a[3]));
    int whole = 0;
    float number = 0;
    // The whole number is tried before the fraction, so 5 is passed as an int and 5.5 as a float.
    // JSON that is none of these kinds, such as null or a list, is passed on as the text that was
    // written.
    if (value.is_boolean()) argument = value.get<bool>();
    else if (ReadInt(value, whole)) argument = whole;
    else if (ReadFloat(value, number)) argument = number;
    else if (value.is_string()) argument = value.get<std::string>();
    else argument = a[3];
  }
  // False stops the script, with the argument described in the message, so a misspelt method shows
  // up at once.
  if (!InvokeMethod(*component, a[2], argument))
    return Broken(a[1] + " cannot call " + a[2] + " with " + argument.Describe());
  return Ok();
}

// ---- saved keys ----

Outcome ScriptRunner::PrefSet(Args a) {
  PreferenceStore& prefs = game_.Prefs();
  // The kind is chosen by the script and not guessed from the text: "pref set text KEY 5" stores a
  // text, which is later compared as text.
  const std::string& kind = a[0];
  const std::string& key = a[1];
  const std::string& text = a[2];
  if (kind == "int") {
    int value = 0;
    if (!ParseNumber(text, value)) return Broken("not a whole number: " + text);
    prefs.SetInt(key, value);
  } else if (kind == "float") {
    float value = 0;
    // Takes "inf" as well, unlike the number parsing used for gestures and positions.
    if (!ParseStoredFloat(text, value)) return Broken("not a number: " + text);
    prefs.SetFloat(key, value);
  } else if (kind == "text") {
    prefs.SetString(key, text);
  } else {
    return Broken("pref set needs int, float or text, not " + kind);
  }
  return Ok();
}

Outcome ScriptRunner::PrefDelete(Args a) {
  game_.Prefs().DeleteKey(a[0]);
  return Ok();
}

Outcome ScriptRunner::PrefClear(Args) {
  game_.Prefs().DeleteAll();
  return Ok();
}

Outcome ScriptRunner::ExpectPref(Args a) {
  std::optional<PreferenceStore::Value> value = game_.Prefs().GetValue(a[0]);
  if (!value) return Failed("expected " + a[0] + " = " + a[1] + ", but it is not set");
  bool same = false;
  // The stored type decides how the expected word is read. Against a stored int 5, the word "5.0"
  // is no whole number and so counts as different, which is a failure and not a broken script.
  if (auto* i = std::get_if<int>(&*value)) {
    int expected = 0;
    same = ParseNumber(a[1], expected) && expected == *i;
  } else if (auto* f = std::get_if<float>(&*value)) {
    float expected = 0;
    same = ParseStoredFloat(a[1], expected) && SameFloat(*f, expected);
  } else {
    same = std::get<std::string>(*value) == a[1];
  }
  if (same) return Ok();
  return Failed("expected " + a[0] + " = " + a[1] + ", got " + FormatValue(*value));
}

Outcome ScriptRunner::ExpectNoPref(Args a) {
  std::optional<PreferenceStore::Value> value = game_.Prefs().GetValue(a[0]);
  if (!value) return Ok();
  return Failed("expected " + a[0] + " to be unset, it is " + FormatValue(*value));
}

// ---- objects and the log ----

Outcome ScriptRunner::ExpectActive(Args a) {
  // The word is checked before the object is looked up, so a typo here is reported even if the
  // path is wrong too.
  if (a[1] != "true" && a[1] != "false") return Broken("expect active needs true or false");
  Outcome outcome;
  GameObject* object = FindObject(a[0], outcome);
  if (!object) return outcome;
  const bool expected = a[1] == "true";
  // Counts the parents as well: an object that is on under an inactive parent is not active here.
  if (object->ActiveInHierarchy() == expected) return Ok();
  return Failed("expected " + a[0] + (expected ? " to be active" : " to be inactive"));
}

Outcome ScriptRunner::ExpectExists(Args a) {
  if (!game_.GetWorld().Find(a[0])) return Failed("expected an object at " + a[0]);
  return Ok();
}

Outcome ScriptRunner::ExpectMissing(Args a) {
  if (game_.GetWorld().Find(a[0])) return Failed("expected no object at " + a[0]);
  return Ok();
}

Outcome ScriptRunner::ExpectChildren(Args a) {
  std::size_t expected = 0;
  // The count is unsigned, so a negative number is refused as malformed and not compared.
  if (!ParseNumber(a[1], expected)) return Broken("expect children needs a count, not " + a[1]);
  Outcome outcome;
  GameObject* object = FindObject(a[0], outcome);
  if (!object) return outcome;
  if (object->ChildCount() == expected) return Ok();
  return Failed("expected " + a[0] + " to have " + a[1] + " children, it has " +
                std::to_string(object->ChildCount()));
}

// The two ways to fail differ: a missing object breaks the script through FindObject, while a
// missing component is a failed expectation. Callers that act and do not check turn the second
// into the first.
Component* ScriptRunner::FindComponent(const std::string& path, const std::string& type,
                                       Outcome& outcome) const {
  GameObject* object = FindObject(path, outcome);
  if (!object) return nullptr;
  Component* component = object->FindComponent(type);
  if (!component) outcome = Failed(path + " has no " + type);
  return component;
}

// The label on the object, or the first one under it.
Outcome ScriptRunner::ExpectText(Args a) {
  Outcome outcome;
  GameObject* object = FindObject(a[0], outcome);
  if (!object) return outcome;
  const Text* label = object->GetComponentInChildren<Text>(true);
  // An object without any label is a mistake in the script; a label with other text is a failed
  // check.
  if (!label) return Broken(a[0] + " shows no text");
  if (label->text == a[1]) return Ok();
  return Failed("expected " + a[0] + " to show \"" + a[1] + "\", it shows \"" + label->text + "\"");
}

Outcome ScriptRunner::ExpectEnabled(Args a) {
  if (a[2] != "true" && a[2] != "false") return Broken("expect enabled needs true or false");
  Outcome outcome;
  Component* component = FindComponent(a[0], a[1], outcome);
  if (!component) return outcome;
  const bool expected = a[2] == "true";
  // Compares the component's own switch, so the state of its object plays no part.
  if (component->Enabled() == expected) return Ok();
  return Failed("expected " + a[1] + " on " + a[0] + (expected ? " to be enabled" : " to be disabled"));
}

// Text fields compare as text, numbers as numbers, anything else as its compact JSON.
Outcome ScriptRunner::ExpectField(Args a) {
  Outcome outcome;
  Component* component = FindComponent(a[0], a[1], outcome);
  if (!component) return outcome;
  // A snapshot taken through the same field names that "print fields" shows, which helps to find
  // the name and form to write here.
  const nlohmann::json fields = DumpFields(*component);
  auto it = fields.find(a[2]);
  if (it == fields.end()) return Broken(a[1] + " has no field " + a[2]);
  bool same = false;
  if (it->is_string()) {
    same = it->get<std::string>() == a[3];
  } else if (it->is_number()) {
    double expected = 0;
    // The tolerance follows the expected value: for 200 it is 0.002, and for values up to 1 it is
    // 0.00001. A word that is no number makes the check fail.
    same = ParseNumber(a[3], expected) && std::abs(it->get<double>() - expected) <= 1e-5 * std::max(1.0, std::abs(expected));
  } else {
    // The spelling has to match exactly, without spaces: true for a flag, [1,2] for a list.
    same = it->dump() == a[3];
  }
  if (same) return Ok();
  return Failed("expected " + a[1] + "." + a[2] + " on " + a[0] + " = " + a[3] + ", got " +
                (it->is_string() ? it->get<std::string>() : it->dump()));
}

Outcome ScriptRunner::CheckPosition(Args a, bool local) {
  Vector3 expected;
  if (!ParseNumber(a[1], expected.x) || !ParseNumber(a[2], expected.y) || !ParseNumber(a[3], expected.z))
    return Broken("a position is three numbers X Y Z");
  Outcome outcome;
  GameObject* object = FindObject(a[0], outcome);
  if (!object) return outcome;
  const Vector3 actual = local ? object->LocalPosition() : object->Position();
  // Compares the straight distance between the two points, so the limit of 0.0001 holds for all
  // axes together and does not grow with the coordinates.
  if (Distance(actual, expected) <= 1e-4f) return Ok();
  return Failed("expected " + a[0] + " at " + Argument(expected).Describe() + ", it is at " +
                Argument(actual).Describe());
}

Outcome ScriptRunner::ExpectPosition(Args a) { return CheckPosition(a, false); }

Outcome ScriptRunner::ExpectLocalPosition(Args a) { return CheckPosition(a, true); }

Outcome ScriptRunner::ExpectLog(Args a) {
  // Lines logged by earlier commands count too, so a script that wants only the effect of its next
  // step clears the log first.
  if (Log::Contains(a[0])) return Ok();
  return Failed("expected a log line containing \"" + a[0] + "\"");
}

Outcome ScriptRunner::ExpectNoLog(Args a) {
  if (!Log::Contains(a[0])) return Ok();
  return Failed("expected no log line containing \"" + a[0] + "\"");
}

Outcome ScriptRunner::ClearLog(Args) {
  Log::Clear();
  return Ok();
}

// ---- printing ----

Outcome ScriptRunner::PrintPref(Args a) {
  std::optional<PreferenceStore::Value> value = game_.Prefs().GetValue(a[0]);
  // An unset key is printed as such and passes, unlike in "expect pref".
  out_ << a[0] << " = " << (value ? FormatValue(*value) : "(not set)") << "\n";
  return Ok();
}

Outcome ScriptRunner::PrintPrefs(Args a) {
  const PreferenceStore& prefs = game_.Prefs();
  // Each key comes from the store itself and nothing runs in between, so its value is read without
  // a test. Without a prefix, the empty text is passed to the store.
  for (const std::string& key : prefs.Keys(a.empty() ? "" : a[0]))
    out_ << key << " = " << FormatValue(*prefs.GetValue(key)) << "\n";
  return Ok();
}

Outcome ScriptRunner::PrintTree(Args a) {
  if (a.empty()) {
    for (GameObject* root : game_.GetWorld().Roots()) PrintObject(out_, *root, 0);
    return Ok();
  }
  Outcome outcome;
  // The outcome still means passed when the object is found; otherwise it carries the message from
  // FindObject.
  if (GameObject* object = FindObject(a[0], outcome)) PrintObject(out_, *object, 0);
  return outcome;
}

Outcome ScriptRunner::PrintFields(Args a) {
  Outcome outcome;
  // Printed as compact JSON on one line, in the form "expect field" compares with.
  if (Component* component = FindComponent(a[0], a[1], outcome))
    out_ << a[0] << " " << a[1] << " " << DumpFields(*component).dump() << "\n";
  return outcome;
}

Outcome ScriptRunner::PrintLog(Args) {
  for (const std::string& line : Log::Lines()) out_ << line << "\n";
  return Ok();
}

// ---- the picture ----

Outcome ScriptRunner::Screenshot(Args a) {
  // Any message from the stage stops the script. The headless stage always returns one, so a
  // script with this command needs the window.
  if (std::string error = stage_.SaveScreenshot(a[0]); !error.empty()) return Broken(error);
  return Ok();
}

}  // namespace kb
