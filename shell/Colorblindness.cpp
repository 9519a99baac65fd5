/*
 * Steps through the colour filter types and writes the matrix of the current one to the served
 * volumes. Change() moves the index and hands over to Apply(), which validates all three rows
 * before touching a volume, so a matrix is never half applied.
 */
#include "shell/Colorblindness.h"

#include <cmath>

#include "engine/assets/AssetLibrary.h"
#include "engine/log/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"

namespace kb {

KB_REGISTER_COMPONENT(Colorblindness);

namespace {

// Accepts exactly three finite numbers; anything else gives none.
std::optional<Vector3> ReadRow(const nlohmann::json& row) {
  if (!row.is_array() || row.size() != 3) return std::nullopt;
  Vector3 out;
  float* parts[3] = {&out.x, &out.y, &out.z};
  for (int i = 0; i < 3; ++i) {
    if (!row[i].is_number()) return std::nullopt;
    *parts[i] = row[i].get<float>();
    if (!std::isfinite(*parts[i])) return std::nullopt;
  }
  return out;
}

}  // namespace

void Colorblindness::OnCreate() {
  instance = this;
  maxType = static_cast<int>(kTypeNames.size()) - 1;
  if (currentType < 0 || currentType > maxType) currentType = 0;
}

// Wrapping goes to the end, not by remainder: from 7, a step of 5 makes 12 and lands on 0. A step
// of 0 applies the current type again.
void Colorblindness::Change(int step) {
  currentType += step;
  if (currentType < 0) {
    currentType = maxType;
    Log::Info("OutOfBufer: Min");
  } else if (currentType > maxType) {
    currentType = 0;
    Log::Info("OutOfBufer: Max");
  }
  Apply();
}

void Colorblindness::Apply() {
  // Shared by all instances; while it is empty, each call with an asset library tries the read
  // again.
  static std::optional<nlohmann::json> filters;
  AssetLibrary* assets = GetWorld()->Assets();
  if (!filters && assets) filters = assets->ReadJson(kFiltersFile);
  const std::string name = getCurrentTypeName();
  const nlohmann::json* rows = filters && filters->contains(name) ? &(*filters)[name] : nullptr;
  std::optional<Vector3> red, green, blue;
  if (rows && rows->is_array() && rows->size() == 3) {
    red = ReadRow((*rows)[0]);
    green = ReadRow((*rows)[1]);
    blue = ReadRow((*rows)[2]);
  }
  if (!red || !green || !blue) {
    Log::Error("An error has occured! Please, report");
    return;
  }
  for (const Ref<PostProcessVolume>& volume : volumes) {
    if (!volume) continue;
    volume->channelMixer = currentType != 0;
    volume->mixRed = *red;
    volume->mixGreen = *green;
    volume->mixBlue = *blue;
  }
}

}  // namespace kb
