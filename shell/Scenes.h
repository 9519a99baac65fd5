#pragma once
// The game's scenes by index, as "SaveRoom" and the room buttons name them: the splash, the
// main menu, then the rooms. The order is part of the saved games.

#include <array>
#include <string_view>

namespace kb {

class World;

inline constexpr std::array<std::string_view, 4> kSceneNames = {"Splash", "MainMenu", "Workshop", "Garage"};
inline constexpr int kSplashScene = 0;
inline constexpr int kMenuScene = 1;
inline constexpr int kFirstRoomScene = 2;

// Empty for an index that names no scene.
std::string_view SceneName(int index);
// Starts loading the scene in the background; false (logged) for an unknown index.
bool LoadSceneInBackground(World& world, int index);

}  // namespace kb
