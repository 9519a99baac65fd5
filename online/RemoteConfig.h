#pragma once
// The remote configuration as fetched: one flat JSON object of keys to values, read with a
// default for every key that is missing or of another kind.

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace kb {

class RemoteConfig {
 public:
  // Nothing when the text is not one JSON object (or nests deeper than any configuration
  // does); `why` then says what was wrong.
  static std::optional<RemoteConfig> Parse(std::string_view text, std::string& why);

  std::string GetString(std::string_view key, std::string_view def) const;
  int GetInt(std::string_view key, int def) const;
  bool Has(std::string_view key) const;

 private:
  explicit RemoteConfig(nlohmann::json values) : values_(std::move(values)) {}
  const nlohmann::json* Find(std::string_view key) const;

  nlohmann::json values_;
};

}  // namespace kb
