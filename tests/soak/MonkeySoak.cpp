#include "tests/soak/MonkeySoak.h"

#include <unistd.h>

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "app/Game.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiDriver.h"
#include "hardware/Random.h"
#include "tests/soak/RoomLedger.h"

namespace kb::soak {

namespace {

namespace fs = std::filesystem;

constexpr int kSettleFrames = 600;  // ten seconds of game time at most

class Monkey {
 public:
  Monkey(const MonkeyOptions& options, std::ostream& out) : options_(options), out_(out), rng_(options.seed) {}

  int Run();

 private:
  void Start();
  void Frames(int n) {
    for (int i = 0; i < n; ++i) game_->Frame();
  }
  bool Settle() {
    for (int i = 0; i < kSettleFrames; ++i) {
      if (Settled(game_->GetWorld())) return true;
      game_->Frame();
    }
    return Settled(game_->GetWorld());
  }
  bool InWorkshop() { return game_->GetWorld().Find("Tables") != nullptr; }
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }

  void Step();
  void TouchAt(Vector2 point);
  void TapRandomPoint();
  void TapSomethingShown();
  void PressAButton();
  void Walk();
  void HeadForATable();
  void BackToTheWorkshop();
  void Drag();
  void Back();

  bool Fail(long step, const std::string& what);
  void Note(std::string action) {
    // The frame shows a replay drifting (a load taking other frames) before any choice does.
    if (options_.trace) out_ << game_->GetWorld().GetTime().FrameCount() << " " << action << "\n";
    actions_.push_back(std::move(action));
    if (actions_.size() > 30) actions_.pop_front();
  }

  MonkeyOptions options_;
  std::ostream& out_;
  std::mt19937_64 rng_;
  fs::path dataDir_;
  std::unique_ptr<Game> game_;
  std::map<std::string, int> startTotals_;
  std::deque<std::string> actions_;
  long checked_ = 0;
  std::size_t mostInstalled_ = 0;
  long restarts_ = 0;
};

void Monkey::Start() {
  game_.reset();  // the old game closes its store before the new one opens it
  game_ = std::make_unique<Game>(options_.assetsDir, dataDir_);
  if (!game_->LoadScene(kScriptStartScene)) throw std::runtime_error("the start scene did not load");
  Frames(2);
}

void Monkey::TouchAt(Vector2 point) {
  Input& input = game_->GetWorld().GetInput();
  input.PressTouch(0, point);
  game_->Frame();
  input.ReleaseTouch(0);
  game_->Frame();
}

void Monkey::TapRandomPoint() {
  const Vector2 size = game_->GetWorld().ScreenSize();
  const Vector2 point{Uniform(0, size.x), Uniform(0, size.y)};
  Note("touch " + std::to_string(point.x) + " " + std::to_string(point.y));
  TouchAt(point);
}

// Highlights and cases are what a player aims for among everything the camera shows, and an
// item's select button or a page button among the inventory's.
int TargetWeight(const GameObject& object) {
  const std::string& name = object.name;
  if (name == "Install" || name == "Remove" || name == "PutCaseOutline" || name == "Colider") return 40;
  if (name == "SelectButton") return 30;
  if (object.Path().find("/Menu Scroll/") != std::string::npos || object.Path().starts_with("HUD/CaseActions/"))
    return 15;
  return 1;
}

template <class T>
T* PickWeighted(std::mt19937_64& rng, const std::vector<T*>& from) {
  if (from.empty()) return nullptr;
  std::vector<int> weights;
  for (T* object : from) weights.push_back(TargetWeight(*object));
  return from[std::discrete_distribution<std::size_t>(weights.begin(), weights.end())(rng)];
}

// Where the camera shows an active collider: the finger lands there, and the game's own ray
// decides what it hits.
void Monkey::TapSomethingShown() {
  World& world = game_->GetWorld();
  Camera* camera = world.MainCamera();
  if (!camera) return TapRandomPoint();
  std::vector<GameObject*> shown;
  std::map<GameObject*, Vector2> at;
  const Vector2 size = world.ScreenSize();
  for (GameObject* root : world.Roots())
    for (Collider* collider : root->GetComponentsInChildren<Collider>(false)) {
      if (!collider->IsActiveAndEnabled()) continue;
      const Vector3 p = camera->WorldToScreenPoint(collider->WorldCenter());
      if (p.z > 0 && p.x >= 0 && p.y >= 0 && p.x <= size.x && p.y <= size.y && !at.contains(collider->Owner())) {
        shown.push_back(collider->Owner());
        at[collider->Owner()] = {p.x, p.y};
      }
    }
  GameObject* target = PickWeighted(rng_, shown);
  if (!target) return TapRandomPoint();
  Note("touchobject " + target->Path());
  TouchAt(at[target]);
}

// A button a finger could press; the inventory's come first while it is open. A press the
// routing refuses (covered, off the screen) does nothing.
void Monkey::PressAButton() {
  World& world = game_->GetWorld();
  std::vector<GameObject*> buttons, inventory;
  for (GameObject* root : world.Roots())
    for (Button* button : root->GetComponentsInChildren<Button>(false)) {
      // A new game starts over on purpose and quitting ends the play: neither is checked here.
      const std::string& name = button->Owner()->name;
      if (!button->IsActiveAndEnabled() || name == "NewGame" || name == "Quit") continue;
      buttons.push_back(button->Owner());
      if (button->Owner()->Path().starts_with("HUD/Inventory/")) inventory.push_back(button->Owner());
    }
  GameObject* button = PickWeighted(rng_, !inventory.empty() && Pick(4) > 0 ? inventory : buttons);
  if (!button) return TapRandomPoint();
  Note("press " + button->Path());
  UiDriver driver(world, [this] { game_->Frame(); });
  driver.Press(*button);
}

// Mostly forwards, as a player heads for the tables; sometimes anywhere.
void Monkey::Walk() {
  const bool ahead = Pick(3) > 0;
  const Vector2 direction = ahead ? Vector2{Uniform(-0.3f, 0.3f), Uniform(0.5f, 1)} : Vector2{Uniform(-1, 1), Uniform(-1, 1)};
  const int frames = 10 + Pick(40);
  Note("joystick " + std::to_string(direction.x) + " " + std::to_string(direction.y) + " " + std::to_string(frames));
  Input& input = game_->GetWorld().GetInput();
  input.SetJoystick(direction);
  Frames(frames);
  input.SetJoystick({});
  game_->Frame();
}

// Walks with the joystick towards one of the tables, as a player going to work on it.
void Monkey::HeadForATable() {
  World& world = game_->GetWorld();
  // Checked references: a scene loading behind this one may take over during the walk.
  const Ref<GameObject> player = world.Find("Player");
  const GameObject* tables = world.Find("Tables");
  if (!player || !tables || tables->ChildCount() == 0) return Walk();
  const Ref<GameObject> table = tables->Child(static_cast<std::size_t>(Pick(static_cast<int>(tables->ChildCount()))));
  Note("head for " + table->Path());
  Input& input = world.GetInput();
  for (int frame = 0; frame < 150 && player && table; ++frame) {
    Vector3 toward = player->InverseTransformDirection(table->Position() - player->Position());
    toward.y = 0;
    if (toward.Length() < 1.2f) break;
    toward = toward.Normalized();
    input.SetJoystick({toward.x, toward.z});
    game_->Frame();
  }
  input.SetJoystick({});
  game_->Frame();
  // Most players then look down at the table top.
  if (Pick(3) > 0) {
    const float down = Uniform(200, 350);
    Note("look down " + std::to_string(down));
    UiDriver driver(world, [this] { game_->Frame(); });
    driver.Drag({640, 600}, {640, 600 - down}, 10);
  }
}

void Monkey::Drag() {
  const Vector2 size = game_->GetWorld().ScreenSize();
  // Mostly short, as a look around; a long one now and then, or one on a screen's list.
  const Vector2 from{Uniform(0, size.x), Uniform(0, size.y)};
  const float reach = Pick(4) > 0 ? 150.0f : std::max(size.x, size.y);
  const Vector2 to{std::clamp(from.x + Uniform(-reach, reach), 0.0f, size.x),
                   std::clamp(from.y + Uniform(-reach, reach), 0.0f, size.y)};
  Note("drag " + std::to_string(from.x) + " " + std::to_string(from.y) + " " + std::to_string(to.x) + " " +
       std::to_string(to.y) + " 8");
  UiDriver driver(game_->GetWorld(), [this] { game_->Frame(); });
  driver.Drag(from, to, 8);
}

void Monkey::Back() {
  Note("key back");
  Input& input = game_->GetWorld().GetInput();
  input.SetBackKey(true);
  game_->Frame();
  input.SetBackKey(false);
  game_->Frame();
}

// Out of the workshop (in the menu, or loading), the player comes back with the menu's
// Continue, or, with no game to continue, by starting the game again.
void Monkey::BackToTheWorkshop() {
  World& world = game_->GetWorld();
  if (GameObject* loader = world.Find("HUD/LoaderCanvas/Loader"); loader && loader->ActiveInHierarchy())
    return Frames(10);
  for (GameObject* root : world.Roots())
    for (Button* button : root->GetComponentsInChildren<Button>(false))
      if (button->IsActiveAndEnabled() && button->IsInteractable() && button->Owner()->name == "Continue") {
        Note("press " + button->Owner()->Path());
        UiDriver(world, [this] { game_->Frame(); }).Press(*button->Owner());
        return Frames(30);
      }
  Note("start the game again");
  Start();
}

void Monkey::Step() {
  if (!InWorkshop()) return BackToTheWorkshop();
  const int roll = Pick(100);
  if (roll < 10) TapRandomPoint();
  else if (roll < 40) TapSomethingShown();
  else if (roll < 65) PressAButton();
  else if (roll < 78) Walk();
  else if (roll < 88) HeadForATable();
  else if (roll < 94) Drag();
  else Back();
  Frames(Pick(3));
}

bool Monkey::Fail(long step, const std::string& what) {
  out_ << "monkey soak FAILED at step " << step << " (seed " << options_.seed << "):\n" << what;
  out_ << "the last actions:\n";
  for (const std::string& action : actions_) out_ << "  " << action << "\n";
  out_ << "replay: kb_soak monkey --seed " << options_.seed << " --steps " << step << " --restart-every "
       << options_.restartEvery << "\n";
  return false;
}

int Monkey::Run() {
  dataDir_ = options_.dataDir;
  const bool scratch = dataDir_.empty();
  if (scratch) {
    dataDir_ = fs::temp_directory_path() / ("kb-soak-" + std::to_string(getpid()));
    fs::remove_all(dataDir_);
  }
  out_ << "monkey soak: seed " << options_.seed << ", " << options_.steps << " steps, data in " << dataDir_.string()
       << std::endl;
  Random::Seed(static_cast<std::uint32_t>(options_.seed));  // the game's own chance (fan spins, scores)
  Start();
  Settle();
  Room room;
  if (!ReadRoom(game_->GetWorld(), room)) {
    out_ << "monkey soak: the workshop has no inventory\n";
    return 1;
  }
  startTotals_ = room.Totals();
  bool ok = true;
  for (long step = 1; ok && step <= options_.steps; ++step) {
    Step();
    // Checked in the workshop only: the menu, reached by the back key or the pause screen,
    // shows no room.
    if (InWorkshop() && Settled(game_->GetWorld()) && ReadRoom(game_->GetWorld(), room)) {
      ++checked_;
      mostInstalled_ = std::max(mostInstalled_, room.installed.size());
      if (std::string diff = TotalsDiff(startTotals_, room.Totals()); !diff.empty())
        ok = Fail(step, "stock plus installed copies changed:\n" + diff);
    }
    if (ok && options_.restartEvery > 0 && step % options_.restartEvery == 0) {
      Note("restart");
      if (!InWorkshop() || !Settle()) continue;
      Room before;
      ReadRoom(game_->GetWorld(), before);
      Start();
      Settle();
      ++restarts_;
      ReadRoom(game_->GetWorld(), room);
      if (std::string diff = InstalledDiff(before, room); !diff.empty())
        ok = Fail(step, "the restart did not restore the installed parts:\n" + diff);
      else if (std::string totals = TotalsDiff(before.Totals(), room.Totals()); !totals.empty())
        ok = Fail(step, "the restart changed stock plus installed copies:\n" + totals);
    }
  }
  ReadRoom(game_->GetWorld(), room);
  out_ << "monkey soak: " << options_.steps << " steps, " << checked_ << " settled and checked, " << restarts_
       << " restarts; at most " << mostInstalled_ << " parts in cases at once, " << room.installed.size()
       << " at the end" << std::endl;
  game_.reset();
  if (scratch && ok) fs::remove_all(dataDir_);
  return ok ? 0 : 1;
}

}  // namespace

int RunMonkey(const MonkeyOptions& options, std::ostream& out) { return Monkey(options, out).Run(); }

}  // namespace kb::soak
