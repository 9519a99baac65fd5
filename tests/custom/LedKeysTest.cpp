// The lighting keys: every table and slot pair, and every kind of fan, has keys of its own;
// keys of the older form without separators are read only where they cannot be another's.

#include "custom/LedKeys.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/TypedPrefs.h"
#include "engine/prefs/MemoryPreferenceStore.h"

namespace kb {
namespace {

constexpr int kRoom = 8;  // table indexes of a room: tables and shelves

TEST(LedKeys, TheNewFormsPutASeparatorAfterEveryNumberAndAKindBeforeAFansIndex) {
  const LedKeys ram(1, {{}, 12}, "Ring", kRoom);
  EXPECT_EQ(ram.StaticColor(), "StaticColor: 1|12|Ring");
  EXPECT_EQ(ram.SequenceColor(3), "SequenceColor 1|12|3|Ring");
  EXPECT_EQ(ram.SequenceFormat(), "SequenceFormat: 1|12|Ring");
  EXPECT_EQ(LedKeys(0, {led_slot::kFan140, 2}, "Ring", kRoom).StaticColor(), "StaticColor: 0|Fan140|2|Ring");
}

TEST(LedKeys, PairsWhoseDigitsRanTogetherAndFansOfEveryKindKeepKeysOfTheirOwn) {
  const LedSlot places[] = {{{}, 12}, {{}, 2}, {{}, 22}, {{}, 0}, {led_slot::kFan120, 0}, {led_slot::kFan140, 0},
                            {led_slot::kCoolerFan, 0}, {led_slot::kGPUFan, 0}, {led_slot::kPSUFan, 0}};
  std::set<std::string> keys;
  int count = 0;
  for (const int table : {1, 11, 12})
    for (const LedSlot& place : places)
      for (int b = 0; b < LedKeys::kSequenceBlocks; ++b) {
        const LedKeys group(table, place, "Ring", 20);
        keys.insert(group.SequenceColor(b));
        ++count;
        if (b == 0) {
          keys.insert(group.StaticColor());
          keys.insert(group.SequenceFormat());
          count += 2;
        }
      }
  EXPECT_EQ(static_cast<int>(keys.size()), count);
}

TEST(LedKeys, AnOldKeyIsReadOnlyWhereItsDigitsSplitOneWayAndNeverForAFan) {
  struct Row {
    int table;
    LedSlot slot;
    int room;
    std::optional<std::string> old;
  };
  const Row cases[] = {
      {1, {{}, 12}, 8, "StaticColor: 112Ring"},     // 11 is no index of this room
      {1, {{}, 12}, 12, std::nullopt},              // table 11 with slot 2 would write it too
      {10, {{}, 5}, 12, "StaticColor: 105Ring"},    // "1" + "05" is no pair: no leading zeros
      {0, {{}, 0}, 3, "StaticColor: 00Ring"},
      {3, {{}, 1}, 3, std::nullopt},                // an index the room does not have
      {1, {led_slot::kFan120, 1}, 8, std::nullopt}, // the old key did not say which fan
  };
  for (const Row& c : cases) {
    SCOPED_TRACE(c.table * 100 + c.slot.index);
    EXPECT_EQ(LedKeys(c.table, c.slot, "Ring", c.room).OldStaticColor(), c.old);
  }
  EXPECT_EQ(LedKeys(1, {{}, 12}, "Ring", 8).OldSequenceColor(4), "SequenceColor 1124Ring");
  EXPECT_EQ(LedKeys(1, {{}, 12}, "Ring", 8).OldSequenceFormat(), "SequenceFormat: 112Ring");
}

TEST(LedKeys, ReadsPreferTheNewFormFallBackToAnUnambiguousOldOneAndKeepColoursInRange) {
  MemoryPreferenceStore prefs;
  const LedKeys group(1, {{}, 12}, "Ring", kRoom);
  const Vector3 standard{0.1f, 0.2f, 0.3f};
  EXPECT_EQ(group.ReadStaticColor(prefs, standard), standard);
  EXPECT_FALSE(group.ReadSequenceFormat(prefs));

  SetVector3(prefs, "StaticColor: 112Ring", {0, 1, 0});
  SetBool(prefs, "SequenceFormat: 112Ring", true);
  SetVector3(prefs, "SequenceColor 1123Ring", {1, 0, 0});
  EXPECT_EQ(group.ReadStaticColor(prefs, standard), Vector3(0, 1, 0));
  EXPECT_TRUE(group.ReadSequenceFormat(prefs));
  EXPECT_EQ(group.ReadSequenceColor(prefs, 3, standard), Vector3(1, 0, 0));
  // In a room where the old key could be table 11's, it is not read.
  EXPECT_EQ(LedKeys(1, {{}, 12}, "Ring", 12).ReadStaticColor(prefs, standard), standard);

  SetVector3(prefs, group.StaticColor(), {2, -1, 0.5f});
  SetBool(prefs, group.SequenceFormat(), false);
  EXPECT_EQ(group.ReadStaticColor(prefs, standard), Vector3(1, 0, 0.5f));
  EXPECT_FALSE(group.ReadSequenceFormat(prefs));
}

}  // namespace
}  // namespace kb
