/*
 * Moves between three levels, the pause panel, the settings pages and the reset panel, with
 * TurnPause as the way in and out and Back climbing one level at a time. The page methods share
 * lastPageIndex, which names the page whose title is lit and from which the next transition clip
 * is chosen. The component also serves a main menu without a pause panel, where Back hands control
 * to the menu itself.
 */
#include "shell/Pause.h"

#include "engine/animation/AnimationPlayer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "player/Player.h"
#include "shell/Menu.h"
#include "shell/Scenes.h"
#include "shell/UI.h"
#include "engine/scene/SceneLoader.h"
#include "workshop/Table.h"

namespace kb {

KB_REGISTER_COMPONENT(Pause);

void Pause::Fields(FieldVisitor& v) {
  v.Field("GameSettingsScript", GameSettingsScript);
  v.Field("PausePage", PausePage);
  v.Field("Menu", Menu);
  v.Field("Settings", Settings);
  v.Field("SettingsReset", SettingsReset);
  v.Field("OnTitleColor", OnTitleColor);
  v.Field("OffTitleColor", OffTitleColor);
  v.Field("pages", pages);
  v.Method("TurnPause", this, &Pause::TurnPause);
  v.Method("TurnSettings", this, &Pause::TurnSettings);
  v.Method("TurnReset", this, &Pause::TurnReset);
  v.Method("ExitToMenu", this, &Pause::ExitToMenu);
  v.Method("UpPages", this, &Pause::UpPages);
  v.Method("Back", this, &Pause::Back);
  v.Method("OpenPage", this, static_cast<void (Pause::*)(int)>(&Pause::OpenPage));
}

void Pause::OnCreate() {
  lastPageIndex = 0;
  if (Menu) Menu->SetActive(true);
  if (Settings) Settings->SetActive(false);
  if (SettingsReset) SettingsReset->SetActive(false);
}

void Pause::TurnPause(bool value) {
  if (!value) {
    // Leaving puts the first page and the pause panel back, so the next pause opens at the top
    // level and not where the player left off.
    ResetPages();
    TurnSettings(false);
  }
  UI* ui = UI::instance.Get();
  if (ui) ui->PleaceTurn(value, "Pause", true);
  ShowNearbyPutCaseHints(value);
  if (Player* player = Player::instance.Get(); player && player->Hands)
    for (std::size_t i = 0; i < player->Hands->ChildCount(); ++i) player->Hands->Child(i)->SetActive(!value);
  // The sequence runs on the UI's object: this one may just have been hidden.
  if (ui) ui->StartSequence(SwitchControls(value), "PauseControls");
}

Sequence Pause::SwitchControls(bool paused) {
  UI* ui = UI::instance.Get();
  ui->PleaceTurn(false, "PlayerController", false);
  ui->SetUIBlur(paused);
  // The controls go off and the blur changes before the wait, and the controls come back after it,
  // so the two switches fall on either side of the frame's end.
  co_await EndOfFrame();
  ui->PleaceTurn(true, "PlayerController", false);
  ui->PleaceTurn(!paused, "PlayerController", true);
}

void Pause::ShowNearbyPutCaseHints(bool paused) {
  const Player* player = Player::instance.Get();
  for (Table* table : GetWorld()->SceneRoot().GetComponentsInChildren<Table>(true)) {
    if (!table->PutCaseOutline) continue;
    // A hint needs a player strictly closer than the table's own distance: at 2 units with a limit
    // of 2 it stays hidden. Without a player, near is false and the hints go off.
    const bool near = player && table->CaseTransform &&
                      Distance(table->CaseTransform->Position(), player->Owner()->Position()) < table->OnOutlineDistance;
    table->PutCaseOutline->SetActive(!paused && near && table->IsEmpty());
  }
}

void Pause::TurnSettings(bool value) {
  if (Menu) Menu->SetActive(!value);
  if (Settings) Settings->SetActive(value);
  // Opened without a clip, because the animated path would return early when page 0 is already
  // current and leave its state unrefreshed.
  if (value) OpenPage(0, false);
  UpPages(kAllPages);
}

void Pause::OpenPage(int index, bool animated) {
  if (index < 0 || index >= static_cast<int>(pages.size())) return;
  if (animated) {
    if (index == lastPageIndex) return;
    UpPages(index);
    // Going from a page named "A" to one named "B" plays "Settings_AToB". If there is no player or
    // the clip does not play, control falls through to the plain switch below.
    const std::string clip = "Settings_" + pages[lastPageIndex].PageName + "To" + pages[index].PageName;
    AnimationPlayer* player = Settings ? Settings->GetComponent<AnimationPlayer>() : nullptr;
    if (player && player->Play(clip)) {
      // On this path only the titles and the index change here; showing and hiding the pages is
      // left to the clip.
      SetTitle(lastPageIndex, false);
      SetTitle(index, true);
      lastPageIndex = index;
      return;
    }
  }
  if (GameSettings* settings = GameSettingsScript.Get()) settings->OffLastButton(true);
  for (std::size_t i = 0; i < pages.size(); ++i) {
    if (pages[i].PageObject) pages[i].PageObject->Owner()->SetActive(static_cast<int>(i) == index);
    SetTitle(i, static_cast<int>(i) == index);
  }
  UpPages(kAllPages);
  lastPageIndex = index;
}

// Any missing link, from the button to its text, just leaves the title as it is.
void Pause::SetTitle(std::size_t index, bool on) {
  GameObject* button = index < pages.size() ? pages[index].Button.Get() : nullptr;
  GameObject* title = button ? button->Child(0) : nullptr;
  if (Text* text = title ? title->GetComponent<Text>() : nullptr) text->SetColor(on ? OnTitleColor : OffTitleColor);
}

void Pause::UpPages(int index) {
  for (std::size_t i = 0; i < pages.size(); ++i)
    if ((index == kAllPages || static_cast<int>(i) == index) && pages[i].PageObject)
      pages[i].PageObject->SetVerticalNormalizedPosition(1);
}

void Pause::TurnReset(bool value) {
  if (Settings) Settings->SetActive(!value);
  if (SettingsReset) SettingsReset->SetActive(value);
  GameSettings* settings = GameSettingsScript.Get();
  if (!settings) return;
  // Runs on opening as well as on closing, so choices from an earlier visit do not carry over.
  settings->OffLastButton(true);
  settings->ClearResetChoices();
}

void Pause::ExitToMenu() {
  SceneLoader& loader = GetWorld()->GetService<SceneLoader>();
  // If the load does not start, the pause screen stays as it is and activation is not allowed.
  if (!LoadSceneInBackground(*GetWorld(), kMenuScene)) return;
  loader.SetAllowSceneActivation(true);
}

void Pause::ResetPages() {
  for (std::size_t i = 0; i < pages.size(); ++i) {
    if (pages[i].PageObject) pages[i].PageObject->Owner()->SetActive(i == 0);
    SetTitle(i, i == 0);
  }
  lastPageIndex = 0;
}

void Pause::Back() {
  // The deepest panel is tested first. Closing it shows the settings again, so the next call takes
  // the branch below.
  if (SettingsReset && SettingsReset->ActiveSelf()) return TurnReset(false);
  if (Settings && Settings->ActiveSelf()) {
    TurnSettings(false);
    // Here Menu is this class's panel field, which hides the class of the same name; hence
    // kb::Menu.
    if (!Menu)
      if (kb::Menu* menu = kb::Menu::instance.Get()) menu->SetSettings(false);
    return;
  }
  TurnPause(false);
}

}  // namespace kb
