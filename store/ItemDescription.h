#pragma once
// One description line of an inventory item: a parameter name and its value. The name is
// always a text key; the value is a key, or a plain text when its LocalizedText is off.

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "shell/LocalizedText.h"

namespace kb {

class ItemDescription final : public Component {
  KB_COMPONENT(ItemDescription)
 public:
  Ref<Text> Parametr;
  Ref<LocalizedText> ParametrLocalized;
  Ref<Text> Value;
  Ref<LocalizedText> ValueLocalized;

  void SetKeys(const std::string& parameterKey, const std::string& valueKey);
  // A value that reads the same in every language (a number and its unit, a socket name).
  void SetText(const std::string& parameterKey, const std::string& valueText);

  void Fields(FieldVisitor& v) override {
    v.Field("Parametr", Parametr);
    v.Field("ParametrLocalized", ParametrLocalized);
    v.Field("Value", Value);
    v.Field("ValueLocalized", ValueLocalized);
  }
};

}  // namespace kb
