/*
 * Fills one description line, switching its value between a text key and plain text by turning the
 * value's LocalizedText on or off.
 */
#include "store/ItemDescription.h"

#include "engine/scene/ComponentRegistry.h"

namespace kb {

KB_REGISTER_COMPONENT(ItemDescription);

void ItemDescription::SetKeys(const std::string& parameterKey, const std::string& valueKey) {
  if (ParametrLocalized) ParametrLocalized->Localize(parameterKey);
  if (ValueLocalized) {
    // An earlier SetText may have left it off.
    ValueLocalized->SetEnabled(true);
    ValueLocalized->Localize(valueKey);
  }
}

void ItemDescription::SetText(const std::string& parameterKey, const std::string& valueText) {
  if (ParametrLocalized) ParametrLocalized->Localize(parameterKey);
  if (ValueLocalized) ValueLocalized->SetEnabled(false);
  if (Value) Value->SetText(valueText);
}

}  // namespace kb
