/*
 * Serves typed reads from values_ and passes each write to a backend hook first, changing memory
 * only after the hook accepts it. Inside a Transaction, accepted writes gather in pending_, which
 * Lookup consults before values_, and they are merged only once CommitBatch succeeds. After one
 * refusal the failed flag turns the remaining writes of that transaction into no-ops.
 */
#include "engine/prefs/PreferenceStore.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/log/Log.h"

namespace kb {

const PreferenceStore::Value* PreferenceStore::Lookup(std::string_view key) const {
  if (pending_) {
    if (auto it = pending_->changes.find(key); it != pending_->changes.end()) {
      // A pending delete must return null here; falling through would show the committed value
      // again.
      return it->second ? &*it->second : nullptr;
    }
    // Tested after changes, so a key set since DeleteAll is found while committed ones stay
    // hidden.
    if (pending_->cleared) return nullptr;
  }
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

template <class T>
const T* PreferenceStore::Find(std::string_view key) const {
  const Value* value = Lookup(key);
  // get_if gives null for another kind, so GetInt on a key holding 2.5f returns def.
  return value ? std::get_if<T>(value) : nullptr;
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
  const Value* value = Lookup(key);
  if (!value) return std::nullopt;
  return *value;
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

bool PreferenceStore::HasKey(std::string_view key) const { return Lookup(key) != nullptr; }

std::vector<std::string> PreferenceStore::Keys(std::string_view prefix) const {
  std::vector<std::string> keys;
  const auto add = [&](const std::string& key) {
    if (key.starts_with(prefix) && HasKey(key)) keys.push_back(key);
  };
  if (!pending_ || !pending_->cleared)
    for (const auto& entry : values_) add(entry.first);
  // With a and b committed, then b deleted and c set in the transaction, the first pass adds a
  // (HasKey rejects b) and this one adds c. Skipping keys already in values_ avoids listing them
  // twice.
  if (pending_)
    for (const auto& entry : pending_->changes)
      if (!values_.contains(entry.first) || pending_->cleared) add(entry.first);
  std::sort(keys.begin(), keys.end());
  return keys;
}

void PreferenceStore::DeleteKey(std::string_view key) {
  if (pending_ && pending_->failed) return;
  // Erased from the backend even if memory lacks it: a backend may hold rows it could not load.
  if (!EraseValue(key)) {
    if (pending_) pending_->failed = true;
    return;
  }
  if (pending_) {
    // An empty entry, not a removal, so it masks the committed value until ApplyPending erases it.
    pending_->changes.insert_or_assign(std::string(key), std::nullopt);
  } else {
    Erase(key);
  }
}

void PreferenceStore::DeleteAll() {
  if (pending_ && pending_->failed) return;
  if (!EraseAll()) {
    if (pending_) pending_->failed = true;
    return;
  }
  if (pending_) {
    pending_->cleared = true;
    pending_->changes.clear();
  } else {
    values_.clear();
  }
}

bool PreferenceStore::Transaction(const std::function<void()>& writes) {
  if (pending_) {
    writes();
    // True here means only that nothing was refused so far; the outermost call still has to
    // commit.
    return !pending_->failed;
  }
  const bool begun = BeginBatch();
  // Assigned rather than emplaced: clang 14 wrongly finds the nested type not constructible.
  pending_ = Pending{};
  // If the batch could not begin, writes still runs, but no hook is called.
  pending_->failed = !begun;
  writes();
  Pending done = std::move(*pending_);
  pending_.reset();
  if (!done.failed && CommitBatch()) {
    ApplyPending(done);
    return true;
  }
  // Also reached when CommitBatch fails; a batch that never began is not rolled back.
  if (begun) RollbackBatch();
  Log::Error("A change of several preferences was refused; none of it is kept");
  return false;
}

void PreferenceStore::Erase(std::string_view key) {
  if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
}

void PreferenceStore::ApplyPending(Pending& pending) {
  // Clearing comes first because changes holds only what was written after the DeleteAll.
  if (pending.cleared) values_.clear();
  for (auto& [key, value] : pending.changes) {
    if (value) {
      values_.insert_or_assign(key, std::move(*value));
    } else {
      Erase(key);
    }
  }
}

void PreferenceStore::LoadValue(std::string key, Value value) {
  values_.insert_or_assign(std::move(key), std::move(value));
}

void PreferenceStore::Store(std::string_view key, Value value) {
  if (pending_ && pending_->failed) return;
  if (!SaveValue(key, value)) {
    if (pending_) pending_->failed = true;
    return;
  }
  if (pending_) {
    pending_->changes.insert_or_assign(std::string(key), std::move(value));
    return;
  }
  // Looking up first avoids building a std::string for a key that already exists.
  if (auto it = values_.find(key); it != values_.end()) {
    it->second = std::move(value);
  } else {
    values_.emplace(std::string(key), std::move(value));
  }
}

}  // namespace kb
