#pragma once
// Where the game goes online, read from files in the player's data folder so that no address,
// account or password is built into the program. A missing file or field keeps the default;
// the defaults go nowhere (no endpoint, no mail account), so a fresh install stays offline
// until it is configured.
//
//   online.json: {"configUrl": "https://...", "caFile": "...", "timeoutMs": 10000,
//                 "linkHosts": {"DiscordMediaURL": ["discord.gg", ...], ...},
//                 "pictureHosts": ["pictures.example.org"]}
//   mail.json:   {"host": "...", "port": 587, "user": "...", "password": "...",
//                 "sender": "...", "recipient": "...", "pingUrl": "https://...",
//                 "caFile": "...", "timeoutMs": 10000}

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/net/SmtpSend.h"

namespace kb {

inline constexpr const char* kOnlineSettingsFile = "online.json";
inline constexpr const char* kMailSettingsFile = "mail.json";

struct RemoteConfigSettings {
  std::string configUrl;  // empty: the remote configuration is not fetched
  std::string caFile;
  long timeoutMs = 10000;
  std::map<std::string, std::vector<std::string>, std::less<>> linkHosts;  // by configuration key
  std::vector<std::string> pictureHosts;
};

struct MailSettings {
  SmtpSettings smtp;
  std::string sender;
  std::string recipient;
  std::string pingUrl;
  bool Complete() const { return !smtp.host.empty() && !sender.empty() && !recipient.empty(); }
};

// Both log what they could not use (never a password) and fall back to the defaults for it.
RemoteConfigSettings LoadRemoteConfigSettings(const std::filesystem::path& dataDir);
MailSettings LoadMailSettings(const std::filesystem::path& dataDir);

}  // namespace kb
