// Asset files written to break the reader: numbers beyond a field's range and nesting deep
// enough to overflow the stack. Each fails to load with a line naming the file and the place.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/AssetLibrary.h"
#include "engine/log/Log.h"
#include "tests/engine/TestComponents.h"

namespace kb::test {
namespace {

namespace fs = std::filesystem;

// The fragments must share a line; a file named in one message and a reason given in another do
// not count.
bool LoggedTogether(std::initializer_list<std::string_view> fragments) {
  return std::any_of(Log::Lines().begin(), Log::Lines().end(), [&](const std::string& line) {
    return std::all_of(fragments.begin(), fragments.end(),
                       [&](std::string_view f) { return line.find(f) != std::string::npos; });
  });
}

// Writes real files into a temporary folder. The library is constructed before SetUp creates that
// folder, so it has to read files when asked, not when made.
class AssetLimits : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::Clear();
    fs::create_directories(root / "templates");
    fs::create_directories(root / "scenes");
  }
  void TearDown() override { fs::remove_all(root); }

  void Write(const std::string& relative, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // library reads it. The subfolder must already exist.
    std::ofstream(root / relative, std::ios::binary) << text;
  }

  // The process id keeps test processes running side by side out of each other's files. Declared
  // before library, which is initialised from it.
  fs::path root = fs::temp_directory_path() / ("kb-asset-limits-" + std::to_string(getpid()));
  AssetLibrary library{root};
};

TEST_F(AssetLimits, NumbersOutOfRangeAreErrorsNamingTheFileAndThePlace) {
  struct Case {
    const char* name;
    const char* body;
    const char* place;
    const char* why;
  };
  // Cut to 32 bits, 4294967446 would become a believable 150, and both -4294967295 and 4294967297
  // would become 1. 1e300 and 1e39 fit a double but not a float. 1e400 does not even fit a double,
  // so the parser refuses it and the line can name only the file.
  const Case cases[] = {
      {"Count", R"("components": [{"type": "TestGadget", "count": 4294967446}])", "Count.TestGadget.count",
       "the whole number 4294967446 is out of range"},
      {"Speed", R"("components": [{"type": "TestGadget", "speed": 1e300}])", "Speed.TestGadget.speed",
       "the number 1e+300 is out of range"},
      {"Part", R"("components": [{"type": "TestGadget", "part": {"weight": -4294967295}}])",
       "Part.TestGadget.part.weight", "out of range"},
      {"Layer", R"("layer": 4294967297)", "Layer", "bad value for \"layer\": 4294967297"},
      {"Position", R"("position": [0, 1e39, 0])", "Position", "bad value for \"position\""},
      {"Overflow", R"("components": [{"type": "TestGadget", "speed": 1e400}])", "Overflow.json",
       "number overflow parsing '1e400'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Write("templates/" + std::string(c.name) + ".json", "{\"name\": \"" + std::string(c.name) + "\", " + c.body + "}");
    EXPECT_EQ(library.Template(c.name), nullptr);
    EXPECT_TRUE(LoggedTogether({"templates/" + std::string(c.name) + ".json", c.place, c.why}))
        << ::testing::PrintToString(Log::Lines());
  }
}

// Deep enough that copying, printing or building it would overflow the stack.
TEST_F(AssetLimits, NestingTooDeepIsRefusedBeforeAnythingIsBuilt) {
  const std::string deepValue = std::string(100000, '[') + std::string(100000, ']');
  Write("templates/DeepField.json",
        R"({"name": "DeepField", "components": [{"type": "TestGadget", "numbers": )" + deepValue + "}]}");
  EXPECT_EQ(library.Template("DeepField"), nullptr);
  EXPECT_TRUE(LoggedTogether({"templates/DeepField.json", "nests deeper than 256 levels"}));

  std::string chain;
  // Each link opens an object and an array, so the chain is about 40000 levels deep.
  for (int i = 0; i < 20000; ++i) chain += R"({"name": "Link", "children": [)";
  chain += "{}";
  for (int i = 0; i < 20000; ++i) chain += "]}";
  Write("scenes/Chain.json", R"({"objects": [)" + chain + "]}");
  EXPECT_FALSE(library.BuildScene("Chain").has_value());
  EXPECT_TRUE(LoggedTogether({"scenes/Chain.json", "nests deeper than 256 levels"}));

  // Nesting content can use still loads.
  std::string shallow;
  // A hundred links at two levels each plus the last object make 201 levels, under the limit of
  // 256.
  for (int i = 0; i < 100; ++i) shallow += R"({"name": "Link", "children": [)";
  shallow += R"({"name": "End"})";
  for (int i = 0; i < 100; ++i) shallow += "]}";
  Write("templates/Shallow.json", shallow);
  const GameObject* top = library.Template("Shallow");
  ASSERT_NE(top, nullptr) << ::testing::PrintToString(Log::Lines());
  std::string path = "End";
  // Starts at 1 because top is itself the first Link, which leaves 99 of them on the way to End.
  for (int i = 1; i < 100; ++i) path = "Link/" + path;
  EXPECT_NE(top->FindPath(path), nullptr);
}

}  // namespace
}  // namespace kb::test
