// Bools, vectors and colours as they sit in the store. Saves hold these texts for good, so both
// the exact stored form and reading back what the player had (to the bit) matter here.

#include <gtest/gtest.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "core/TypedPrefs.h"
#include "engine/log/Log.h"
#include "engine/prefs/MemoryPreferenceStore.h"

namespace kb {
namespace {

using Limits = std::numeric_limits<float>;

// Equal as stored bits, so 0.0 and -0.0 (or two NaNs) are told apart.
::testing::AssertionResult SameBits(float actual, float expected) {
  if (std::bit_cast<std::uint32_t>(actual) == std::bit_cast<std::uint32_t>(expected))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actual << " is not " << expected;
}

template <std::size_t N>
::testing::AssertionResult SameBits(const float (&actual)[N], const float (&expected)[N]) {
  for (std::size_t i = 0; i < N; ++i)
    if (auto r = SameBits(actual[i], expected[i]); !r) return r << " (member " << i << ")";
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult SameBits(Vector3 actual, Vector3 expected) {
  const float a[] = {actual.x, actual.y, actual.z}, e[] = {expected.x, expected.y, expected.z};
  return SameBits(a, e);
}

::testing::AssertionResult SameBits(Color actual, Color expected) {
  const float a[] = {actual.r, actual.g, actual.b, actual.a};
  const float e[] = {expected.r, expected.g, expected.b, expected.a};
  return SameBits(a, e);
}

class TypedPrefs : public ::testing::Test {
 protected:
  void SetUp() override { Log::Clear(); }
  MemoryPreferenceStore store;
};

// ---- bool --------------------------------------------------------------------------

TEST_F(TypedPrefs, BoolIsTrueOnlyForAStoredOne) {
  struct Case {
    std::optional<int> stored;  // nothing: the key is absent
    bool def;
    bool expected;
  };
  const Case kCases[] = {
      {std::nullopt, false, false}, {std::nullopt, true, true},
      {1, false, true},             {1, true, true},
      {0, true, false},             {0, false, false},
      {2, true, false},             {2, false, false},
      {-1, true, false},            {255, true, false},
  };
  for (const Case& c : kCases) {
    store.DeleteAll();
    if (c.stored) store.SetInt("Flag", *c.stored);
    EXPECT_EQ(GetBool(store, "Flag", c.def), c.expected)
        << "stored " << (c.stored ? std::to_string(*c.stored) : "nothing") << ", default " << c.def;
  }
  store.DeleteAll();
  EXPECT_FALSE(GetBool(store, "Flag"));
}

TEST_F(TypedPrefs, BoolIsWrittenAsTheIntegerOneOrZero) {
  SetBool(store, "Flag", false);
  EXPECT_EQ(store.GetValue("Flag"), PreferenceStore::Value(0));
  EXPECT_FALSE(GetBool(store, "Flag", true));

  SetBool(store, "Flag", true);
  EXPECT_EQ(store.GetValue("Flag"), PreferenceStore::Value(1));
}

// ---- vectors and colours -----------------------------------------------------------

TEST_F(TypedPrefs, AbsentVectorOrColourReadsAsTheDefault) {
  EXPECT_TRUE(SameBits(GetVector3(store, "V"), Vector3(0, 0, 0)));
  EXPECT_TRUE(SameBits(GetVector3(store, "V", {1.5f, -2, 3}), Vector3(1.5f, -2, 3)));
  EXPECT_TRUE(SameBits(GetColor(store, "C", {0.2f, 0.4f, 0.6f, 0.8f}), Color(0.2f, 0.4f, 0.6f, 0.8f)));
  EXPECT_FALSE(store.HasKey("V")) << "a read writes nothing";
}

// Other readers (older builds, the key mover) parse these texts as JSON objects.
TEST_F(TypedPrefs, StoredTextIsAJsonObjectWithNamedMembers) {
  SetVector3(store, "V", {1, -2.5f, 0.25f});
  SetColor(store, "C", {0.25f, 0.5f, 0.75f, 1});

  const auto v = nlohmann::json::parse(store.GetString("V"));
  EXPECT_EQ(v, nlohmann::json({{"x", 1.0}, {"y", -2.5}, {"z", 0.25}}));
  const auto c = nlohmann::json::parse(store.GetString("C"));
  EXPECT_EQ(c, nlohmann::json({{"r", 0.25}, {"g", 0.5}, {"b", 0.75}, {"a", 1.0}}));
}

TEST_F(TypedPrefs, ColourReadsBackAsTheSameFourFloats) {
  SetColor(store, "C", {0.25f, 0.5f, 0.75f, 1});
  EXPECT_TRUE(SameBits(GetColor(store, "C", Color::Black()), Color(0.25f, 0.5f, 0.75f, 1)));
}

TEST_F(TypedPrefs, AwkwardFloatsReadBackBitExactly) {
  const float kValues[] = {
      0.1f, 1e-7f, 3.4e38f, 1.0f / 3.0f, -0.0f, 16777216.0f, 123456792.0f,
      Limits::max(), Limits::lowest(), Limits::min(), Limits::denorm_min(),
      // Its shortest text lies next to a midpoint between two floats, so reading it as a
      // double first and narrowing afterwards lands on the neighbour.
      7.038531e-26f, -7.038531e-26f,
  };
  for (float value : kValues) {
    SetVector3(store, "V", {value, -value, 0.5f});
    EXPECT_TRUE(SameBits(GetVector3(store, "V"), Vector3(value, -value, 0.5f)))
        << "stored as " << store.GetString("V");
    SetColor(store, "C", {value, 0, 1, -value});
    EXPECT_TRUE(SameBits(GetColor(store, "C", {}), Color(value, 0, 1, -value)))
        << "stored as " << store.GetString("C");
  }
}

// Texts written by hand or by another tool: any valid JSON of the right shape reads.
TEST_F(TypedPrefs, AnyWellFormedObjectReads) {
  store.SetString("V", R"( { "z" : -3, "extra": [1], "x": 1, "y": 2.5e0 } )");
  EXPECT_TRUE(SameBits(GetVector3(store, "V", {9, 9, 9}), Vector3(1, 2.5f, -3)));
  store.SetString("C", R"({"a":1,"b":0,"g":0.5,"r":1e-1})");
  EXPECT_TRUE(SameBits(GetColor(store, "C", {}), Color(0.1f, 0.5f, 0, 1)));
}

TEST_F(TypedPrefs, UnreadableTextReadsAsTheDefault) {
  const char* const kTexts[] = {
      "",
      "not json",
      R"({"x":1,"y":2,"z":3)",                 // cut off
      R"([1,2,3])",
      "null",
      R"({"x":1,"y":2})",                      // no z
      R"({"x":1,"y":"2","z":3})",              // a text, not a number
      R"({"x":1,"y":null,"z":3})",
      R"({"x":1,"y":{"v":2},"z":3})",
      R"({"x":1,"y":true,"z":3})",
      R"({"X":1,"Y":2,"Z":3})",                // names are case-sensitive
      R"({"x":NaN,"y":2,"z":3})",
      R"({"x":Infinity,"y":2,"z":3})",
      R"({"x":1e999,"y":2,"z":3})",            // too large even for a double
      R"({"x":1e39,"y":2,"z":3})",             // a double, but no float
      R"({"x":-1e39,"y":2,"z":3})",
  };
  const Vector3 def(7, 8, 9);
  for (const char* text : kTexts) {
    store.SetString("V", text);
    EXPECT_TRUE(SameBits(GetVector3(store, "V", def), def)) << text;
  }

  const Color colourDef(0.1f, 0.2f, 0.3f, 0.4f);
  for (const char* text : {R"({"r":1,"g":1,"b":1})", R"({"r":1,"g":1,"b":1,"a":1e39})", "{}"}) {
    store.SetString("C", text);
    EXPECT_TRUE(SameBits(GetColor(store, "C", colourDef), colourDef)) << text;
  }

  // Nested deeper than any saved record needs.
  store.SetString("V", R"({"x":1,"y":2,"z":3,"w":)" + std::string(100000, '[') + std::string(100000, ']') + "}");
  EXPECT_TRUE(SameBits(GetVector3(store, "V", def), def));

  store.SetInt("V", 3);  // another kind under the key
  EXPECT_TRUE(SameBits(GetVector3(store, "V", def), def));
}

// A number the JSON text cannot carry would read back as some other value, or as the default.
TEST_F(TypedPrefs, NonFiniteWritesAreRefusedAndLogged) {
  const float kBad[] = {Limits::quiet_NaN(), Limits::infinity(), -Limits::infinity()};
  SetVector3(store, "V", {1, 2, 3});
  SetColor(store, "C", {0.5f, 0.5f, 0.5f, 1});
  for (float bad : kBad) {
    Log::Clear();
    SetVector3(store, "V", {1, bad, 3});
    EXPECT_TRUE(Log::Contains("'V'")) << bad;
    Log::Clear();
    SetColor(store, "C", {0.5f, 0.5f, 0.5f, bad});
    EXPECT_TRUE(Log::Contains("'C'")) << bad;
  }
  EXPECT_TRUE(SameBits(GetVector3(store, "V", {}), Vector3(1, 2, 3)));
  EXPECT_TRUE(SameBits(GetColor(store, "C", {}), Color(0.5f, 0.5f, 0.5f, 1)));
}

}  // namespace
}  // namespace kb
