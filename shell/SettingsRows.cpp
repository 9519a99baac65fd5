/*
 * Sorts the stored setting keys into groups and kinds with fixed tables and stateless lookups.
 * AllKeys walks the groups through GroupKeys, so a key added to a group table turns up there as
 * well. KindOf keeps its own lists and has to be extended separately.
 */
#include "shell/SettingsRows.h"

namespace kb::settings {

namespace {
constexpr std::array<std::string_view, 4> kGameplay = {kPlayerSpeed, kCinemachineSpeed, kCameraShake, kLanguage};
constexpr std::array<std::string_view, 12> kGraphics = {
    kRenderScale, kFSR,         kTextureScale, kAntiAliasing, kFPSLimit, kColorBlind,
    kAO,          kPostProcessing, kReflections, kShowFPS,    kDetailedLighting, kShadows};
constexpr std::array<std::string_view, 3> kControll = {kSensitivity, kInvertX, kInvertY};
constexpr std::array<std::string_view, 1> kSound = {kMusicVolume};
}  // namespace

Kind KindOf(std::string_view key) {
  if (key == kPlayerSpeed || key == kCinemachineSpeed || key == kMusicVolume) return Kind::Float;
  if (key == kCameraShake || key == kFSR || key == kAO || key == kPostProcessing || key == kReflections ||
      key == kShowFPS || key == kInvertX || key == kInvertY || key == kDetailedLighting || key == kShadows)
    return Kind::Bool;
  // A key named in neither list, even an unknown one, counts as Int, so a new Bool or Float
  // setting must be added above.
  return Kind::Int;
}

std::string_view RowKey(std::string_view storedKey) {
  // The lookup goes from stored key to row: "CameraSensitivity" gives "Sensitivity", while a key
  // without a special case is its own row.
  if (storedKey == kAntiAliasing) return kAntiAliasingRow;
  if (storedKey == kSensitivity) return kSensitivityRow;
  return storedKey;
}

std::span<const std::string_view> GroupKeys(Group group) {
  switch (group) {
    case Group::Gameplay: return kGameplay;
    case Group::Graphics: return kGraphics;
    case Group::Controll: return kControll;
    case Group::Sound: return kSound;
  }
  return {};
}

std::vector<std::string_view> AllKeys() {
  std::vector<std::string_view> keys;
  for (Group group : {Group::Gameplay, Group::Graphics, Group::Controll, Group::Sound})
    for (std::string_view key : GroupKeys(group)) keys.push_back(key);
  return keys;
}

}  // namespace kb::settings
