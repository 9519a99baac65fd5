/*
 * Picks the per-user data folder from the environment and builds the preferences path on it; only
 * paths are composed, no directory is created.
 */
#include "engine/prefs/DataDir.h"

#include <cstdlib>

#include "engine/log/Log.h"

namespace kb {

namespace {
std::filesystem::path EnvPath(const char* name) {
  const char* value = std::getenv(name);
  // An unset variable gives an empty path, which fails both checks in DefaultDataDir.
  return value ? std::filesystem::path(value) : std::filesystem::path();
}
}  // namespace

std::filesystem::path DefaultDataDir() {
  if (std::filesystem::path xdg = EnvPath("XDG_DATA_HOME"); xdg.is_absolute())
    return xdg / "kitbench";
  if (std::filesystem::path home = EnvPath("HOME"); !home.empty())
    return home / ".local" / "share" / "kitbench";
  Log::Warning("Neither XDG_DATA_HOME nor HOME is set; keeping game data in ./kitbench");
  return "kitbench";
}

std::filesystem::path DefaultPreferencesPath() {
  return DefaultDataDir() / kPreferencesFileName;
}

}  // namespace kb
