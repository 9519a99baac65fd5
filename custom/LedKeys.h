#pragma once
// The lighting keys of one LED group: its table index, the lit part's place in the computer
// and the group's save key, with "|" after every number, so no two places give one key
// ("StaticColor: 1|12|Ring" is table 1, slot 12; "StaticColor: 11|2|Ring" table 11, slot 2).
// Fans name their kind before the index ("StaticColor: 1|Fan120|0|Ring"), as the 120 mm and
// 140 mm mounts, a cooler's fans and a card's fans share the same indexes. docs/keys.md
// describes every form.
//
// Keys written before the separators ran the numbers together ("StaticColor: 112Ring"). Such
// a key is still read where its digits split into a table index and a slot index one way
// only, and never for a fan, whose kind it did not record.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/prefs/PreferenceStore.h"

namespace kb {

// Where a lit part sits in its computer: a kind word for fans (empty for every other part)
// and the slot index.
struct LedSlot {
  std::string_view kind;
  int index = 0;

  bool operator==(const LedSlot&) const = default;
};

namespace led_slot {
inline constexpr std::string_view kFan120 = "Fan120";
inline constexpr std::string_view kFan140 = "Fan140";
inline constexpr std::string_view kCoolerFan = "CoolerFan";  // an air or liquid cooler's fan
inline constexpr std::string_view kGPUFan = "GPUFan";        // a graphics card's fan: the card's slot
inline constexpr std::string_view kPSUFan = "PSUFan";
}  // namespace led_slot

// The keys of one group at one table index. `indexCount` is how many table indexes the room
// has (tables and shelves), which decides whether an old key's digits split one way only.
class LedKeys {
 public:
  static constexpr int kSequenceBlocks = 6;

  LedKeys(int tableIndex, LedSlot slot, std::string_view saveKey, int indexCount);

  std::string StaticColor() const;
  std::string SequenceColor(int block) const;
  std::string SequenceFormat() const;
  // The same keys as written before the separators; none where that form is ambiguous.
  std::optional<std::string> OldStaticColor() const;
  std::optional<std::string> OldSequenceColor(int block) const;
  std::optional<std::string> OldSequenceFormat() const;

  // Every key of the group in both forms: its colours, and with `withFormat` its mode flag
  // (kept under a part's first group only).
  std::vector<std::string> AllKeys(bool withFormat) const;

  // Reads with the old form as a fallback; colours are kept within 0..1.
  Vector3 ReadStaticColor(const PreferenceStore& prefs, Vector3 standard) const;
  Vector3 ReadSequenceColor(const PreferenceStore& prefs, int block, Vector3 standard) const;
  bool ReadSequenceFormat(const PreferenceStore& prefs) const;

  // A stored colour brought into 0..1, so an edited store cannot make a part glare.
  static Vector3 Clamped(Vector3 colour);

  // The number of table indexes of the room now playing (tables and shelves); 0 when the
  // room has no table manager, and then no old key is read.
  static int RoomIndexCount();

 private:
  std::string New(std::string_view word, std::optional<int> block) const;
  std::optional<std::string> Old(std::string_view word, std::optional<int> block) const;
  bool OldFormUnambiguous() const;
  Vector3 ReadColor(const PreferenceStore& prefs, const std::string& key, const std::optional<std::string>& old,
                    Vector3 standard) const;

  int table_;
  LedSlot slot_;
  std::string saveKey_;
  int indexCount_;
};

inline Vector3 Rgb(Color color) { return {color.r, color.g, color.b}; }

}  // namespace kb
