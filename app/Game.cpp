/*
 * Builds the parts of a running game and connects them: the asset library and the preference store
 * come first, then the world is pointed at both. An empty folder argument selects the default one.
 */
#include "app/Game.h"

#include "engine/log/Log.h"
#include "engine/prefs/DataDir.h"
#include "engine/prefs/SqlitePreferenceStore.h"

namespace kb {

std::filesystem::path DefaultAssetsDir() { return KB_DEFAULT_ASSETS_DIR; }

Game::Game(const std::filesystem::path& assetsDir, const std::filesystem::path& dataDir)
    : assets_(assetsDir.empty() ? DefaultAssetsDir() : assetsDir),
      prefs_(SqlitePreferenceStore::Open((dataDir.empty() ? DefaultDataDir() : dataDir) /
                                         kPreferencesFileName)) {
  // The world gets plain pointers to members of this object, which must therefore outlive its use
  // of them.
  world_.SetAssets(&assets_);
  world_.SetPrefs(prefs_.get());
  world_.SetDataDir(dataDir.empty() ? DefaultDataDir() : dataDir);
}

// The world goes first: its components may still write preferences while they are destroyed.
Game::~Game() { world_.Clear(); }

bool Game::LoadScene(std::string_view name) {
  if (!world_.LoadScene(name)) {
    Log::Error("Scene " + std::string(name) + " did not load");
    return false;
  }
  Log::Info("Scene " + std::string(name) + " loaded");
  return true;
}

}  // namespace kb
