#pragma once
// Plays the workshop as a restless player: taps on screen points and on what the camera
// shows, presses of buttons (the inventory's first), walks, drags and the back key, chosen by
// a seeded random sequence. After every settled step the stock plus installed copies of
// every item must equal their start, and every so often the game restarts on the same data
// folder and must show exactly the same installed parts.

#include <cstdint>
#include <filesystem>
#include <iosfwd>

namespace kb::soak {

struct MonkeyOptions {
  std::uint64_t seed = 1;
  long steps = 20000;
  long restartEvery = 500;
  bool trace = false;  // print every action as it is played
  std::filesystem::path assetsDir;  // the game's own when empty
  std::filesystem::path dataDir;    // a fresh scratch folder when empty
};

// 0 when every check held; otherwise 1, after printing what broke, the step and how to
// replay it.
int RunMonkey(const MonkeyOptions& options, std::ostream& out);

}  // namespace kb::soak
