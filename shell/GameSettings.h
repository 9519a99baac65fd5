#pragma once
// The settings screen, in the menu and in every room (on an object that stays active, so it
// applies at load even while its panel is hidden): it applies every stored setting when
// its scene loads, stores each change at once, highlights the row last used and resets
// chosen groups to their rows' defaults. Stored values outside what the controls can set
// (an edited or older store) are brought into range at load, logged and stored so.
//
// A row's object holds, by name: "Background" (first child, tinted by the highlight),
// "Label", and its value: "Toggle/Check" (a toggle's mark), "Slider", or "Value" (a list's label
// between its arrows).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "shell/SettingsRows.h"

namespace kb {

class GameSettings final : public Component {
  KB_COMPONENT(GameSettings)
 public:
  static inline Ref<GameSettings> instance;
  static constexpr std::array<std::string_view, 5> kLanguageNames = {"English", "Русский", "Українська",
                                                                     "Polski", "Español"};

  static constexpr std::string_view kMainVolumeTag = "MainPostProcessing";

  std::vector<ParametrButton> Buttons;
  // Switched by "PostProcessing"; when not set, the volume on the object tagged "MainPostProcessing".
  Ref<PostProcessVolume> MainVolume;
  bool ResetGameplay = false;
  bool ResetGraphics = false;
  bool ResetControll = false;
  bool ResetSound = false;
  Ref<Button> ResetButton;
  Color BackgroundDisableColor{0.16f, 0.17f, 0.2f, 0.9f};
  Color BackgroundEnableColor{0.25f, 0.42f, 0.7f, 0.95f};
  Color ContentDisableColor{0.8f, 0.82f, 0.86f, 1};
  Color ContentEnableColor = Color::White();
  int lastSelectedButton = 0;

  float GetDefaultSliderValue(std::string_view key) const;
  bool GetDefaultBoolValue(std::string_view key) const;
  int GetDefaultListValue(std::string_view key) const;

  // Applies every stored setting (row defaults where nothing is stored).
  void GetSavedParametrs();
  // Switches off the row last highlighted, or every row.
  void OffLastButton(bool all);
  void ClickToButton(std::string key);

  void SetPlayerSpeed(float speed);
  void SetCinemachineSpeed(float speed);
  void SetMusicVolume(float volume);
  void SetCameraShake() { Flip(settings::kCameraShake); }
  void SetFSR() { Flip(settings::kFSR); }
  void SetAO() { Flip(settings::kAO); }
  void SetPostProcessing() { Flip(settings::kPostProcessing); }
  void SetReflections() { Flip(settings::kReflections); }
  void SetFpsIndicator() { Flip(settings::kShowFPS); }
  void SetDetailedLighting() { Flip(settings::kDetailedLighting); }
  void SetShadows() { Flip(settings::kShadows); }
  void SetInvertOnX() { Flip(settings::kInvertX); }
  void SetInvertOnY() { Flip(settings::kInvertY); }
  void SelectLanguge(bool next);
  void SetRenderScale(bool next);
  void SetTextureScale(bool next);
  void SetAntiAliasingValue(bool next);
  void SetFpsLimit(bool next);
  void SetColorBlind(bool next);
  void SetSensitivity(bool more);

  void SetResetMode(std::string mode);
  void ResetToDefault();
  // Every group unchosen, the reset button off.
  void ClearResetChoices();

  // The value a setting has now: stored (in range) or its row's default.
  int IntValue(std::string_view key);
  float FloatValue(std::string_view key);
  bool BoolValue(std::string_view key);

  void Fields(FieldVisitor& v) override;

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  void FindSceneParts();
  const ParametrButton* Row(std::string_view key) const;
  int RowIndex(std::string_view key) const;
  GameObject* RowPart(std::string_view key, std::string_view part) const;
  void SetButtonActivity(int index, bool on);
  void Highlight(std::string_view key);
  void Flip(std::string_view key);
  void StoreInt(std::string_view key, int value);
  // Makes the setting's value take effect and shows it in its row.
  void Apply(std::string_view key);
  void ApplyGameplay(std::string_view key);
  void ApplyGraphics(std::string_view key);
  void ApplyControls();
  void ShowCheck(std::string_view key, bool on) const;
  void ShowValue(std::string_view key, const std::string& text) const;
  void ShowSlider(std::string_view key, float value) const;
  void RefreshResetButton();
  bool* ResetFlag(std::string_view mode);
  Sequence LanguageAfterTwoFrames();
};

}  // namespace kb
