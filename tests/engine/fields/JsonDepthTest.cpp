// The nesting limit every outside JSON text passes before anything recurses into it.

#include <gtest/gtest.h>

#include <string>

#include "engine/fields/JsonDepth.h"

namespace kb {
namespace {

std::string Nested(int levels, const std::string& inside = "1") {
  return std::string(static_cast<std::size_t>(levels), '[') + inside +
         std::string(static_cast<std::size_t>(levels), ']');
}

TEST(JsonDepth, NestingBeyondTheLimitIsRefusedAndBracketsInTextDoNotCount) {
  struct Case {
    std::string text;
    bool tooDeep;
  };
  const std::string objects = [] {
    std::string deep;
    for (int i = 0; i < kMaxJsonDepth + 1; ++i) deep += "{\"a\":";
    return deep + "1" + std::string(kMaxJsonDepth + 1, '}');
  }();
  const Case cases[] = {
      {Nested(kMaxJsonDepth), false},
      {Nested(kMaxJsonDepth + 1), true},
      {Nested(100000), true},
      {objects, true},
      {"[" + Nested(kMaxJsonDepth - 1) + "," + Nested(kMaxJsonDepth - 1) + "]", false},
      {"[\"" + std::string(1000, '[') + "\"]", false},
      {"[\"\\\"" + std::string(1000, '{') + "\"]", false},  // an escaped quote keeps the text open
      {"\"" + std::string(1000, '[') + "\\\\\"" + Nested(kMaxJsonDepth + 1), true},  // \\ closes it
      {std::string(kMaxJsonDepth + 1, '['), true},  // cut off, still refused before parsing
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NestsTooDeep(c.text), c.tooDeep) << c.text.substr(0, 60);
    std::string error;
    const bool parsed = ParseJson(c.text, error).has_value();
    if (c.tooDeep) {
      EXPECT_FALSE(parsed);
      EXPECT_EQ(error, "it nests deeper than 256 levels");
    }
  }
}

TEST(JsonDepth, TextThatIsNotJsonSaysWhere) {
  std::string error;
  EXPECT_FALSE(ParseJson("{\"a\": }", error));
  EXPECT_NE(error.find("it is not valid JSON"), std::string::npos) << error;
  EXPECT_NE(error.find("line 1"), std::string::npos) << error;
  // A number beyond a double is refused by the parser as out of range, not as bad syntax.
  EXPECT_FALSE(ParseJson("{\"x\":18152e343}", error));
  EXPECT_NE(error.find("number overflow"), std::string::npos) << error;
  EXPECT_EQ(ParseJson("[1, {\"b\": [true]}]", error).value(), nlohmann::json::parse("[1, {\"b\": [true]}]"));
}

}  // namespace
}  // namespace kb
