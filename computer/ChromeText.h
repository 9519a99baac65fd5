#pragma once
// Labels of the browser's pages, written by code. A label with a LocalizedText shows the
// translation of a key and follows language changes; literal text switches that off, so a
// later language change leaves it alone.

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "shell/LocalizationManager.h"
#include "shell/LocalizedText.h"

namespace kb {

inline void ShowTextKey(GameObject* object, const std::string& key) {
  if (!object) return;
  if (auto* localized = object->GetComponent<LocalizedText>()) {
    localized->SetEnabled(true);
    localized->Localize(key);
  } else if (auto* label = object->GetComponentInChildren<Text>(true)) {
    label->SetText(LocalizationManager::GetTranslate(key));
  }
}

inline void ShowLiteralText(GameObject* object, const std::string& text) {
  if (!object) return;
  if (auto* localized = object->GetComponent<LocalizedText>()) localized->SetEnabled(false);
  if (auto* label = object->GetComponentInChildren<Text>(true)) label->SetText(text);
}

}  // namespace kb
