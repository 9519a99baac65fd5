// `kitbench --check-assets` on the shipped assets and on a folder of broken ones.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/app/RunnerFixture.h"

namespace kb::test {
namespace {

TEST(AssetCheck, TheShippedAssetsAreClean) {
  // The exit code alone would not show that the check ran to its verdict, so the summary line is
  // looked for too.
  const RunResult result = RunBinary("--check-assets");
  EXPECT_EQ(result.exitCode, 0) << result.output;
  EXPECT_NE(result.output.find("Asset check: clean"), std::string::npos) << result.output;
}

// What one report line must contain, in whatever order the fragments come. `kind` only names the
// fault when the test fails.
struct Fault {
  const char* kind;
  std::vector<std::string> fragments;  // all on one line of the report
};

// One run over a folder with a fault of every kind: each is reported with its file and place.
TEST(AssetCheck, ReportsEveryFaultWithItsFileAndPlace) {
  const RunResult result = RunBinary("--check-assets --assets '" KB_TEST_DATA_DIR "/checkassets'");
  EXPECT_EQ(result.exitCode, 1) << result.output;

  // The two text key faults differ in what is missing: Nowhere lacks all five languages,
  // Hello_Short only the last three, so the report has to list the exact ones.
  const std::vector<Fault> faults = {
      {"broken JSON", {"templates/BrokenJson.json", "not valid JSON"}},
      {"override", {"templates/BadOverride.json", "BadOverride/Copy overrides[0]", "\"Nowhere\" finds nothing"}},
      {"copy of itself", {"Template CopyLoop contains itself: CopyLoop -> CopyLoop"}},
      {"missing template", {"scenes/Room.json", "Room/Door", "template \"Missing\" does not load"}},
      {"bound action", {"scenes/Room.json", "Room/Bell.Button.onClick[0]", "no method \"Explode\""}},
      {"catalogue item", {"catalogue.json", "Parts/Ghost.PrefabObject", "no template \"Ghost\""}},
      {"unknown text key", {"scenes/Hall.json", "Hall/Sign.LocalizedText.key",
                            "\"Nowhere\" has no en-US, ru-RU, uk-UA, pl-PL, es-ES row"}},
      {"LED material", {"templates/Lamp.json", "Lamp", "LED group \"Glow\" has no material at ledIndex 1"}},
      {"LED key", {"templates/Lamp.json", "Lamp", "LED group \"Glow\" has an empty or repeated SaveKey"}},
      {"short text key", {"templates/Greeting.json", "Greeting.LocalizedText.key",
                          "\"Hello_Short\" has no uk-UA, pl-PL, es-ES row"}},
  };
  std::vector<std::string> lines;
  std::istringstream in(result.output);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  for (const Fault& fault : faults) {
    // All fragments must meet in one line. Searching the whole output would let a file named in
    // one message and a fault from another pass as a match.
    const bool reported = std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
      return std::all_of(fault.fragments.begin(), fault.fragments.end(),
                         [&](const std::string& f) { return line.find(f) != std::string::npos; });
    });
    EXPECT_TRUE(reported) << fault.kind << "\n" << result.output;
  }
  // Guards against false reports: a check that complained about every text key would satisfy the
  // loop above but fail here.
  EXPECT_EQ(result.output.find("Hello_Full"), std::string::npos) << result.output;
  // The wording after the colon is left open, as this run is not a clean one.
  EXPECT_NE(result.output.find("Asset check: "), std::string::npos);
}

}  // namespace
}  // namespace kb::test
