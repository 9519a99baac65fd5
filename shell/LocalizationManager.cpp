/*
 * Creation binds the shared table, publishes the manager and then sets the starting language. The
 * order matters because SetLanguage raises the change event, and its listeners look texts up
 * straight away. GetTranslate is static and uses only the process-wide table pointer and index, so
 * callers need no manager. Parsed tables stay in memory per file path, which lets the next scene's
 * manager bind the same one without reading it again.
 */
#include "shell/LocalizationManager.h"

#include <algorithm>
#include <map>

#include "engine/assets/AssetLibrary.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"

namespace kb {

KB_REGISTER_COMPONENT(LocalizationManager);

namespace {

// Tables by file path. Nodes of a map stay put, so a published table never moves.
std::map<std::string, TranslationTable, std::less<>>& LoadedTables() {
  static std::map<std::string, TranslationTable, std::less<>> tables;
  return tables;
}

std::string Describe(std::string_view key, int languageId) {
  return std::string(key) + " ID: " + std::to_string(languageId);
}

}  // namespace

void LocalizationManager::OnCreate() {
  LoadTable();
  instance = this;
  SetLanguage(StoredLanguage());
}

void LocalizationManager::OnDestroy() {
  if (const LocalizationManager* current = instance.Get(); current && current != this) return;
  localization_ = nullptr;
  selectedLanguage_ = 0;
}

void LocalizationManager::LoadTable() {
  const AssetLibrary* assets = GetWorld()->Assets();
  if (!assets || !IsValidAssetName(textFile)) {
    Log::Error("LocalizationManager: no localization file \"" + textFile + "\" in the assets");
    return;
  }
  // Normalising makes different spellings of one path, such as "a/./b" and "a/b", share one table.
  const std::string path = (assets->Root() / textFile).lexically_normal().string();
  auto& tables = LoadedTables();
  auto found = tables.find(path);
  if (found == tables.end()) {
    // The entry goes in before the file is read, so a file that yields no keys is remembered as an
    // empty table and not read again.
    found = tables.emplace(path, TranslationTable{}).first;
    ReadLocalizationFile(path, found->second);
    Log::Info("Localization: " + std::to_string(found->second.size()) + " keys from " + path);
  }
  localization_ = &found->second;
}

// The first start keeps the device's language under "LanguageValue", so that it stays the
// game's language even if the device changes later.
int LocalizationManager::StoredLanguage() const {
  PreferenceStore& prefs = GetWorld()->Prefs();
  if (!prefs.HasKey(kLanguageValueKey)) {
    const int system = LanguageIndexForSystem(systemLanguage ? systemLanguage() : std::string());
    // Index 0 is not written: the key stays absent, the next start asks the device again, and the
    // last line returns the same 0.
    if (system != 0) prefs.SetInt(kLanguageValueKey, system);
  }
  if (prefs.HasKey(kLanguageKey)) return prefs.GetInt(kLanguageKey);
  return prefs.GetInt(kLanguageValueKey, 0);
}

void LocalizationManager::SetLanguage(int id) {
  // With 5 languages last is 4, so 5 gives 0 and -1 gives 4. The max keeps last at 0 when the
  // count is zero or negative.
  const int last = std::max(AvailableLanguages, 1) - 1;
  if (id > last) id = 0;
  else if (id < 0) id = last;
  // Both copies are written before the event, so listeners already translate into the new
  // language.
  selectedLanguage_ = id;
  SelectedLanguageID = id;
  OnLanguageChange.Raise();
}

std::string_view LocalizationManager::GetCultureLanguage() const {
  if (SelectedLanguageID < 0 || SelectedLanguageID >= static_cast<int>(kCultures.size()))
    return kCultures[0];
  return kCultures[static_cast<std::size_t>(SelectedLanguageID)];
}

std::string LocalizationManager::GetTranslate(std::string_view key, int languageId) {
  if (languageId == -1) languageId = selectedLanguage_;
  if (localization_) {
    const auto found = localization_->find(key);
    if (found == localization_->end()) {
      Log::Error("KeyNotFound: " + Describe(key, languageId));
      return std::string(key);
    }
    // A row may hold fewer texts than there are languages; an index past its end falls through to
    // the log and returns the key.
    if (languageId >= 0 && static_cast<std::size_t>(languageId) < found->second.size())
      return found->second[static_cast<std::size_t>(languageId)];
  }
  Log::Error("Localize Error Key: " + Describe(key, languageId));
  return std::string(key);
}

}  // namespace kb
