#pragma once
// A light of the scene: the sun (directional, along the object's forward), a lamp (point)
// or a spot along the object's forward. A few main lights cast shadows; a lamp does so into
// the room below it.

#include <array>
#include <span>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace kb {

enum class LightType { Directional, Point, Spot };

inline std::span<const std::string_view> EnumNames(LightType) {
  static constexpr std::array<std::string_view, 3> kNames = {"Directional", "Point", "Spot"};
  return kNames;
}

class Light final : public Component {
  KB_COMPONENT(Light)
 public:
  LightType lightType = LightType::Point;
  Color color = Color::White();
  float intensity = 1;
  float range = 10;      // point and spot: metres of reach
  float spotAngle = 45;  // spot: full cone angle in degrees
  bool shadows = false;

  void Fields(FieldVisitor& v) override {
    v.Field("lightType", lightType);
    v.Field("color", color);
    v.Field("intensity", intensity);
    v.Field("range", range);
    v.Field("spotAngle", spotAngle);
    v.Field("shadows", shadows);
  }
};

}  // namespace kb
