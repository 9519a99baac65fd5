#pragma once
// The running game: content, saved preferences and the world, set up as the player's
// device would have them. The window and the headless runner both drive one of these.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/AssetLibrary.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/World.h"

namespace kb {

// The player's game starts at the splash; a script without a scene starts in the first room,
// as scripts always have.
inline constexpr std::string_view kStartScene = "Splash";
inline constexpr std::string_view kScriptStartScene = "Workshop";
inline constexpr double kFrameSeconds = 1.0 / 60.0;

class Game {
 public:
  Game(const std::filesystem::path& assetsDir, const std::filesystem::path& dataDir);
  ~Game();

  bool LoadScene(std::string_view name);
  void Frame(double realDelta = kFrameSeconds) { world_.Frame(realDelta); }

  World& GetWorld() { return world_; }
  AssetLibrary& Assets() { return assets_; }
  PreferenceStore& Prefs() { return *prefs_; }

 private:
  AssetLibrary assets_;
  std::unique_ptr<PreferenceStore> prefs_;
  World world_;
};

// The content folder the game was built with.
std::filesystem::path DefaultAssetsDir();

}  // namespace kb
