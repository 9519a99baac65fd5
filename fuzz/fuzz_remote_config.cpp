// The remote configuration as fetched: parsed, every key the game reads looked up, and every
// text value put through the link and text checks it must pass before it is shown or opened.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "online/RemoteConfig.h"
#include "online/SafeLinks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string why;
  const auto config = kb::RemoteConfig::Parse(text, why);
  if (!config) return 0;
  static const std::vector<std::string> kHosts = {"discord.gg", "www.youtube.com", "vk.com", "www.tiktok.com"};
  for (const char* key : {"DiscordMediaURL", "YouTubeMediaURL", "VkMediaURL", "TikTokMediaURL", "ActualAndroidVersion",
                          "AutorInfo_Lead_IconURL", "ActualAndroidBundleID", "ShowAdCycleDelay"}) {
    config->Has(key);
    config->GetInt(key, 7);
    const std::string value = config->GetString(key, "https://vk.com/kitbench");
    kb::HttpsHost(value);
    kb::RefuseLink(value, kHosts);
    kb::PlainText(value, 32);
  }
  return 0;
}
