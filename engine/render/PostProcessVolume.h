#pragma once
// A post-processing profile applied to the whole 3D view while its component is enabled:
// colour grading (exposure, contrast, saturation, a tint), a vignette, and a channel mixer
// (the colour-blind filters, one 3x3 matrix each; the rows give the output red, green and
// blue from the input red, green and blue). Enabled volumes apply in scene order.

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace kb {

class PostProcessVolume final : public Component {
  KB_COMPONENT(PostProcessVolume)
 public:
  float exposure = 1;
  float contrast = 1;
  float saturation = 1;
  Color tint = Color::White();
  float vignette = 0;  // how dark the corners get, 0 to 1
  bool channelMixer = false;
  Vector3 mixRed{1, 0, 0};
  Vector3 mixGreen{0, 1, 0};
  Vector3 mixBlue{0, 0, 1};

  void Fields(FieldVisitor& v) override {
    v.Field("exposure", exposure);
    v.Field("contrast", contrast);
    v.Field("saturation", saturation);
    v.Field("tint", tint);
    v.Field("vignette", vignette);
    v.Field("channelMixer", channelMixer);
    v.Field("mixRed", mixRed);
    v.Field("mixGreen", mixGreen);
    v.Field("mixBlue", mixBlue);
  }
};

}  // namespace kb
