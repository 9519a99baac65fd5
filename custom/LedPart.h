#pragma once
// One group of LED materials of a lit part: which material glows, its default colour and
// intensity, and the colours it shows. A lit part (case, front panel, fan, board, pump,
// memory, graphics card) carries its groups and the state of its colour sequence (LitPart).

#include <string>
#include <vector>

#include "custom/LedKeys.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "workshop/TableLinks.h"

namespace kb {

struct LedPart {
  std::string SaveKey;  // last part of every lighting key of this group
  Ref<kb::MeshRenderer> MeshRenderer;
  int ledIndex = 0;     // the LED material among the renderer's materials
  Color StandartColor;  // shown while nothing is stored; its alpha is the static emission's
  float LedForce = 0;
  std::vector<Vector3> SequenceBlocks = std::vector<Vector3>(LedKeys::kSequenceBlocks);  // r, g, b

  // Run time.
  bool NeedLed = false;  // powered
  Vector3 SelectedColor{1, 1, 1};

  void Fields(FieldVisitor& v) {
    v.Field("SaveKey", SaveKey);
    v.Field("MeshRenderer", MeshRenderer);
    v.Field("ledIndex", ledIndex);
    v.Field("StandartColor", StandartColor);
    v.Field("LedForce", LedForce);
    v.Field("SequenceBlocks", SequenceBlocks);
  }

  // Six sequence colours, whatever the template gave.
  void init() { SequenceBlocks.resize(LedKeys::kSequenceBlocks); }
  // The renderer's own material that glows; none when the template names none.
  Material* LedMaterial() const;
  // Emission on while powered; the stored static colour, or in sequence mode the stored
  // sequence colours, which the part's animation then shows.
  void UpdateLedColor(const PreferenceStore& prefs, const LedKeys& keys);
  // The emission colour, each channel times LedForce.
  void SetEmission(Color colour) const;
};

// The lighting of one lit part: its groups, which all show the first group's sequence, and
// the blend between two sequence colours that advances once per physics step.
class LitPart : public LedSync {
 public:
  static constexpr int kBlendSteps = 100;

  bool NeedSequence = false;  // the sequence animates
  int currentBlock = 0;
  int nextBlock = 1;
  int lerpIteration = 1;  // 1 to kBlendSteps
  Color currentColor;
  Color ColorA;
  Color ColorB;

  virtual std::vector<LedPart>& LedGroups() = 0;

  // Powers or darkens the groups, then shows what is stored for table t and this slot; a
  // stored sequence resumes its animation.
  void SetLedActivity(const PreferenceStore& prefs, int tableIndex, LedSlot slot, bool value);
  // The stored lighting for table t and this slot; the animation flag follows the first
  // group's stored mode.
  void UpdateLedColor(const PreferenceStore& prefs, int tableIndex, LedSlot slot);
  // One animation step (the sequence step; `Sequence` names the engine's timed sequences).
  void SequenceStep();
  void Sync() override;

 protected:
  // For the part's physics step.
  void LedStep() {
    if (NeedSequence) SequenceStep();
  }
};

}  // namespace kb
