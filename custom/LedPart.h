#pragma once
// One group of LED materials of a lit part: which material glows, its default colour and
// intensity, and the colours it shows.

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

namespace kb {

struct LedPart {
  std::string SaveKey;  // last part of every lighting key of this group
  Ref<kb::MeshRenderer> MeshRenderer;
  int ledIndex = 0;     // the LED material among the renderer's materials
  Color StandartColor;  // shown while nothing is stored; its alpha is the static emission's
  float LedForce = 0;
  std::vector<Vector3> SequenceBlocks = std::vector<Vector3>(6);  // r, g, b of the six colours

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
};

}  // namespace kb
