/*
 * Runs a monitor's screen and the view in which the player uses it. StartMonitor and StopMonitor
 * set a flag and start Boot or Shutdown, which switch the screen's children on and off over time
 * and clear the flag when done. MonitorUIObject is the shared state: Boot creates it,
 * DestroyScreen removes it, and MayEnter requires it. Since the screen can be destroyed while Boot
 * waits, children are looked up by number at each step and the helpers pass over null.
 * SetMonitorCamera handles the view and keeps its state in entered_.
 */
#include "computer/Monitor.h"

#include "engine/assets/AssetLibrary.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "engine/animation/AnimationPlayer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "hardware/Motherboard.h"
#include "player/Player.h"
#include "shell/UI.h"
#include "workshop/Table.h"
#include "workshop/TableLinks.h"

namespace kb {

KB_REGISTER_COMPONENT(Monitor);

namespace {

constexpr std::string_view kShutdownSequence = "MonitorShutdown";
constexpr int kCursor = 0, kLogo = 1, kLoadingC = 2, kLoadingD = 3;

void SetActive(GameObject* object, bool value) {
  if (object) object->SetActive(value);
}

void PlayClip(GameObject* object, bool play) {
  auto* player = object ? object->GetComponent<AnimationPlayer>() : nullptr;
  if (!player) return;
  if (play) player->Play(Monitor::kDotsLoading);
  else player->Stop();
}

// Looks through the tables the manager lists, not just this monitor's own.
bool AnyOrbitViewActive() {
  const TableManagerBase* manager = TableManagerBase::instance.Get();
  if (!manager) return false;
  for (const Ref<TableBase>& table : manager->Tables)
    if (table && table->OrbitCameraActive()) return true;
  return false;
}

}  // namespace

void Monitor::Fields(FieldVisitor& v) {
  v.Field("CanvasPoint", CanvasPoint);
  v.Field("Camera", Camera);
  v.Field("ScreenTemplate", ScreenTemplate);
  v.Field("TableScript", TableScript);
  v.Field("AroundCameraColider", AroundCameraColider);
  v.Method("SetMonitorCamera", this, &Monitor::SetMonitorCamera);
  v.Method("StartMonitor", this, &Monitor::StartMonitor);
  v.Method("StopMonitor", this, &Monitor::StopMonitor);
}

void Monitor::OnCreate() {
  if (!TableScript)
    if (GameObject* parent = Owner()->Parent()) TableScript = parent->GetComponentInParent<TableBase>();
}

int Monitor::TableIndex() const {
  const TableManagerBase* manager = TableManagerBase::instance.Get();
  if (!manager || !TableScript) return -1;
  for (std::size_t i = 0; i < manager->Tables.size(); ++i)
    if (manager->Tables[i] == TableScript) return static_cast<int>(i);
  return -1;
}

GameObject* Monitor::ScreenChild(int index) const {
  return MonitorUIObject ? MonitorUIObject->Child(static_cast<std::size_t>(index)) : nullptr;
}

GameObject* Monitor::BootChild(int index) const {
  GameObject* boot = ScreenChild(kBootScreen);
  return boot ? boot->Child(static_cast<std::size_t>(index)) : nullptr;
}

Canvas* Monitor::ScreenCanvas() const { return CanvasPoint ? CanvasPoint->GetComponent<Canvas>() : nullptr; }

// ---- power ----

void Monitor::StartMonitor() {
  MonitorIsStarting = true;
  StartSequence(Boot(), std::string(kBootSequence));
}

Sequence Monitor::Boot() {
  // Any earlier screen goes first, so a restart does not leave two under CanvasPoint.
  DestroyScreen();
  if (!ScreenTemplate || !CanvasPoint) {
    Log::Warning("Monitor " + Owner()->name + ": no screen to show");
    MonitorIsStarting = false;
    co_return;
  }
  MonitorUIObject = GetWorld()->Instantiate(*ScreenTemplate, CanvasPoint.Get());
  if (TableScript && TableScript->fastBoot) {
    SetActive(ScreenChild(kBootScreen), false);
    SetActive(ScreenChild(kFastBootScreen), true);
    MonitorIsStarting = false;
    co_return;
  }
  // The maker's logo, when the board has one with a picture.
  bool hasLogo = false;
  // A missing table, case, board or picture leaves hasLogo false. The 1.5 seconds for the logo
  // pass all the same, so the boot lasts as long without a logo as with one.
  const auto* table = dynamic_cast<const Table*>(TableScript.Get());
  const CaseBase* computer = table ? table->CaseOnTable() : nullptr;
  if (const auto* board = computer ? dynamic_cast<const Motherboard*>(computer->MotherboardScript.Get()) : nullptr) {
    const AssetLibrary* assets = GetWorld()->Assets();
    hasLogo = !board->CompanyLogo.empty() && assets && assets->HasPicture(board->CompanyLogo);
    if (GameObject* logo = BootChild(kLogo); logo && hasLogo)
      if (auto* image = logo->GetComponent<Image>()) image->SetSprite(board->CompanyLogo);
  }
  // From here the waits add up to 12.65 seconds: four blinks of 1.5 make 6, then come 1, 1.5, 0.15
  // and 4.
  for (int i = 0; i < 4; ++i) {
    SetActive(BootChild(kCursor), true);
    co_await WaitSeconds(0.75f);
    SetActive(BootChild(kCursor), false);
    co_await WaitSeconds(0.75f);
  }
  co_await WaitSeconds(1);
  SetActive(BootChild(kLogo), hasLogo);
  co_await WaitSeconds(1.5f);
  SetActive(BootChild(kLogo), false);
  co_await WaitSeconds(0.15f);
  SetActive(BootChild(kLoadingC), true);
  SetActive(BootChild(kLoadingD), true);
  PlayClip(ScreenChild(kBootScreen), true);
  co_await WaitSeconds(4);
  SetActive(BootChild(kLoadingC), false);
  PlayClip(ScreenChild(kBootScreen), false);
  SetActive(BootChild(kLoadingD), false);
  SetActive(ScreenChild(kBootScreen), false);
  SetActive(ScreenChild(kSystemScreen), true);
  MonitorIsStarting = false;
}

void Monitor::CompleteBoot() {
  SetActive(BootChild(kLogo), false);
  SetActive(BootChild(kLoadingC), true);
  SetActive(BootChild(kLoadingD), true);
  SetActive(ScreenChild(kSystemScreen), true);
  MonitorIsStarting = false;
}

void Monitor::StopMonitor(bool HardStop) {
  // A second stop of a screen already gone has nothing left to do.
  if (!MonitorUIObject && HardStop) {
    ShutdownProcces = false;
    return;
  }
  ShutdownProcces = true;
  StartSequence(Shutdown(HardStop), std::string(kShutdownSequence));
}

// A hard stop skips the two-second shutdown screen and so has no wait; the same goes for a soft
// stop with no screen. DestroyScreen comes last because the steps before it work on the screen's
// children.
Sequence Monitor::Shutdown(bool HardStop) {
  SetActive(ScreenChild(kSystemScreen), false);
  SetActive(ScreenChild(kFastBootScreen), false);
  if (!HardStop && MonitorUIObject) {
    SetActive(ScreenChild(kBootScreen), false);
    SetActive(ScreenChild(kShutdownScreen), true);
    PlayClip(ScreenChild(kShutdownScreen), true);
    co_await WaitSeconds(2);
    SetActive(ScreenChild(kShutdownScreen), false);
  }
  PlayClip(ScreenChild(kShutdownScreen), false);
  ShutdownProcces = false;
  DestroyScreen();
}

// DestroyImmediate removes the screen before the call returns, so Boot can make a new one right
// after it.
void Monitor::DestroyScreen() {
  if (GameObject* screen = MonitorUIObject.Get()) GetWorld()->DestroyImmediate(screen);
  MonitorUIObject = nullptr;
}

// The engine stops the sequences of an object that goes inactive; a boot or shutdown cut
// short so is finished at once when the monitor comes back.
void Monitor::OnDisable() {
  wasStarting_ = MonitorIsStarting;
  wasShuttingDown_ = ShutdownProcces;
}

void Monitor::OnEnable() {
  // Three things must hold here and in the next test: the work was under way when the monitor went
  // inactive, its flag is still set, and its sequence no longer runs. The last keeps a sequence
  // that is still alive from being cut short. The shutdown is finished as a hard stop, which
  // spares the player the two-second screen.
  if (wasStarting_ && MonitorIsStarting && !IsSequenceRunning(kBootSequence)) CompleteBoot();
  if (wasShuttingDown_ && ShutdownProcces && !IsSequenceRunning(kShutdownSequence)) StopMonitor(true);
  wasStarting_ = wasShuttingDown_ = false;
}

// ---- the monitor view ----

bool Monitor::MayEnter() const {
  const Player* player = Player::instance.Get();
  if (player && player->Hands && player->Hands->ChildCount() > 0) return false;
  const auto* table = dynamic_cast<const Table*>(TableScript.Get());
  if (!table || !table->CaseOnTable()) return false;
  return MonitorUIObject.Get() != nullptr;
}

// Entering needs MayEnter and a player not yet in; leaving needs only entered_, so it still works
// after the screen has been destroyed. Neither goes through while a table's orbit view is on.
void Monitor::SetMonitorCamera(bool value) {
  if (AnyOrbitViewActive()) return;
  // Leaving undoes an entering; a monitor the player is not in has nothing to undo.
  if (value ? entered_ || !MayEnter() : !entered_) return;
  entered_ = value;
  if (GameObject* view = Camera.Get())
    if (auto* camera = view->GetComponent<VirtualCamera>()) camera->SetEnabled(value);
  Player* player = Player::instance.Get();
  if (player && player->WalkAudioSource) {
    player->WalkAudioSource->Stop();
    player->WalkAudioSource->SetEnabled(!value);
  }
  // The monitor's own box is off while the player is in, which leaves touches to the screen's
  // canvas.
  if (auto* collider = Owner()->GetComponent<BoxCollider>()) collider->SetEnabled(!value);
  // The pages turn only on entering, and the player is halted further down on the same condition;
  // leaving changes neither here.
  if (value) {
    UI::TurnPage(true, "MonitorScreen");
    UI::TurnPage(false, "PlayerController");
  }
  // TableIndex gives -1 for a table the manager does not list, and ActiveTable then keeps its
  // value.
  if (TableManagerBase* manager = TableManagerBase::instance.Get())
    if (const int index = TableIndex(); index >= 0) manager->ActiveTable = index;
  Canvas* canvas = ScreenCanvas();
  if (value && player) {
    player->StopRotate();
    player->SetMove(false);
  }
  if (canvas) {
    // The canvas has an event camera only while the player is in; leaving clears it and ends the
    // canvas's interaction.
    canvas->eventCamera = value && player ? player->MainCamera : Ref<kb::Camera>{};
    canvas->SetInteractable(value);
  }
}

}  // namespace kb
