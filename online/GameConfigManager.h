#pragma once
// Fetches the game's remote configuration once when the menu starts and, when it arrives,
// puts its values into the menu (social links, the newest version and its notice, credit
// pictures) and the advert timer. Everything has a default: when the fetch fails, times
// out or brings something unusable, the menu stays as it was and the log says why.

#include <string>
#include <utility>
#include <vector>

#include "engine/net/Https.h"
#include "engine/scene/Component.h"
#include "online/OnlineSettings.h"

namespace kb {

class Menu;
class RemoteConfig;

inline constexpr int kMaxCreditPictureSide = 1024;
inline constexpr std::size_t kMaxCreditPictureBytes = 1u << 20;
inline constexpr std::size_t kMaxConfigBytes = 64u * 1024u;
inline constexpr std::size_t kMaxVersionLength = 32;

class GameConfigManager final : public Component {
  KB_COMPONENT(GameConfigManager)
 public:
  Ref<kb::Menu> Menu;  // the menu, or none in scenes without one

  void Fields(FieldVisitor& v) override;

  bool Fetched() const { return fetched_; }

 protected:
  void OnCreate() override;

 private:
  void Received(const std::string& body, const std::string& error);
  void ApplyLinks(const RemoteConfig& config);
  void ApplyAdverts(const RemoteConfig& config);
  void ApplyVersion(const RemoteConfig& config);
  void ApplyCredits(const RemoteConfig& config);
  Sequence DownloadPictures();
  void PictureArrived(int index, const HttpsResponse& response);

  RemoteConfigSettings settings_;
  std::vector<std::pair<int, std::string>> pictures_;  // credited person's index, picture address
  bool fetched_ = false;
};

}  // namespace kb
