/*
 * Turns two optional JSON files in the data folder into the settings for the remote configuration
 * and for mail. Each loader reads its file into one JSON object and then looks fields up one at a
 * time, so a field of the wrong kind costs only itself. A missing, oversized or unparsable file
 * becomes an empty object, which sends the lookups down their default paths.
 */
#include "online/OnlineSettings.h"

#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "engine/fields/JsonDepth.h"
#include "engine/log/Log.h"

namespace kb {

namespace {

using nlohmann::json;

constexpr std::size_t kMaxSettingsBytes = 64 * 1024;
constexpr long kMinTimeoutMs = 1000;
constexpr long kMaxTimeoutMs = 60000;

// The file's object, or an empty one when it is missing or unusable (logged).
json ReadSettingsFile(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return json::object();
  // When the size cannot be read, this overload returns the largest uintmax_t, so that case is
  // refused here too, before anything is loaded.
  if (std::filesystem::file_size(file, ec) > kMaxSettingsBytes) {
    Log::Warning("Online settings " + file.string() + " are too large; the defaults stay");
    return json::object();
  }
  std::ifstream in(file, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // This wording serves text that parses but is something else, such as [1, 2].
  std::string why = "not a JSON object";
  std::optional<json> values = ParseJson(text, why);
  if (!values || !values->is_object()) {
    Log::Warning("Online settings " + file.string() + " unusable (" + why + "); the defaults stay");
    return json::object();
  }
  return *values;
}

std::string Text(const json& values, const char* key) {
  auto it = values.find(key);
  return it != values.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Fractions and quoted numbers give def, while an integer outside the range moves to the nearer
// bound: with 1000 to 60000, a timeout of 500 becomes 1000 but "500" leaves def.
long Number(const json& values, const char* key, long def, long min, long max) {
  auto it = values.find(key);
  if (it == values.end() || !it->is_number_integer()) return def;
  const long long n = it->get<long long>();
  return n < min ? min : n > max ? max : static_cast<long>(n);
}

// Items that are not strings are skipped, and anything but an array gives an empty list, so a bare
// "vk.com" in place of ["vk.com"] yields no hosts.
std::vector<std::string> Texts(const json& list) {
  std::vector<std::string> out;
  if (!list.is_array()) return out;
  for (const json& item : list)
    if (item.is_string()) out.push_back(item.get<std::string>());
  return out;
}

// The hosts the four social links may point at unless the settings say otherwise.
std::map<std::string, std::vector<std::string>, std::less<>> DefaultLinkHosts() {
  return {{"DiscordMediaURL", {"discord.gg", "discord.com"}},
          {"TikTokMediaURL", {"tiktok.com", "www.tiktok.com"}},
          {"VkMediaURL", {"vk.com"}},
          {"YouTubeMediaURL", {"youtube.com", "www.youtube.com", "youtu.be"}}};
}

}  // namespace

RemoteConfigSettings LoadRemoteConfigSettings(const std::filesystem::path& dataDir) {
  const json values = ReadSettingsFile(dataDir / kOnlineSettingsFile);
  RemoteConfigSettings settings;
  settings.configUrl = Text(values, "configUrl");
  settings.caFile = Text(values, "caFile");
  settings.timeoutMs = Number(values, "timeoutMs", settings.timeoutMs, kMinTimeoutMs, kMaxTimeoutMs);
  settings.linkHosts = DefaultLinkHosts();
  // Lists are replaced key by key, not merged: {"VkMediaURL": []} empties that one and leaves the
  // other three defaults standing.
  if (auto it = values.find("linkHosts"); it != values.end() && it->is_object())
    for (const auto& [key, hosts] : it->items()) settings.linkHosts[key] = Texts(hosts);
  if (auto it = values.find("pictureHosts"); it != values.end()) settings.pictureHosts = Texts(*it);
  return settings;
}

MailSettings LoadMailSettings(const std::filesystem::path& dataDir) {
  const json values = ReadSettingsFile(dataDir / kMailSettingsFile);
  MailSettings settings;
  settings.smtp.host = Text(values, "host");
  // A port of 0 becomes 1 and 70000 becomes 65535, so the cast to int loses nothing.
  settings.smtp.port = static_cast<int>(Number(values, "port", settings.smtp.port, 1, 65535));
  settings.smtp.user = Text(values, "user");
  settings.smtp.password = Text(values, "password");
  settings.smtp.caFile = Text(values, "caFile");
  settings.smtp.timeoutMs = Number(values, "timeoutMs", settings.smtp.timeoutMs, kMinTimeoutMs, kMaxTimeoutMs);
  settings.sender = Text(values, "sender");
  settings.recipient = Text(values, "recipient");
  settings.pingUrl = Text(values, "pingUrl");
  return settings;
}

}  // namespace kb
