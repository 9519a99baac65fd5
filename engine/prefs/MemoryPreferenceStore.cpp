#include "engine/prefs/MemoryPreferenceStore.h"

namespace kb {

// Memory is the only copy, so there is nothing to persist and nothing can fail.
bool MemoryPreferenceStore::SaveValue(std::string_view, const Value&) { return true; }
bool MemoryPreferenceStore::EraseValue(std::string_view) { return true; }
bool MemoryPreferenceStore::EraseAll() { return true; }

}  // namespace kb
