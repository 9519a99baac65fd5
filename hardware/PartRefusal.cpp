/*
 * Builds one warning from the taker, the part and the template, if there is one, and logs it.
 */
#include "hardware/PartRefusal.h"

#include <string>

#include "engine/log/Log.h"

namespace kb {

void LogPartNotTaken(const GameObject& taker, std::string_view takerKind, std::string_view part,
                     const GameObject* templateObject, std::string_view key) {
  std::string line = taker.name + ": this " + std::string(takerKind) + " cannot take " + std::string(part) + " yet";
  // Without a template the whole bracket is left out, key included.
  if (templateObject) line += " (" + templateObject->name + (key.empty() ? "" : ", " + std::string(key)) + ")";
  Log::Warning(line);
}

}  // namespace kb
