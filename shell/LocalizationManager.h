#pragma once
// Chooses the game's language and answers text look-ups. The translation table is read once
// per process from the localization file (format in shell/LocalizationFile.h) and shared by
// the managers of every scene; the current language is process-wide too.
//
// The language at creation: the player's choice from the settings screen ("Language") when
// there is one; otherwise "LanguageValue", which the first start writes from the device's
// language when that is one the game speaks; otherwise English. The manager never writes
// "Language".

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "shell/LanguageChangeEvent.h"
#include "shell/LocalizationFile.h"
#include "shell/SystemLanguage.h"

namespace kb {

class LocalizationManager final : public Component {
  KB_COMPONENT(LocalizationManager)
 public:
  static constexpr std::string_view kLanguageValueKey = "LanguageValue";
  static constexpr std::string_view kLanguageKey = "Language";
  // By language index.
  static constexpr std::array<std::string_view, 5> kCultures = {"en-US", "ru-RU", "uk-UA",
                                                                "pl-PL", "es-ES"};

  static inline Ref<LocalizationManager> instance;
  // Raised after every SetLanguage, also when the language stayed the same.
  static inline LanguageChangeEvent OnLanguageChange;
  // Where the device's language comes from; tests put their own in.
  static inline std::function<std::string()> systemLanguage = ReadSystemLanguage;

  int AvailableLanguages = static_cast<int>(kCultures.size());
  // This manager's copy of the current language; the settings screen also writes it while
  // the player steps through languages.
  int SelectedLanguageID = 0;
  // The localization file, by name in the assets folder.
  std::string textFile = "localization.xml";

  static int SelectedLanguage() { return selectedLanguage_; }

  // The translation of `key` in a language (-1: the current one). Never fails: without the
  // table, the key or its translation the key itself comes back, and the log says why.
  static std::string GetTranslate(std::string_view key, int languageId = -1);

  // Stepping past either end wraps: beyond the last language gives 0, below 0 the last.
  void SetLanguage(int id);
  // The culture tag of SelectedLanguageID; "en-US" outside the known languages.
  std::string_view GetCultureLanguage() const;

  void Fields(FieldVisitor& v) override {
    v.Field("AvailableLanguages", AvailableLanguages);
    v.Field("SelectedLanguageID", SelectedLanguageID);
    v.Field("textFile", textFile);
    v.Method("SetLanguage", this, &LocalizationManager::SetLanguage);
  }

 protected:
  void OnCreate() override;
  // The texts and the language are the live manager's: once it goes, with no later scene's
  // manager in its place, keys come back untranslated and the language is the first again.
  void OnDestroy() override;

 private:
  void LoadTable();
  int StoredLanguage() const;

  static inline const TranslationTable* localization_ = nullptr;
  static inline int selectedLanguage_ = 0;
};

}  // namespace kb
