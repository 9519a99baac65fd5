/*
 * Drives the screen through start, BIOS and shutdown as timed sequences steered by a few flags.
 * TurnOperatingSystem picks the transition from those flags; SystemStart then ends either in
 * SetBios or at the lock screen, and SystemEnd takes the system down again. BlinkPowerIcon runs
 * beside SystemStart and stops once Blink goes false. SwitchNeedBios only records the wish and
 * updates the controls; SystemStart acts on it after it has hidden the toggle.
 */
#include "computer/Boot.h"

#include "computer/BIOS.h"
#include "computer/LockScreenTransition.h"
#include "engine/animation/AnimationPlayer.h"
#include "engine/log/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/LocalizationManager.h"

namespace kb {

KB_REGISTER_COMPONENT(Boot);

namespace {

void SetActive(GameObject* object, bool value) {
  if (object) object->SetActive(value);
}

template <class T>
T* ChildComponent(GameObject* object, std::size_t index) {
  GameObject* child = object ? object->Child(index) : nullptr;
  return child ? child->GetComponent<T>() : nullptr;
}

// An empty clip name plays the player's first clip; with play false the name is ignored and the
// player stops.
void PlayClip(GameObject* object, std::string_view clip, bool play) {
  auto* player = object ? object->GetComponent<AnimationPlayer>() : nullptr;
  if (!player) return;
  if (!play) player->Stop();
  else if (!clip.empty()) player->Play(clip);
  else if (!player->clips.empty()) player->Play(player->clips.front().name);
}

}  // namespace

void Boot::Fields(FieldVisitor& v) {
  v.Field("onBIOScollor", onBIOScollor);
  v.Field("offBIOScollor", offBIOScollor);
  v.Field("BootObject", BootObject);
  v.Field("BiosObject", BiosObject);
  v.Field("SystemLogo", SystemLogo);
  v.Field("TurnActionButton", TurnActionButton);
  v.Field("NeedBiosButton", NeedBiosButton);
  v.Field("ConsoleEnter", ConsoleEnter);
  v.Field("LoadtingDots", LoadtingDots);
  v.Field("NextStage", NextStage);
  v.Field("Shutdown", Shutdown);
  v.Field("allStages", allStages);
  v.Field("TasksBar", TasksBar);
  v.Field("Programs", Programs);
  v.Field("ActionBlinkTime", ActionBlinkTime);
  v.Field("ConsolBlinkTime", ConsolBlinkTime);
  v.Field("BackLightMaterial", BackLightMaterial);
  v.Method("TurnOperatingSystem", this, &Boot::TurnOperatingSystem);
  v.Method("SwitchNeedBios", this, &Boot::SwitchNeedBios);
  v.Method("CleanPC", this, &Boot::CleanPC);
  v.Method("ResetBiosStage", this, &Boot::ResetBiosStage);
}

void Boot::ColourIcon(Color color) {
  if (auto* icon = ChildComponent<Image>(TurnActionButton.Get(), 0)) icon->SetColor(color);
}

void Boot::LabelPower(const std::string& text) {
  if (auto* label = ChildComponent<Text>(TurnActionButton.Get(), 1)) label->SetText(text);
}

void Boot::SetBacklight(bool on) {
  if (MeshRenderer* backlight = BackLightMaterial.Get()) backlight->MainMaterial().emission = on;
}

void Boot::TurnOperatingSystem() {
  // A shutdown in progress swallows the press first. The BIOS is tested before SystemIsOn because
  // SystemIsOn is still false there, and the press would otherwise start the system again instead
  // of leaving the BIOS.
  if (ShutdownProcess) return;
  if (BiosIsOn) {
    SetBios(false);
    return;
  }
  if (SystemIsLoading) return;
  if (!SystemIsOn) {
    // Set before the sequence starts, so a second press during the boot returns above instead of
    // starting another one.
    SystemIsLoading = true;
    StartSequence(SystemStart(), "SystemStart");
    return;
  }
  SetActive(BootObject.Get(), true);
  StartSequence(SystemEnd(), "SystemEnd");
}

Sequence Boot::SystemStart() {
  Blink = true;
  SetActive(NeedBiosButton.Get(), true);
  StartSequence(BlinkPowerIcon(), "PowerBlink");
  // With the default 0.75 s the cursor blinks for 4 x 1.5 = 6 s, and the extra second after the
  // loop makes 7 s in which the BIOS toggle can be pressed.
  for (int i = 0; i < 4; ++i) {
    SetActive(ConsoleEnter.Get(), true);
    co_await WaitSeconds(ConsolBlinkTime);
    SetActive(ConsoleEnter.Get(), false);
    co_await WaitSeconds(ConsolBlinkTime);
  }
  co_await WaitSeconds(1);
  SetActive(NeedBiosButton.Get(), false);
  if (NeedBios) {
    // Loading ends here without SystemIsOn being set, so the next press finds BiosIsOn and leaves
    // the BIOS.
    SystemIsLoading = false;
    Blink = false;
    SetBios(true);
    ColourIcon(onBIOScollor);
    co_return;
  }
  SetActive(SystemLogo.Get(), true);
  co_await WaitSeconds(0.4f);
  SetActive(LoadtingDots.Get(), true);
  PlayClip(BootObject.Get(), {}, true);
  co_await WaitSeconds(1);
  SetBacklight(true);
  co_await WaitSeconds(4.5f);
  PlayClip(BootObject.Get(), {}, false);
  Blink = false;
  ColourIcon(NeedBios ? onBIOScollor : Color::White());
  SetActive(NextStage.Get(), true);
  SystemIsLoading = false;
  SystemIsOn = true;
  LabelPower(LocalizationManager::GetTranslate("ActionsButton_TurnOff"));
  SetActive(BootObject.Get(), false);
}

Sequence Boot::BlinkPowerIcon() {
  while (Blink) {
    ColourIcon(NeedBios ? onBIOScollor : kBlinkYellow);
    co_await WaitSeconds(ActionBlinkTime);
    // Blink may have been cleared during the wait; without this test the white below would paint
    // over the colour SystemStart has set since.
    if (!Blink) co_return;
    ColourIcon(Color::White());
    co_await WaitSeconds(ActionBlinkTime);
  }
}

void Boot::SwitchNeedBios() {
  NeedBios = !NeedBios;
  if (auto* label = ChildComponent<Text>(NeedBiosButton.Get(), 0)) label->SetColor(NeedBios ? onBIOScollor : offBIOScollor);
  ColourIcon(NeedBios ? onBIOScollor : Color::White());
  LabelPower(NeedBios ? std::string("BIOS") : LocalizationManager::GetTranslate("ActionsButton_TurnOn"));
}

void Boot::SetBios(bool value) {
  SetActive(BiosObject.Get(), value);
  BiosIsOn = value;
  if (value) return;
  ResetBiosStage();
}

void Boot::ResetBiosStage() {
  if (BIOS* bios = BiosObject ? BiosObject->GetComponent<BIOS>() : nullptr) {
    bios->DisableAll();
    bios->OpenPage(0);
  }
  if (auto* label = ChildComponent<Text>(NeedBiosButton.Get(), 0)) label->SetColor(offBIOScollor);
  LabelPower(LocalizationManager::GetTranslate("ActionsButton_TurnOn"));
  ColourIcon(Color::White());
  // Cleared so that the next start goes on to the system unless the toggle is pressed again.
  NeedBios = false;
}

void Boot::CleanPC() {
  // The loop starts at 1 to leave the task bar's first child in place, while the Programs loop
  // starts at 0.
  if (GameObject* tasks = TasksBar.Get())
    for (std::size_t i = 1; i < tasks->ChildCount(); ++i) GetWorld()->Destroy(tasks->Child(i));
  if (GameObject* programs = Programs.Get())
    for (std::size_t i = 0; i < programs->ChildCount(); ++i) GetWorld()->Destroy(programs->Child(i));
  SetActive(NextStage.Get(), false);
  for (const Ref<GameObject>& stage : allStages) SetActive(stage.Get(), false);
}

Sequence Boot::SystemEnd() {
  Log::Info("End");
  // Hiding comes before Shutdown is switched on below; the other way round Shutdown would be
  // hidden too if it is one of these children.
  if (GameObject* boot = BootObject.Get())
    for (std::size_t i = 0; i < boot->ChildCount(); ++i) boot->Child(i)->SetActive(false);
  CleanPC();
  SystemIsOn = false;
  if (auto* transition = NextStage ? NextStage->GetComponent<LockScreenTransition>() : nullptr) transition->ResetChanges();
  // From here until the 4.5 s wait is over, TurnOperatingSystem ignores presses.
  ShutdownProcess = true;
  SetActive(Shutdown.Get(), true);
  PlayClip(Shutdown.Get(), "DotsLoading", true);
  co_await WaitSeconds(4.5f);
  PlayClip(Shutdown.Get(), {}, false);
  SetActive(Shutdown.Get(), false);
  ShutdownProcess = false;
  SetBacklight(false);
  LabelPower(LocalizationManager::GetTranslate("ActionsButton_TurnOn"));
  if (GameObject* boot = BootObject.Get()) SetActive(boot->Parent(), false);
}

}  // namespace kb
