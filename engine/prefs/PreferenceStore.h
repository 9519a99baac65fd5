#pragma once
// Player preferences: small typed values (settings, last-used choices) under text keys.
// All reads are served from memory; a backend only decides how changes are persisted.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace kb {

class PreferenceStore {
 public:
  // A key holds exactly one of these; writing another kind replaces the old value.
  using Value = std::variant<int, float, std::string>;

  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;
  virtual ~PreferenceStore() = default;

  // A key that is missing or holds another kind reads as `def`; nothing is converted.
  int GetInt(std::string_view key, int def = 0) const;
  float GetFloat(std::string_view key, float def = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view def = "") const;

  void SetInt(std::string_view key, int value);
  // NaN is refused (logged, nothing changes): it cannot be stored and read back as itself.
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  // The value with its kind, for tools that show or compare keys of any kind.
  std::optional<Value> GetValue(std::string_view key) const;
  bool HasKey(std::string_view key) const;
  // The keys that start with `prefix` (all of them for an empty one), sorted, for tools that
  // list what is saved.
  std::vector<std::string> Keys(std::string_view prefix = "") const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Runs `writes` as one change: every write and delete made inside reaches the backend
  // together or not at all, committed before this returns. Reads inside see the writes made
  // so far; the other readers' view (memory) changes only once the commit succeeded. A nested
  // call joins the outer change. `writes` always runs once; when anything is refused, none of
  // its writes is kept and this returns false (logged).
  bool Transaction(const std::function<void()>& writes);

 protected:
  PreferenceStore() = default;

  // For backends filling the store from what they persisted; does not call the hooks.
  void LoadValue(std::string key, Value value);

 private:
  // Each hook runs before memory changes. Returning false (after logging why) leaves memory
  // untouched, so memory never holds a change the backend failed to keep.
  virtual bool SaveValue(std::string_view key, const Value& value) = 0;
  virtual bool EraseValue(std::string_view key) = 0;
  virtual bool EraseAll() = 0;
  // Bracket the hooks of one Transaction; a backend that cannot batch writes returns true.
  virtual bool BeginBatch() { return true; }
  virtual bool CommitBatch() { return true; }
  virtual void RollbackBatch() {}


  void Store(std::string_view key, Value value);
  template <class T>
  const T* Find(std::string_view key) const;

  // Transparent so that string_view lookups do not build a std::string.
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept {
      return std::hash<std::string_view>{}(key);
    }
  };
  template <class V>
  using KeyMap = std::unordered_map<std::string, V, KeyHash, std::equal_to<>>;

  // The writes of an open transaction: a key mapped to nothing is deleted.
  struct Pending {
    bool cleared = false;
    bool failed = false;
    KeyMap<std::optional<Value>> changes;
  };
  const Value* Lookup(std::string_view key) const;
  void Erase(std::string_view key);
  void ApplyPending(Pending& pending);

  KeyMap<Value> values_;
  std::optional<Pending> pending_;
};

}  // namespace kb
