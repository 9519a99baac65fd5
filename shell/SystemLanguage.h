#pragma once
// The device's language, as the game chooses its own from it at first start.

#include <string>
#include <string_view>

namespace kb {

// The first language the environment names: LANGUAGE (its first entry), then LC_ALL,
// LC_MESSAGES, LANG, as gettext reads them; "ru_RU.UTF-8", "pl", "C" and so on. Empty when
// none is set.
std::string ReadSystemLanguage();

// The game's language index for a system language: 1 Russian or Belarusian, 2 Ukrainian,
// 3 Polish, 4 Spanish, 0 anything else (English is the fallback, not a choice).
int LanguageIndexForSystem(std::string_view systemLanguage);

}  // namespace kb
