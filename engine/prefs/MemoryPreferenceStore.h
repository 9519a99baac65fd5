#pragma once
// Preferences that live only as long as the object: for tests and tools that must not touch
// the player's saved settings.

#include "engine/prefs/PreferenceStore.h"

namespace kb {

class MemoryPreferenceStore final : public PreferenceStore {
 public:
  MemoryPreferenceStore() = default;

 private:
  bool SaveValue(std::string_view key, const Value& value) override;
  bool EraseValue(std::string_view key) override;
  bool EraseAll() override;
};

}  // namespace kb
