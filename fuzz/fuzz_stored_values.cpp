// Saved values as they come back from the store: vectors and colours as JSON text, and JSON
// records. Anything that reads as a value must write back to text that reads as the very same
// value.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/TypedPrefs.h"
#include "engine/fields/JsonDepth.h"
#include "engine/log/Log.h"
#include "engine/prefs/MemoryPreferenceStore.h"

namespace {

constexpr kb::Vector3 kDefaultVector{1.5f, -2.0f, 3.25f};
constexpr kb::Color kDefaultColor{0.1f, 0.2f, 0.3f, 0.4f};

bool SameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

void CheckVector(kb::PreferenceStore& store) {
  const kb::Vector3 read = kb::GetVector3(store, "V", kDefaultVector);
  kb::SetVector3(store, "W", read);
  const kb::Vector3 again = kb::GetVector3(store, "W", {});
  if (!SameBits(read.x, again.x) || !SameBits(read.y, again.y) || !SameBits(read.z, again.z)) std::abort();
}

void CheckColor(kb::PreferenceStore& store) {
  const kb::Color read = kb::GetColor(store, "V", kDefaultColor);
  kb::SetColor(store, "W", read);
  const kb::Color again = kb::GetColor(store, "W", {});
  if (!SameBits(read.r, again.r) || !SameBits(read.g, again.g) || !SameBits(read.b, again.b) ||
      !SameBits(read.a, again.a))
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kb::Log::Clear();
  const std::string text(reinterpret_cast<const char*>(data), size);
  kb::MemoryPreferenceStore store;
  store.SetString("V", text);
  CheckVector(store);
  CheckColor(store);

  // A record read, written and read again is the same record.
  std::string error;
  if (auto record = kb::ParseJson(text, error)) {
    auto again = kb::ParseJson(record->dump(), error);
    if (!again || *again != *record) std::abort();
  }
  return 0;
}
