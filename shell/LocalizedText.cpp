#include "shell/LocalizedText.h"

#include "engine/log/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "shell/LocalizationManager.h"

namespace kb {

KB_REGISTER_COMPONENT(LocalizedText);

void LocalizedText::OnCreate() {
  if (ContentSizeFitter) StartUp();
}

// Also covers a fitter flag set after creation, so start-up never goes missing.
void LocalizedText::OnStart() {
  if (!subscription_) StartUp();
}

void LocalizedText::OnDestroy() {
  if (subscription_) LocalizationManager::OnLanguageChange.Unsubscribe(*subscription_);
  subscription_.reset();
}

void LocalizedText::StartUp() {
  Initialise();
  Localize();
  subscription_ = LocalizationManager::OnLanguageChange.Subscribe([this] {
    if (Enabled()) Localize();
  });
}

// A missing link or key is an authoring slip worth a log line, but the label on the same
// object and its own text are what was almost always meant.
void LocalizedText::Initialise() {
  if (!text) {
    Log::Error("InitNotComplite: " + Owner()->Path());
    text = Owner()->GetComponent<Text>();
  }
  if (key.empty()) {
    Log::Error("InitNotComplite: " + Owner()->Path());
    if (text) key = text->text;
  }
}

void LocalizedText::Localize() {
  if (!text) Initialise();
  if (!text) return;
  // The layout pass measures labels every frame, so a fitter picks up the new size by itself.
  text->SetText(Prefix + LocalizationManager::GetTranslate(key, -1) + Postfix);
}

void LocalizedText::Localize(const std::string& newKey) {
  key = newKey;
  Localize();
}

}  // namespace kb
