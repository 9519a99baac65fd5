#pragma once
// The command line of the game binary.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kb {

struct Options {
  bool headless = false;
  bool checkAssets = false;          // check the assets and exit instead of playing
  std::filesystem::path script;      // the script to play, headless or in the window
  std::filesystem::path dataDir;     // empty: the player's data folder
  std::filesystem::path assetsDir;   // empty: the assets the game was built with
  std::string scene;                 // empty: the starting scene
  int frames = -1;                   // without a script: stop after this many frames (-1: run until closed)
  int windowWidth = 1280;            // the window's size in screen units
  int windowHeight = 720;
  std::filesystem::path screenshot;  // window: saved as PNG after the last frame
  int drawEvery = 1;                 // script in the window: inside a wait or a drag, only every Nth frame is drawn
};

// Null after printing the problem (or the usage, for --help) to standard error;
// `exitCode` tells what the process should return then.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, int& exitCode);

}  // namespace kb
