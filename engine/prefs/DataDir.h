#pragma once
// Where the game keeps the player's own files.

#include <filesystem>
#include <string_view>

namespace kb {

inline constexpr std::string_view kPreferencesFileName = "prefs.db";

// $XDG_DATA_HOME/kitbench, else $HOME/.local/share/kitbench. A relative XDG_DATA_HOME is
// ignored, as the XDG rules ask. With neither variable usable, falls back to ./kitbench.
std::filesystem::path DefaultDataDir();

// DefaultDataDir() / kPreferencesFileName.
std::filesystem::path DefaultPreferencesPath();

}  // namespace kb
