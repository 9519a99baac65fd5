#pragma once
// The colour-blind filter: one of nine colour matrices ("Normal" and eight kinds of colour
// vision) put on the channel mixer of the post-processing volumes it serves. The matrices
// are packaged data, "filters.json", read once by name ("Filters/" + the type's name).

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/PostProcessVolume.h"
#include "engine/scene/Component.h"

namespace kb {

class Colorblindness final : public Component {
  KB_COMPONENT(Colorblindness)
 public:
  static constexpr std::array<std::string_view, 9> kTypeNames = {
      "Normal",        "Protanopia",  "Protanomaly",   "Deuteranopia", "Deuteranomaly",
      "Tritanopia",    "Tritanomaly", "Achromatopsia", "Achromatomaly"};
  static constexpr std::string_view kFiltersFile = "filters.json";
  static inline Ref<Colorblindness> instance;

  std::vector<Ref<PostProcessVolume>> volumes;
  int currentType = 0;
  int maxType = static_cast<int>(kTypeNames.size()) - 1;

  // A step, not a type: below 0 wraps to the last type, past the last to 0.
  void Change(int step);
  std::string getCurrentTypeName() const { return std::string(kTypeNames[currentType]); }

  void Fields(FieldVisitor& v) override {
    v.Field("volumes", volumes);
    v.Field("currentType", currentType);
    v.Method("Change", this, &Colorblindness::Change);
  }

 protected:
  void OnCreate() override;

 private:
  // A missing or malformed filter leaves the current one in place.
  void Apply();
};

}  // namespace kb
