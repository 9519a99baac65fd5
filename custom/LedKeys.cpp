/*
 * Builds the preference keys of one LED group and reads its colours and mode through them. New
 * makes the separated form; Old makes the run-together form, or none when OldFormUnambiguous finds
 * that its digits could mean another place. The readers prefer the new key, turn to the old one
 * only when the new is absent, and otherwise give the default.
 */
#include "custom/LedKeys.h"

#include <algorithm>

#include "core/SaveKeys.h"
#include "core/TypedPrefs.h"
#include "workshop/TableLinks.h"

namespace kb {

namespace {
// The colons and trailing spaces differ between these words and are part of the stored keys;
// changing one would lose the colours saved under it.
constexpr std::string_view kStaticColor = "StaticColor: ";
constexpr std::string_view kSequenceColor = "SequenceColor ";
constexpr std::string_view kSequenceFormat = "SequenceFormat: ";

// A number is written without leading zeros, so for "105" the split 1 and 05 is ruled out and only
// 10 and 5 remains.
bool DecimalWithoutLeadingZero(std::string_view digits) {
  return !digits.empty() && (digits.size() == 1 || digits.front() != '0');
}
}  // namespace

LedKeys::LedKeys(int tableIndex, LedSlot slot, std::string_view saveKey, int indexCount)
    : table_(tableIndex), slot_(slot), saveKey_(saveKey), indexCount_(indexCount) {}

std::string LedKeys::New(std::string_view word, std::optional<int> block) const {
  // Table 1, fan kind Fan120, slot 0, block 3 and save key Ring give "SequenceColor
  // 1|Fan120|0|3|Ring".
  std::string key = MakeKey(word, table_, "|");
  if (!slot_.kind.empty()) key += MakeKey(slot_.kind, "|");
  key += MakeKey(slot_.index, "|");
  if (block) key += MakeKey(*block, "|");
  return key + saveKey_;
}

std::string LedKeys::StaticColor() const { return New(kStaticColor, std::nullopt); }
std::string LedKeys::SequenceColor(int block) const { return New(kSequenceColor, block); }
std::string LedKeys::SequenceFormat() const { return New(kSequenceFormat, std::nullopt); }

// The old form ran table and slot together; it is ambiguous when the digits also split into
// another table index of the room and a slot, and for fans, whose kind it did not keep. A
// block number was one digit, so it never made a key ambiguous.
bool LedKeys::OldFormUnambiguous() const {
  if (!slot_.kind.empty() || table_ < 0 || slot_.index < 0 || table_ >= indexCount_) return false;
  // Table 1, slot 12 gives "112". With 20 table indexes both 1, 12 and 11, 2 fit, so the key is
  // refused; with 8 indexes table 11 does not exist and one split is left.
  const std::string digits = MakeKey(table_, slot_.index);
  int splits = 0;
  for (std::size_t at = 1; at < digits.size(); ++at) {
    const std::string_view table = std::string_view(digits).substr(0, at);
    const std::string_view slot = std::string_view(digits).substr(at);
    if (DecimalWithoutLeadingZero(table) && DecimalWithoutLeadingZero(slot) && std::stoi(std::string(table)) < indexCount_)
      ++splits;
  }
  return splits == 1;
}

std::optional<std::string> LedKeys::Old(std::string_view word, std::optional<int> block) const {
  if (!OldFormUnambiguous()) return std::nullopt;
  std::string key = MakeKey(word, table_, slot_.index);
  if (block) key += MakeKey(*block);
  return key + saveKey_;
}

std::vector<std::string> LedKeys::AllKeys(bool withFormat) const {
  std::vector<std::string> keys;
  const auto add = [&](std::string key, std::optional<std::string> old) {
    keys.push_back(std::move(key));
    if (old) keys.push_back(std::move(*old));
  };
  // Six sequence colours, the static colour and the format make 8 keys, or 16 when the old forms
  // exist too.
  add(StaticColor(), OldStaticColor());
  for (int b = 0; b < kSequenceBlocks; ++b) add(SequenceColor(b), OldSequenceColor(b));
  if (withFormat) add(SequenceFormat(), OldSequenceFormat());
  return keys;
}

std::optional<std::string> LedKeys::OldStaticColor() const { return Old(kStaticColor, std::nullopt); }
std::optional<std::string> LedKeys::OldSequenceColor(int block) const { return Old(kSequenceColor, block); }
std::optional<std::string> LedKeys::OldSequenceFormat() const { return Old(kSequenceFormat, std::nullopt); }

Vector3 LedKeys::ReadColor(const PreferenceStore& prefs, const std::string& key, const std::optional<std::string>& old,
                           Vector3 standard) const {
  // Once the new key exists the old one is ignored, even if the new text cannot be read. With
  // neither stored, the read falls to the default.
  const std::string& from = !prefs.HasKey(key) && old && prefs.HasKey(*old) ? *old : key;
  return Clamped(GetVector3(prefs, from, standard));
}

Vector3 LedKeys::ReadStaticColor(const PreferenceStore& prefs, Vector3 standard) const {
  return ReadColor(prefs, StaticColor(), OldStaticColor(), standard);
}

Vector3 LedKeys::ReadSequenceColor(const PreferenceStore& prefs, int block, Vector3 standard) const {
  return ReadColor(prefs, SequenceColor(block), OldSequenceColor(block), standard);
}

bool LedKeys::ReadSequenceFormat(const PreferenceStore& prefs) const {
  const std::string key = SequenceFormat();
  const std::optional<std::string> old = OldSequenceFormat();
  return GetBool(prefs, !prefs.HasKey(key) && old && prefs.HasKey(*old) ? *old : key);
}

Vector3 LedKeys::Clamped(Vector3 colour) {
  return {std::clamp(colour.x, 0.0f, 1.0f), std::clamp(colour.y, 0.0f, 1.0f), std::clamp(colour.z, 0.0f, 1.0f)};
}

int LedKeys::RoomIndexCount() {
  const TableManagerBase* manager = TableManagerBase::instance.Get();
  return manager ? static_cast<int>(manager->Tables.size() + manager->Places.size()) : 0;
}

}  // namespace kb
