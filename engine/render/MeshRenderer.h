#pragma once
// How an object's mesh looks: its material. Emission stands for the "_EMISSION" keyword with
// its "_EmissionColor", as lit parts switch it.

#include <string>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace kb {

struct Material {
  Color color = Color::White();
  std::string texture;  // asset picture name; empty for none
  bool transparent = false;
  bool emission = false;
  Color emissionColor = Color::Black();
  float smoothness = 0.3f;  // 1 - roughness
  float metallic = 0.0f;
  std::string normalTexture;  // tangent-space normal map; empty for none

  void Fields(FieldVisitor& v) {
    v.Field("color", color);
    v.Field("texture", texture);
    v.Field("transparent", transparent);
    v.Field("emission", emission);
    v.Field("emissionColor", emissionColor);
    v.Field("smoothness", smoothness);
    v.Field("metallic", metallic);
    v.Field("normalTexture", normalTexture);
  }
};

class MeshRenderer final : public Component {
  KB_COMPONENT(MeshRenderer)
 public:
  std::vector<Material> materials{Material{}};

  void Fields(FieldVisitor& v) override { v.Field("materials", materials); }
  Material& MainMaterial() {
    if (materials.empty()) materials.emplace_back();
    return materials.front();
  }
};

}  // namespace kb
