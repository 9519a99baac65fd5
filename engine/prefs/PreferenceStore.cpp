#include "engine/prefs/PreferenceStore.h"

#include <cmath>
#include <utility>

#include "engine/log/Log.h"

namespace kb {

template <class T>
const T* PreferenceStore::Find(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

int PreferenceStore::GetInt(std::string_view key, int def) const {
  const int* v = Find<int>(key);
  return v ? *v : def;
}

float PreferenceStore::GetFloat(std::string_view key, float def) const {
  const float* v = Find<float>(key);
  return v ? *v : def;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view def) const {
  const std::string* v = Find<std::string>(key);
  return v ? *v : std::string(def);
}

std::optional<PreferenceStore::Value> PreferenceStore::GetValue(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

void PreferenceStore::SetInt(std::string_view key, int value) { Store(key, value); }

void PreferenceStore::SetFloat(std::string_view key, float value) {
  if (std::isnan(value)) {
    Log::Warning("Preference '" + std::string(key) + "' not set: NaN is not a storable value");
    return;
  }
  Store(key, value);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  Store(key, std::string(value));
}

bool PreferenceStore::HasKey(std::string_view key) const { return values_.contains(key); }

void PreferenceStore::DeleteKey(std::string_view key) {
  // Erased from the backend even if memory lacks it: a backend may hold rows it could not load.
  if (!EraseValue(key)) return;
  if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
}

void PreferenceStore::DeleteAll() {
  if (!EraseAll()) return;
  values_.clear();
}

void PreferenceStore::LoadValue(std::string key, Value value) {
  values_.insert_or_assign(std::move(key), std::move(value));
}

void PreferenceStore::Store(std::string_view key, Value value) {
  if (!SaveValue(key, value)) return;
  if (auto it = values_.find(key); it != values_.end()) {
    it->second = std::move(value);
  } else {
    values_.emplace(std::string(key), std::move(value));
  }
}

}  // namespace kb
