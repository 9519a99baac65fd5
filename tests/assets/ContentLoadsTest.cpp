// Every template and scene the game ships loads without an error, and every scene runs.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/AssetLibrary.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"

namespace kb::test {
namespace {

// Takes the names of the shipped templates and scenes from the assets directory, so new content is
// covered without a change here, and fails on a template that is null, a scene that does not load
// or an error in the log.
TEST(ContentLoadsTest, EveryTemplateLoads) {
  AssetLibrary assets(KB_ASSETS_DIR);
  const std::vector<std::string> names = assets.TemplateNames();
  // An empty list would let the loop pass with nothing checked.
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) EXPECT_NE(assets.Template(name), nullptr) << name;
}

TEST(ContentLoadsTest, EverySceneLoadsAndRunsASecond) {
  AssetLibrary assets(KB_ASSETS_DIR);
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(KB_ASSETS_DIR) / "scenes")) {
    const std::string name = entry.path().stem().string();
    // The log is shared between scenes; emptied here, its count belongs to this one.
    Log::Clear();
    World world;
    world.SetAssets(&assets);
    ASSERT_TRUE(world.LoadScene(name)) << name;
    for (int i = 0; i < 60; ++i) world.Frame(1.0 / 60.0);
    EXPECT_EQ(Log::ErrorCount(), 0u) << name;
  }
}

}  // namespace
}  // namespace kb::test
