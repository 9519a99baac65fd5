// The localization file's reader, on any text.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/log/Log.h"
#include "shell/LocalizationFile.h"

// Clears the log, then reads the input bytes as localization text into a fresh table; the outcome
// is not checked.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kb::Log::Clear();
  kb::TranslationTable table;
  kb::ReadLocalizationXml(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.xml", table);
  return 0;
}
