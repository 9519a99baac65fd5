/*
 * Puts stored lighting on a part's glowing materials and animates its colour sequence.
 * LitPart::UpdateLedColor has each group read its own keys: a static colour goes straight to the
 * material, while sequence colours only fill SequenceBlocks. While NeedSequence is set,
 * SequenceStep blends the first group's blocks and gives the result to all groups.
 */
#include "custom/LedPart.h"

#include <algorithm>

#include "core/TypedPrefs.h"
#include "engine/log/Log.h"

namespace kb {

Material* LedPart::LedMaterial() const {
  kb::MeshRenderer* renderer = MeshRenderer.Get();
  if (!renderer || ledIndex < 0 || static_cast<std::size_t>(ledIndex) >= renderer->materials.size()) return nullptr;
  // This points into the renderer's own vector, so it must not be kept across a change in the
  // number of materials.
  return &renderer->materials[static_cast<std::size_t>(ledIndex)];
}

void LedPart::SetEmission(Color colour) const {
  if (Material* material = LedMaterial())
    material->emissionColor = {colour.r * LedForce, colour.g * LedForce, colour.b * LedForce, colour.a * LedForce};
}

void LedPart::UpdateLedColor(const PreferenceStore& prefs, const LedKeys& keys) {
  Log::Info("ULC:" + SaveKey + " NL:" + (NeedLed ? "True" : "False"));
  if (Material* material = LedMaterial()) material->emission = NeedLed;
  const Vector3 standard = Rgb(StandartColor);
  if (keys.ReadSequenceFormat(prefs)) {
    for (int b = 0; b < LedKeys::kSequenceBlocks; ++b)
      SequenceBlocks[static_cast<std::size_t>(b)] = keys.ReadSequenceColor(prefs, b, standard);
    return;
  }
  const Vector3 colour = keys.ReadStaticColor(prefs, standard);
  SetEmission({colour.x, colour.y, colour.z, StandartColor.a});
  SelectedColor = colour;
}

void LitPart::SetLedActivity(const PreferenceStore& prefs, int tableIndex, LedSlot slot, bool value) {
  // The power flag is set first because the update below copies it to the material's emission
  // switch.
  for (LedPart& group : LedGroups()) group.NeedLed = value;
  UpdateLedColor(prefs, tableIndex, slot);
}

void LitPart::UpdateLedColor(const PreferenceStore& prefs, int tableIndex, LedSlot slot) {
  currentBlock = 0;
  lerpIteration = 1;
  std::vector<LedPart>& groups = LedGroups();
  const int indexCount = LedKeys::RoomIndexCount();
  for (LedPart& group : groups) {
    // Sizes SequenceBlocks to six before the read, which writes six entries without checking the
    // size.
    group.init();
    group.UpdateLedColor(prefs, LedKeys(tableIndex, slot, group.SaveKey, indexCount));
  }
  if (!groups.empty())
    NeedSequence = LedKeys(tableIndex, slot, groups.front().SaveKey, indexCount).ReadSequenceFormat(prefs);
}

void LitPart::SequenceStep() {
  std::vector<LedPart>& groups = LedGroups();
  if (groups.empty()) return;
  // At 100 the blend has fully reached nextBlock; the next call makes that block the start and
  // goes on at 1/100 towards the one after.
  if (lerpIteration >= kBlendSteps) {
    currentBlock = nextBlock;
    ++nextBlock;
    lerpIteration = 1;
  } else {
    ++lerpIteration;
  }
  const std::vector<Vector3>& blocks = groups.front().SequenceBlocks;
  const int count = static_cast<int>(blocks.size());
  if (count == 0) return;
  // With six blocks, the step after 4 to 5 sets nextBlock to 6, which wraps to 0, so the last
  // colour blends into the first.
  if (nextBlock >= count) nextBlock = 0;
  currentBlock = std::clamp(currentBlock, 0, count - 1);
  const Vector3 a = blocks[static_cast<std::size_t>(currentBlock)];
  const Vector3 b = blocks[static_cast<std::size_t>(nextBlock)];
  ColorA = {a.x, a.y, a.z, 1};
  ColorB = {b.x, b.y, b.z, 1};
  const float t = std::clamp(static_cast<float>(lerpIteration) / kBlendSteps, 0.0f, 1.0f);
  currentColor = {ColorA.r + (ColorB.r - ColorA.r) * t, ColorA.g + (ColorB.g - ColorA.g) * t,
                  ColorA.b + (ColorB.b - ColorA.b) * t, 1};
  for (const LedPart& group : groups) group.SetEmission(currentColor);
}

void LitPart::Sync() {
  lerpIteration = 1;
  currentBlock = 0;
  nextBlock = 1;
}

}  // namespace kb
