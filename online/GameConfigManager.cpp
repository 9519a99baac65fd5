/*
 * Fetches the remote configuration once at creation and applies it to the adverts and the menu.
 * The request runs on the network worker; Received parses the answer and passes it to one method
 * per topic. Each of these falls back to a value the game already has, so a missing key or a
 * refused link changes nothing else. The credits pictures come last, as a sequence that downloads
 * them one after another from the list ApplyCredits has built.
 */
#include "online/GameConfigManager.h"

#include <array>
#include <memory>
#include <optional>

#include "engine/assets/ImageFile.h"
#include "engine/log/Log.h"
#include "engine/net/Https.h"
#include "engine/net/NetWorker.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "online/AdsController.h"
#include "online/RemoteConfig.h"
#include "online/SafeLinks.h"
#include "shell/Menu.h"

namespace kb {

KB_REGISTER_COMPONENT(GameConfigManager);

namespace {
// The text that stands for no picture address. It serves as the fallback too, so a missing key and
// a key holding this word are treated alike.
constexpr std::string_view kNoUrl = "NULL";
}  // namespace

void GameConfigManager::Fields(FieldVisitor& v) { v.Field("Menu", Menu); }

void GameConfigManager::OnCreate() {
  settings_ = LoadRemoteConfigSettings(GetWorld()->DataDir());
  if (settings_.configUrl.empty()) {
    Log::Info("Remote configuration: no address is set; the defaults stay");
    return;
  }
  // The address is checked against its own host, as no separate host list applies to it. The links
  // inside the configuration are checked against lists from the settings.
  if (const std::string why = RefuseLink(settings_.configUrl, {HttpsHost(settings_.configUrl)}); !why.empty()) {
    Log::Warning("Remote configuration: the address is refused (" + why + "); the defaults stay");
    return;
  }
  const HttpsRequest request{settings_.configUrl, settings_.timeoutMs, kMaxConfigBytes, settings_.caFile};
  Ref<GameConfigManager> self(this);
  GetWorld()->GetService<NetWorker>().Post([request, self]() -> NetWorker::Delivery {
    HttpsResponse response = HttpsGet(request);
    return [response = std::move(response), self] {
      // An empty error string is the sign of success that Received looks for.
      if (self) self->Received(response.body, response.ok ? std::string() : response.error);
    };
  });
}

void GameConfigManager::Received(const std::string& body, const std::string& error) {
  if (!error.empty()) {
    Log::Warning("Remote configuration not fetched (" + error + "); the defaults stay");
    return;
  }
  std::string why;
  std::optional<RemoteConfig> config = RemoteConfig::Parse(body, why);
  if (!config) {
    Log::Warning("Remote configuration unusable (" + why + "); the defaults stay");
    return;
  }
  fetched_ = true;
  // Comes before the menu check, so the advert interval is applied even where no menu is set.
  ApplyAdverts(*config);
  if (!Menu) return;
  ApplyLinks(*config);
  ApplyVersion(*config);
  ApplyCredits(*config);
}

void GameConfigManager::ApplyLinks(const RemoteConfig& config) {
  struct Link {
    const char* key;
    std::string kb::Menu::*url;
  };
  // Pairs each key with the menu member it sets. The same key also finds the allowed hosts in the
  // settings, so a new link needs a row here and a host entry there.
  static constexpr std::array<Link, 4> kLinks = {{{"DiscordMediaURL", &kb::Menu::DiscordURL},
                                                  {"TikTokMediaURL", &kb::Menu::TikTokURL},
                                                  {"VkMediaURL", &kb::Menu::VkURL},
                                                  {"YouTubeMediaURL", &kb::Menu::YouTubeURL}}};
  for (const Link& link : kLinks) {
    std::string& current = (*Menu).*link.url;
    if (!config.Has(link.key)) continue;
    const std::string value = config.GetString(link.key, current);
    const auto hosts = settings_.linkHosts.find(link.key);
    const std::string why = RefuseLink(value, hosts == settings_.linkHosts.end() ? std::vector<std::string>{}
                                                                                 : hosts->second);
    if (!why.empty()) {
      Log::Warning("Remote configuration: " + std::string(link.key) + " refused (" + why + "); the default stays");
      // A refused link leaves its own default in place and the remaining links are still tried.
      continue;
    }
    current = value;
  }
}

void GameConfigManager::ApplyAdverts(const RemoteConfig& config) {
  // A missing key gives the standard 300 s. SetAdDelay clamps the value, so 10 becomes 30.
  if (AdsController* ads = AdsController::instance.Get()) ads->SetAdDelay(config.GetInt("ShowAdCycleDelay", kStandartAdDelay));
}

void GameConfigManager::ApplyVersion(const RemoteConfig& config) {
  // The class is written kb::Menu because the member Menu hides its name here. With no key the
  // running build's own number is used.
  Menu->ActualBundleID = config.GetInt("ActualAndroidBundleID", kb::Menu::BundleIDNumber);
  const std::string version = PlainText(config.GetString("ActualAndroidVersion", Menu->ApplicationVersion), kMaxVersionLength);
  // A version that is empty after PlainText is replaced by the game's own, so the menu always has
  // one to show.
  Menu->ActualVersion = version.empty() ? Menu->ApplicationVersion : version;
  // Called last, once both the number and the version are set.
  Menu->CheckForUpdate();
}

void GameConfigManager::ApplyCredits(const RemoteConfig& config) {
  pictures_.clear();
  for (int i = 0; i < static_cast<int>(Menu->Peoples.size()); ++i) {
    People& person = Menu->Peoples[static_cast<std::size_t>(i)];
    // The key is built from the name in the credits, so a person named X is looked up as
    // AutorInfo_X_IconURL and renaming an entry changes its key.
    const std::string url = config.GetString("AutorInfo_" + person.Name + "_IconURL", kNoUrl);
    if (url == kNoUrl) continue;
    if (const std::string why = RefuseLink(url, settings_.pictureHosts); !why.empty()) {
      Log::Warning("Remote configuration: the picture of " + person.Name + " refused (" + why + ")");
      continue;
    }
    // The position is stored with the address because skipped people make the two lists differ: if
    // only the third person has a picture, the pair holds index 2.
    pictures_.emplace_back(i, url);
  }
  if (!pictures_.empty()) StartSequence(DownloadPictures());
}

// One picture at a time, as the credits list is built in order.
Sequence GameConfigManager::DownloadPictures() {
  for (int i = 0; i < 3; ++i) co_await NextFrame();
  for (std::size_t next = 0; next < pictures_.size(); ++next) {
    // The holder is shared between the sequence and the delivery, so the delivery has somewhere
    // valid to write even if the sequence has ended.
    auto result = std::make_shared<std::optional<HttpsResponse>>();
    const HttpsRequest request{pictures_[next].second, settings_.timeoutMs, kMaxCreditPictureBytes, settings_.caFile};
    GetWorld()->GetService<NetWorker>().Post([request, result]() -> NetWorker::Delivery {
      HttpsResponse response = HttpsGet(request);
      // Failed responses are stored as well; otherwise the wait below would never end and the
      // later pictures would not be tried.
      return [response = std::move(response), result] { *result = response; };
    });
    std::function<bool()> arrived = [result] { return result->has_value(); };
    co_await WaitUntil(arrived);
    co_await NextFrame();
    co_await NextFrame();
    PictureArrived(pictures_[next].first, **result);
  }
}

void GameConfigManager::PictureArrived(int index, const HttpsResponse& response) {
  // Frames have passed since the index was stored, so the menu and the length of its list are
  // checked again.
  if (!Menu || index >= static_cast<int>(Menu->Peoples.size())) return;
  People& person = Menu->Peoples[static_cast<std::size_t>(index)];
  if (!response.ok) {
    Log::Warning("Remote configuration: the picture of " + person.Name + " not fetched (" + response.error + ")");
    return;
  }
  std::string why;
  // The decoder is given limits on bytes and side length. A picture that fails to decode leaves
  // the person's icon as it was.
  std::optional<Texture> picture = DecodeImage(response.body, {kMaxCreditPictureBytes, kMaxCreditPictureSide}, &why);
  if (!picture) {
    Log::Warning("Remote configuration: the picture of " + person.Name + " refused (" + why + ")");
    return;
  }
  person.customUserIcon = std::make_shared<Texture>(std::move(*picture));
  Log::Info("Remote configuration: the picture of " + person.Name + " arrived");
}

}  // namespace kb
