#pragma once
// A label that shows the translation of its key between a fixed prefix and postfix, and
// follows every language change.
//
// It localizes once at start-up: when the object is created if ContentSizeFitter is set (so
// the first layout already fits the translated text), otherwise just before its first frame,
// which lets the code that made it set `key` first. Switched off, it leaves its label alone.

#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/ui/Text.h"
#include "shell/LanguageChangeEvent.h"

namespace kb {

class LocalizedText final : public Component {
  KB_COMPONENT(LocalizedText)
 public:
  Ref<Text> text;   // when not set, the label on the same object
  std::string key;  // when not set, the label's text at start-up
  std::string Prefix;
  std::string Postfix;
  bool ContentSizeFitter = false;

  // Shows the translation again, after taking `newKey` as the key when one is given.
  void Localize();
  void Localize(const std::string& newKey);

  void Fields(FieldVisitor& v) override {
    v.Field("text", text);
    v.Field("key", key);
    v.Field("Prefix", Prefix);
    v.Field("Postfix", Postfix);
    v.Field("ContentSizeFitter", ContentSizeFitter);
  }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void StartUp();
  void Initialise();

  std::optional<LanguageChangeEvent::Token> subscription_;
};

}  // namespace kb
