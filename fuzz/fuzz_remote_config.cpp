// The remote configuration as a server might send it. Whatever arrives, a link that passes the
// checks is an https address to an allowed host, and a shown text is plain printable ASCII.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "online/RemoteConfig.h"
#include "online/SafeLinks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kb::Log::Clear();
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string why;
  const std::optional<kb::RemoteConfig> config = kb::RemoteConfig::Parse(text, why);
  if (!config) return 0;
  const std::vector<std::string> hosts = {"vk.com", "discord.gg", "127.0.0.1:8443"};
  for (const char* key : {"DiscordMediaURL", "TikTokMediaURL", "VkMediaURL", "YouTubeMediaURL", "AutorInfo_Lead_IconURL"}) {
    const std::string url = config->GetString(key, "NULL");
    if (!kb::RefuseLink(url, hosts).empty()) continue;
    const std::string host = kb::HttpsHost(url);
    if (url.size() > kb::kMaxLinkLength || host.empty()) std::abort();
    bool allowed = false;
    for (const std::string& h : hosts) allowed = allowed || h == host;
    if (!allowed) std::abort();
  }
  for (unsigned char c : kb::PlainText(config->GetString("ActualAndroidVersion", ""), 32))
    if (c < ' ' || c >= 0x7f) std::abort();
  (void)config->GetInt("ActualAndroidBundleID", 20);
  (void)config->GetInt("ShowAdCycleDelay", 300);
  return 0;
}
