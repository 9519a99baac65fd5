#include "shell/SystemLanguage.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <utility>

namespace kb {

std::string ReadSystemLanguage() {
  for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (!value) continue;
    // LANGUAGE is a priority list ("ru:en"); the others hold one name.
    std::string_view list(value);
    while (!list.empty()) {
      const std::string_view entry = list.substr(0, list.find(':'));
      if (!entry.empty()) return std::string(entry);
      list.remove_prefix(1);
    }
  }
  return {};
}

int LanguageIndexForSystem(std::string_view systemLanguage) {
  // Only the language matters: "es_MX.UTF-8", "es-ES" and "es@euro" are all Spanish.
  std::string code;
  for (char c : systemLanguage.substr(0, systemLanguage.find_first_of("_-.@")))
    code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  static constexpr std::array<std::pair<std::string_view, int>, 5> kLanguages = {
      {{"ru", 1}, {"be", 1}, {"uk", 2}, {"pl", 3}, {"es", 4}}};
  for (const auto& [language, index] : kLanguages)
    if (code == language) return index;
  return 0;
}

}  // namespace kb
