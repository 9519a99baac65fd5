/*
 * Keeps the settings screen, the stored preferences and the running game in step. A setter
 * typically highlights its row, stores the new value and calls Apply(), which reads it back, shows
 * it in the row and hands it to the player, camera, music or renderer. The reading methods fall
 * back on the defaults held in Buttons, and the numeric ones also repair stored values that are
 * out of range. OnCreate applies what is saved, leaving a chosen language for later. A reset
 * deletes the preferences of the chosen groups and applies them again.
 */
#include "shell/GameSettings.h"

#include <algorithm>
#include <cmath>

#include "core/FloatText.h"
#include "core/TypedPrefs.h"
#include "engine/camera/CameraBrain.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "player/AroundTheWorld.h"
#include "player/Player.h"
#include "shell/AudioManager.h"
#include "shell/Colorblindness.h"
#include "shell/FPSIndicator.h"
#include "shell/LocalizationManager.h"

namespace kb {

KB_REGISTER_COMPONENT(GameSettings);

namespace s = settings;

namespace {

// Indexed by the texture setting, so kMaxTextureScale and the row's default, which is not clamped,
// must stay within 0 to 3.
constexpr std::array<std::string_view, 4> kTextureScaleLabels = {"100%", "75%", "50%", "25%"};

// The strict comparison keeps the earlier step when two are equally near.
int NearestAntiAliasing(int value) {
  int best = s::kAntiAliasingSteps[0];
  for (int step : s::kAntiAliasingSteps)
    if (std::abs(step - value) < std::abs(best - value)) best = step;
  return best;
}

// What the setters could have stored; anything else is brought to the nearest such value.
int ClampInt(std::string_view key, int value) {
  if (key == s::kRenderScale) return std::clamp(value, s::kMinRenderScale, s::kMaxRenderScale);
  if (key == s::kTextureScale) return std::clamp(value, 0, s::kMaxTextureScale);
  if (key == s::kAntiAliasing) return NearestAntiAliasing(value);
  if (key == s::kFPSLimit) return std::clamp(value, s::kMinFps, s::kMaxFps);
  if (key == s::kColorBlind) return std::clamp(value, 0, s::kColorBlindTypes - 1);
  if (key == s::kLanguage)
    return std::clamp(value, 0, static_cast<int>(LocalizationManager::kCultures.size()) - 1);
  // Sensitivity has a lower bound only, matching SetSensitivity.
  if (key == s::kSensitivity) return std::max(value, 0);
  return value;
}

}  // namespace

void GameSettings::Fields(FieldVisitor& v) {
  v.Field("Buttons", Buttons);
  v.Field("MainVolume", MainVolume);
  v.Field("ResetButton", ResetButton);
  v.Field("BackgroundDisableColor", BackgroundDisableColor);
  v.Field("BackgroundEnableColor", BackgroundEnableColor);
  v.Field("ContentDisableColor", ContentDisableColor);
  v.Field("ContentEnableColor", ContentEnableColor);
  v.Method("SetPlayerSpeed", this, &GameSettings::SetPlayerSpeed);
  v.Method("SetCinemachineSpeed", this, &GameSettings::SetCinemachineSpeed);
  v.Method("SetMusicVolume", this, &GameSettings::SetMusicVolume);
  v.Method("SetCameraShake", this, &GameSettings::SetCameraShake);
  v.Method("SelectLanguge", this, &GameSettings::SelectLanguge);
  v.Method("SetRenderScale", this, &GameSettings::SetRenderScale);
  v.Method("SetFSR", this, &GameSettings::SetFSR);
  v.Method("SetTextureScale", this, &GameSettings::SetTextureScale);
  v.Method("SetAntiAliasingValue", this, &GameSettings::SetAntiAliasingValue);
  v.Method("SetFpsLimit", this, &GameSettings::SetFpsLimit);
  v.Method("SetColorBlind", this, &GameSettings::SetColorBlind);
  v.Method("SetAO", this, &GameSettings::SetAO);
  v.Method("SetPostProcessing", this, &GameSettings::SetPostProcessing);
  v.Method("SetReflections", this, &GameSettings::SetReflections);
  v.Method("SetDetailedLighting", this, &GameSettings::SetDetailedLighting);
  v.Method("SetShadows", this, &GameSettings::SetShadows);
  v.Method("SetFpsIndicator", this, &GameSettings::SetFpsIndicator);
  v.Method("SetSensitivity", this, &GameSettings::SetSensitivity);
  v.Method("SetInvertOnX", this, &GameSettings::SetInvertOnX);
  v.Method("SetInvertOnY", this, &GameSettings::SetInvertOnY);
  v.Method("SetResetMode", this, &GameSettings::SetResetMode);
  v.Method("ResetToDefault", this, &GameSettings::ResetToDefault);
  v.Method("ClickToButton", this, &GameSettings::ClickToButton);
  v.Method("OffLastButton", this, &GameSettings::OffLastButton);
}

void GameSettings::OnCreate() {
  instance = this;
  lastSelectedButton = 0;
  // Must come before the saved values are applied, since the post-processing setting acts on
  // MainVolume.
  FindSceneParts();
  GetSavedParametrs();
}

// The room's own objects, when the screen comes from a template that cannot name them.
void GameSettings::FindSceneParts() {
  for (PostProcessVolume* volume : GetWorld()->SceneRoot().GetComponentsInChildren<PostProcessVolume>(true))
    if (!MainVolume && volume->Owner()->tag == kMainVolumeTag) MainVolume = volume;
}

void GameSettings::OnStart() {
  // The filter, the music and the counter may have been made after this screen.
  for (std::string_view key : {s::kColorBlind, s::kMusicVolume, s::kShowFPS}) Apply(key);
  OffLastButton(true);
  RefreshResetButton();
}

// ---- rows ----

const ParametrButton* GameSettings::Row(std::string_view key) const {
  // The pointer leads into Buttons, so it must not be kept across a change of that list.
  const int index = RowIndex(key);
  return index < 0 ? nullptr : &Buttons[index];
}

int GameSettings::RowIndex(std::string_view key) const {
  for (std::size_t i = 0; i < Buttons.size(); ++i)
    if (Buttons[i].SaveKey == key) return static_cast<int>(i);
  return -1;
}

float GameSettings::GetDefaultSliderValue(std::string_view key) const {
  // Looked up through RowKey because a row may be named differently from the preference it shows.
  // Without a row the default is 0, or false for a switch.
  const ParametrButton* row = Row(s::RowKey(key));
  return row ? row->DefaultSliderValue : 0;
}

bool GameSettings::GetDefaultBoolValue(std::string_view key) const {
  const ParametrButton* row = Row(s::RowKey(key));
  return row && row->DefaultBoolValue;
}

int GameSettings::GetDefaultListValue(std::string_view key) const {
  const ParametrButton* row = Row(s::RowKey(key));
  return row ? row->DefaultListValue : 0;
}

GameObject* GameSettings::RowPart(std::string_view key, std::string_view part) const {
  const ParametrButton* row = Row(s::RowKey(key));
  return row && row->ButtonObject ? row->ButtonObject->FindPath(part) : nullptr;
}

void GameSettings::SetButtonActivity(int index, bool on) {
  // An index of -1, from a key without a row, stops here, before the previous highlight is
  // cleared.
  if (index < 0 || index >= static_cast<int>(Buttons.size()) || !Buttons[index].ButtonObject) return;
  // At most one row is lit this way. The nested call passes false, so it goes no deeper, and
  // selecting the lit row again just turns it off and on.
  if (on) SetButtonActivity(lastSelectedButton, false);
  GameObject& row = *Buttons[index].ButtonObject;
  if (GameObject* background = row.Child(0))
    if (Image* image = background->GetComponent<Image>())
      image->SetColor(on ? BackgroundEnableColor : BackgroundDisableColor);
  for (Text* text : row.GetComponentsInChildren<Text>(true)) text->SetColor(on ? ContentEnableColor : ContentDisableColor);
  if (on) lastSelectedButton = index;
}

void GameSettings::Highlight(std::string_view key) { SetButtonActivity(RowIndex(s::RowKey(key)), true); }

void GameSettings::ClickToButton(std::string key) { Highlight(key); }

void GameSettings::OffLastButton(bool all) {
  if (!all) {
    SetButtonActivity(lastSelectedButton, false);
    return;
  }
  for (std::size_t i = 0; i < Buttons.size(); ++i) SetButtonActivity(static_cast<int>(i), false);
}

void GameSettings::ShowCheck(std::string_view key, bool on) const {
  if (GameObject* check = RowPart(key, "Toggle/Check")) check->SetActive(on);
}

void GameSettings::ShowValue(std::string_view key, const std::string& text) const {
  GameObject* value = RowPart(key, "Value");
  Text* label = value ? value->GetComponentInChildren<Text>(true) : nullptr;
  if (label) label->SetText(text);
}

void GameSettings::ShowSlider(std::string_view key, float value) const {
  GameObject* part = RowPart(key, "Slider");
  // The slider's change actions are not run, so showing a stored value does not feed back into a
  // setter.
  if (Slider* slider = part ? part->GetComponent<Slider>() : nullptr) slider->SetValueWithoutNotify(value);
}

// ---- values ----

int GameSettings::IntValue(std::string_view key) {
  PreferenceStore& prefs = GetWorld()->Prefs();
  const int fallback = GetDefaultListValue(key);
  // An unset key yields the row's default without storing it, so HasKey keeps telling a player's
  // choice from a default.
  if (!prefs.HasKey(key)) return fallback;
  const int stored = prefs.GetInt(key, fallback);
  const int value = ClampInt(key, stored);
  // The repaired value is written back, so the warning comes once: a stored sensitivity of -3
  // becomes 0 here and reads as 0 afterwards.
  if (value != stored) {
    Log::Warning("Setting " + std::string(key) + ": " + std::to_string(stored) + " is out of range; " +
                 std::to_string(value) + " is used");
    prefs.SetInt(key, value);
  }
  return value;
}

// Works like IntValue, but takes its limits from the row's slider; without one, only values that
// are not finite are replaced.
float GameSettings::FloatValue(std::string_view key) {
  PreferenceStore& prefs = GetWorld()->Prefs();
  const float fallback = GetDefaultSliderValue(key);
  if (!prefs.HasKey(key)) return fallback;
  const float stored = prefs.GetFloat(key, fallback);
  float value = std::isfinite(stored) ? stored : fallback;
  GameObject* part = RowPart(key, "Slider");
  if (const Slider* slider = part ? part->GetComponent<Slider>() : nullptr)
    value = std::clamp(value, slider->MinValue(), slider->MaxValue());
  // Also true for a stored NaN, which equals nothing, so it is overwritten by the default.
  if (value != stored) {
    Log::Warning("Setting " + std::string(key) + ": " + FloatText(stored) + " is out of range; " +
                 FloatText(value) + " is used");
    prefs.SetFloat(key, value);
  }
  return value;
}

bool GameSettings::BoolValue(std::string_view key) {
  return GetBool(GetWorld()->Prefs(), key, GetDefaultBoolValue(key));
}

void GameSettings::StoreInt(std::string_view key, int value) {
  // Storing comes first because Apply() takes only the key and reads the value back.
  GetWorld()->Prefs().SetInt(key, value);
  Apply(key);
}

void GameSettings::Flip(std::string_view key) {
  Highlight(key);
  // An unset switch flips from its default: a default of true stores false on the first tap.
  SetBool(GetWorld()->Prefs(), key, !BoolValue(key));
  Apply(key);
}

// ---- applying ----

void GameSettings::GetSavedParametrs() {
  // The language is left out of this pass because a stored one is applied by its own sequence,
  // after a delay.
  for (std::string_view key : s::AllKeys())
    if (key != s::kLanguage) Apply(key);
  // A language chosen here wins over the device's, but only once the player chose one.
  if (GetWorld()->Prefs().HasKey(s::kLanguage)) StartSequence(LanguageAfterTwoFrames(), "Language");
  else ShowValue(s::kLanguage, std::string(kLanguageNames[LocalizationManager::SelectedLanguage()]));
}

Sequence GameSettings::LanguageAfterTwoFrames() {
  co_await EndOfFrame();
  co_await NextFrame();
  co_await EndOfFrame();
  // The preference is read only now, so a language stored during the wait is the one that takes
  // effect.
  Apply(s::kLanguage);
}

// The common way from a stored value to its effect. Switches and sliders are shown here;
// whole-number settings show their own text further down. The key then goes to the first handler
// that claims it, and whatever is left counts as gameplay.
void GameSettings::Apply(std::string_view key) {
  if (s::KindOf(key) == s::Kind::Bool) ShowCheck(key, BoolValue(key));
  if (s::KindOf(key) == s::Kind::Float) ShowSlider(key, FloatValue(key));
  for (std::string_view graphics : s::GroupKeys(s::Group::Graphics))
    if (graphics == key) return ApplyGraphics(key);
  // The three controls are applied together, whichever of them changed.
  if (key == s::kSensitivity || key == s::kInvertX || key == s::kInvertY) return ApplyControls();
  if (key == s::kMusicVolume) {
    if (AudioManager* audio = AudioManager::instance.Get()) audio->SetMusicVolume(FloatValue(key));
    return;
  }
  ApplyGameplay(key);
}

void GameSettings::ApplyGameplay(std::string_view key) {
  // Without a player or a camera brain the value simply stays in the preferences.
  Player* player = Player::instance.Get();
  if (key == s::kPlayerSpeed && player) player->Player_Speed = FloatValue(key);
  if (key == s::kCameraShake && player) player->needShake = BoolValue(key);
  if (key == s::kCinemachineSpeed) {
    const Camera* camera = GetWorld()->MainCamera();
    if (CameraBrain* brain = camera ? camera->Owner()->GetComponent<CameraBrain>() : nullptr)
      brain->defaultBlendTime = FloatValue(key);
  }
  if (key == s::kLanguage) {
    const int language = IntValue(key);
    if (LocalizationManager* manager = LocalizationManager::instance.Get()) manager->SetLanguage(language);
    // The name shown is the language LocalizationManager reports after the change, not the number
    // asked for.
    ShowValue(key, std::string(kLanguageNames[LocalizationManager::SelectedLanguage()]));
  }
}

void GameSettings::ApplyGraphics(std::string_view key) {
  RenderSettings& render = GetWorld()->GetService<RenderSettings>();
  if (key == s::kRenderScale) {
    const int percent = IntValue(key);
    // The preference holds a percentage and the renderer a factor: 75 becomes 0.75.
    render.renderScale = static_cast<float>(percent) / 100.0f;
    ShowValue(key, std::to_string(percent) + "%");
  } else if (key == s::kFSR) {
    render.upscaleFilter = BoolValue(key) ? UpscaleFilter::Sharpened : UpscaleFilter::Linear;
  } else if (key == s::kTextureScale) {
    render.textureMipLimit = IntValue(key);
    ShowValue(key, std::string(kTextureScaleLabels[render.textureMipLimit]));
  } else if (key == s::kAntiAliasing) {
    render.msaaSamples = IntValue(key);
    // A count of 0 means off and is shown as a translated word in place of a number.
    ShowValue(key, render.msaaSamples ? std::to_string(render.msaaSamples) + "x"
                                      : LocalizationManager::GetTranslate("PauseAntiAliasingOff"));
  } else if (key == s::kFPSLimit) {
    render.targetFrameRate = IntValue(key);
    ShowValue(key, std::to_string(render.targetFrameRate) + " FPS");
  } else if (key == s::kColorBlind) {
    const int type = IntValue(key);
    // Change() takes a step, so the difference is passed: from type 2 to type 5 it is 3. When they
    // already match, the step of 0 still writes the matrix to the volumes, which OnStart relies
    // on.
    if (Colorblindness* filter = Colorblindness::instance.Get()) filter->Change(type - filter->currentType);
    ShowValue(key, std::string(Colorblindness::kTypeNames[type]));
  } else if (key == s::kAO) {
    render.ambientOcclusion = BoolValue(key);
  } else if (key == s::kPostProcessing) {
    if (MainVolume) MainVolume->SetEnabled(BoolValue(key));
  } else if (key == s::kReflections) {
    render.reflections = BoolValue(key);
  } else if (key == s::kDetailedLighting) {
    render.detailedLighting = BoolValue(key);
  } else if (key == s::kShadows) {
    render.shadows = BoolValue(key);
  } else if (key == s::kShowFPS) {
    // The counter starts hidden, so it has not registered itself yet.
    FPSIndicator* fps = FPSIndicator::instance.Get();
    for (FPSIndicator* hidden : GetWorld()->SceneRoot().GetComponentsInChildren<FPSIndicator>(true))
      if (!fps) fps = hidden;
    // With the hidden counter found by the search, the setting can switch it on the first time.
    if (fps) fps->Owner()->SetActive(BoolValue(key));
  }
}

void GameSettings::ApplyControls() {
  const int sensitivity = IntValue(s::kSensitivity);
  const bool invertX = BoolValue(s::kInvertX), invertY = BoolValue(s::kInvertY);
  // One stored whole number serves two scales: 10 is shown as 1 and gives the player a sensitivity
  // of 0.1.
  ShowValue(s::kSensitivity, FloatText(static_cast<float>(sensitivity) / 10.0f) + "x");
  if (Player* player = Player::instance.Get()) {
    player->Sensitivity = static_cast<float>(sensitivity) / 100.0f;
    player->InvertX = invertX;
    // The view keeps its place when the vertical look turns round.
    if (player->InvertY != invertY) player->YAngle = -player->YAngle;
    // Written after the comparison above, which needs the old value to tell whether the direction
    // has changed.
    player->InvertY = invertY;
  }
  // The search takes in inactive orbit views too, so they have the right directions when they are
  // opened.
  for (AroundTheWorld* orbit : GetWorld()->SceneRoot().GetComponentsInChildren<AroundTheWorld>(true)) {
    orbit->InvertX = invertX;
    orbit->InvertY = invertY;
  }
}

// ---- setters ----

void GameSettings::SetPlayerSpeed(float speed) {
  Highlight(s::kPlayerSpeed);
  GetWorld()->Prefs().SetFloat(s::kPlayerSpeed, speed);
  // The speed is read back through FloatValue, so the player gets it within the slider's range
  // even if the caller passed more.
  Apply(s::kPlayerSpeed);
}

void GameSettings::SetCinemachineSpeed(float speed) {
  Highlight(s::kCinemachineSpeed);
  GetWorld()->Prefs().SetFloat(s::kCinemachineSpeed, speed);
  Apply(s::kCinemachineSpeed);
}

void GameSettings::SetMusicVolume(float volume) {
  Highlight(s::kMusicVolume);
  GetWorld()->Prefs().SetFloat(s::kMusicVolume, volume);
  Apply(s::kMusicVolume);
}

void GameSettings::SelectLanguge(bool next) {
  Highlight(s::kLanguage);
  LocalizationManager* manager = LocalizationManager::instance.Get();
  const int count = manager ? manager->AvailableLanguages : static_cast<int>(kLanguageNames.size());
  const int current = manager ? manager->SelectedLanguageID : LocalizationManager::SelectedLanguage();
  const int stored = IntValue(s::kLanguage);
  int chosen = 0;
  // The end of the list is judged by the stored language, but the step starts from the manager's
  // current one. The two can differ, so the clamp below is needed: stored 1 and current 0 give -1
  // on a step back, which becomes 0.
  if (!next) chosen = stored > 0 ? current - 1 : count - 1;
  else chosen = stored < count - 1 ? current + 1 : 0;
  StoreInt(s::kLanguage, std::clamp(chosen, 0, count - 1));
}

void GameSettings::SetRenderScale(bool next) {
  Highlight(s::kRenderScale);
  int value = IntValue(s::kRenderScale) + (next ? s::kRenderScaleStep : -s::kRenderScaleStep);
  // For whole numbers this is the same as being below the minimum. The value stops at either end
  // and does not wrap.
  if (value <= s::kMinRenderScale - 1) value = s::kMinRenderScale;
  if (value > s::kMaxRenderScale) value = s::kMaxRenderScale;
  StoreInt(s::kRenderScale, value);
}

void GameSettings::SetTextureScale(bool next) {
  Highlight(s::kTextureScale);
  const int stored = GetWorld()->Prefs().GetInt(s::kTextureScale, 0);
  // Index 0 is full size and larger indices are smaller textures, so "next" lowers the index: from
  // 2 (50%) it stores 1 (75%). At either end nothing is stored.
  if (next && stored == 0) return;
  if (!next && stored == s::kMaxTextureScale) return;
  StoreInt(s::kTextureScale, IntValue(s::kTextureScale) + (next ? -1 : 1));
}

void GameSettings::SetAntiAliasingValue(bool next) {
  Highlight(s::kAntiAliasing);
  PreferenceStore& prefs = GetWorld()->Prefs();
  // An untouched setting starts from 2, whatever the row's default. With the key present, IntValue
  // returns one of the listed steps, so the search below finds its place.
  if (!prefs.HasKey(s::kAntiAliasing)) prefs.SetInt(s::kAntiAliasing, 2);
  const auto& steps = s::kAntiAliasingSteps;
  const int current = IntValue(s::kAntiAliasing);
  const auto at = std::find(steps.begin(), steps.end(), current) - steps.begin();
  const auto last = static_cast<long>(steps.size()) - 1;
  // Moves one place along the list and stays on the first or last step at its ends.
  StoreInt(s::kAntiAliasing, steps[std::clamp(at + (next ? 1 : -1), 0L, last)]);
}

void GameSettings::SetFpsLimit(bool next) {
  Highlight(s::kFPSLimit);
  int value = IntValue(s::kFPSLimit) + (next ? s::kFpsStep : -s::kFpsStep);
  // The limits are checked on the stepped value, the maximum first; a result of 20 or less goes to
  // kMinFps, and one of exactly 34 is stored as 30.
  if (value >= s::kMaxFps) value = s::kMaxFps;
  if (value <= 20) value = s::kMinFps;
  if (value == 34) value = 30;
  StoreInt(s::kFPSLimit, value);
}

void GameSettings::SetColorBlind(bool next) {
  Highlight(s::kColorBlind);
  const int count = s::kColorBlindTypes;
  if (Colorblindness* filter = Colorblindness::instance.Get()) {
    // The filter does the wrapping, and its resulting type is what gets stored. Applying it again
    // from StoreInt is then a step of 0.
    filter->Change(next ? 1 : -1);
    StoreInt(s::kColorBlind, filter->currentType);
    return;
  }
  // Adding the count before the remainder keeps a step back from 0 positive: it lands on the last
  // type.
  StoreInt(s::kColorBlind, (IntValue(s::kColorBlind) + (next ? 1 : -1) + count) % count);
}

void GameSettings::SetSensitivity(bool more) {
  Highlight(s::kSensitivityRow);
  // Less at 0 stays at 0; there is no upper stop.
  StoreInt(s::kSensitivity, std::max(0, IntValue(s::kSensitivity) + (more ? 1 : -1)));
}

// ---- reset ----

bool* GameSettings::ResetFlag(std::string_view mode) {
  // Each name in kGroupModes needs a flag here, because ClearResetChoices and ResetToDefault use
  // the pointer without testing it.
  if (mode == "Gameplay") return &ResetGameplay;
  if (mode == "Graphics") return &ResetGraphics;
  if (mode == "Controll") return &ResetControll;
  if (mode == "Sound") return &ResetSound;
  return nullptr;
}

// Toggles one group's choice: "Graphics" flips its flag and the check on the row "ResetGraphics".
// An unknown mode leaves the flags as they are.
void GameSettings::SetResetMode(std::string mode) {
  if (bool* flag = ResetFlag(mode)) {
    const std::string row = "Reset" + mode;
    Highlight(row);
    *flag = !*flag;
    ShowCheck(row, *flag);
  }
  RefreshResetButton();
}

// Drops the choices without resetting a setting, which also disables the button.
void GameSettings::ClearResetChoices() {
  for (std::string_view mode : s::kGroupModes) {
    *ResetFlag(mode) = false;
    ShowCheck("Reset" + std::string(mode), false);
  }
  RefreshResetButton();
}

void GameSettings::RefreshResetButton() {
  if (ResetButton) ResetButton->SetInteractable(ResetGameplay || ResetGraphics || ResetControll || ResetSound);
}

void GameSettings::ResetToDefault() {
  // The button can stay disabled, since the loop leaves all the group flags false.
  if (ResetButton) ResetButton->SetInteractable(false);
  PreferenceStore& prefs = GetWorld()->Prefs();
  for (std::size_t g = 0; g < s::kGroupModes.size(); ++g) {
    bool* flag = ResetFlag(s::kGroupModes[g]);
    if (!*flag) continue;
    // The position in kGroupModes is cast to the group, so the names must keep the order of the
    // Group values.
    for (std::string_view key : s::GroupKeys(static_cast<s::Group>(g))) {
      // Deleting has to come before applying: with the key gone, the reading methods return the
      // row's default, which is shown and put into effect without being stored.
      prefs.DeleteKey(key);
      Apply(key);
    }
    *flag = false;
    ShowCheck("Reset" + std::string(s::kGroupModes[g]), false);
  }
}

}  // namespace kb
