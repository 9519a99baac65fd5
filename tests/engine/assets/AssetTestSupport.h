#pragma once
// A library over the test assets (tests/data/assets) with a world that uses it, and a check
// that one log line names everything an error should.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/AssetLibrary.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "tests/engine/TestComponents.h"

namespace kb::test {

// True when one log line holds every fragment.
inline bool LoggedTogether(const std::vector<std::string>& fragments) {
  return std::any_of(Log::Lines().begin(), Log::Lines().end(), [&](const std::string& line) {
    return std::all_of(fragments.begin(), fragments.end(),
                       [&](const std::string& f) { return line.find(f) != std::string::npos; });
  });
}

class Assets : public ::testing::Test {
 protected:
  void SetUp() override {
    Hooks().clear();
    Log::Clear();
    world.SetAssets(&library);
  }

  AssetLibrary library{KB_TEST_DATA_DIR "/assets"};
  World world;
};

}  // namespace kb::test
