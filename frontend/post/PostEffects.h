#pragma once
// What the enabled post-processing volumes add up to, and the colour grading they ask for
// folded into the form the post shader applies.

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/scene/World.h"

namespace kb {

struct PostEffects {
  float exposure = 1, contrast = 1, saturation = 1, vignette = 0;
  Color tint = Color::White();
  bool mixer = false;
  Vector3 mix[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

  bool Any() const;
  // Exposure, tint, contrast or saturation change the colour.
  bool Grades() const;
  bool operator==(const PostEffects&) const = default;
};
PostEffects CollectPostEffects(World& world);

// Exposure, tint, contrast and saturation are linear in the colour, so together they are one
// matrix (by rows) and an offset added to every channel: colour' = rows · colour + offset.
struct LinearGrade {
  Vector3 rows[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  float offset = 0;
};
LinearGrade FoldGrade(const PostEffects& effects);

}  // namespace kb
