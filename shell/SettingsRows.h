#pragma once
// The rows of the settings screen as records: the key a row stores under, its kind of
// control and its defaults. A setting without a stored key takes its row's default, and
// resetting a group deletes its keys; the rows, not the store, hold the defaults.

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/fields/FieldVisitor.h"
#include "engine/scene/GameObject.h"

namespace kb {

enum class SettingsButtonType { Bool = 0, Slider = 1, List = 2 };

inline std::span<const std::string_view> EnumNames(SettingsButtonType) {
  static constexpr std::array<std::string_view, 3> kNames = {"Bool", "Slider", "List"};
  return kNames;
}

struct ParametrButton {
  std::string SaveKey;  // the row's key
  Ref<GameObject> ButtonObject;
  SettingsButtonType ButtonType = SettingsButtonType::Bool;
  float DefaultSliderValue = 0;
  bool DefaultBoolValue = false;
  int DefaultListValue = 0;

  void Fields(FieldVisitor& v) {
    v.Field("SaveKey", SaveKey);
    v.Field("ButtonObject", ButtonObject);
    v.Field("ButtonType", ButtonType);
    v.Field("DefaultSliderValue", DefaultSliderValue);
    v.Field("DefaultBoolValue", DefaultBoolValue);
    v.Field("DefaultListValue", DefaultListValue);
  }
};

// Stored keys. Two rows store under another name than their own.
namespace settings {
inline constexpr std::string_view kPlayerSpeed = "PlayerSpeed";
inline constexpr std::string_view kCinemachineSpeed = "CinemachineSpeed";
inline constexpr std::string_view kCameraShake = "CameraShake";
inline constexpr std::string_view kLanguage = "Language";
inline constexpr std::string_view kRenderScale = "RenderScale";
inline constexpr std::string_view kFSR = "FSR";
inline constexpr std::string_view kTextureScale = "TextureScale";
inline constexpr std::string_view kAntiAliasingRow = "AntiAliasing";
inline constexpr std::string_view kAntiAliasing = "AntiAliasingValue";
inline constexpr std::string_view kFPSLimit = "FPSLimit";
inline constexpr std::string_view kColorBlind = "ColorBlind";
inline constexpr std::string_view kAO = "AO";
inline constexpr std::string_view kPostProcessing = "PostProcessing";
inline constexpr std::string_view kReflections = "Reflections";
inline constexpr std::string_view kShowFPS = "ShowFPS";
inline constexpr std::string_view kDetailedLighting = "DetailedLighting";
inline constexpr std::string_view kShadows = "Shadows";
inline constexpr std::string_view kSensitivityRow = "Sensitivity";
inline constexpr std::string_view kSensitivity = "CameraSensitivity";
inline constexpr std::string_view kInvertX = "SensitivityX";
inline constexpr std::string_view kInvertY = "SensitivityY";
inline constexpr std::string_view kMusicVolume = "MusicVolume";

enum class Kind { Bool, Float, Int };
Kind KindOf(std::string_view storedKey);

// The row that shows a stored key.
std::string_view RowKey(std::string_view storedKey);

enum class Group { Gameplay, Graphics, Controll, Sound };
inline constexpr std::array<std::string_view, 4> kGroupModes = {"Gameplay", "Graphics", "Controll", "Sound"};
// The stored keys of a group, as its reset deletes them.
std::span<const std::string_view> GroupKeys(Group group);
// Every stored setting, as the game's reset keeps them.
std::vector<std::string_view> AllKeys();

// What the setters can produce; a stored value outside is brought into it at load.
inline constexpr int kRenderScaleStep = 5, kMinRenderScale = 5, kMaxRenderScale = 200;
inline constexpr int kMaxTextureScale = 3;
inline constexpr std::array<int, 4> kAntiAliasingSteps = {0, 2, 4, 8};
inline constexpr int kFpsStep = 10, kMinFps = 24, kMaxFps = 240;
inline constexpr int kColorBlindTypes = 9;
}  // namespace settings

}  // namespace kb
