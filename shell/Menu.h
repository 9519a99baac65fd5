#pragma once
// The main menu: continue, a new game in a chosen room (after a question when a game
// exists), settings, credits, links, the update notice and quit; behind it, switched on,
// the computer the player last switched on.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Inventory.h"
#include "hardware/CaseBase.h"
#include "engine/animation/AnimationPlayer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "shell/GameSettings.h"
#include "shell/LoadScreen.h"
#include "shell/LocalizedText.h"

namespace kb {

enum class DevelpoerRule { MainDeveloper = 0, CommunityManager = 1, Tester = 2, Translator = 3 };

inline std::span<const std::string_view> EnumNames(DevelpoerRule) {
  static constexpr std::array<std::string_view, 4> kNames = {"MainDeveloper", "CommunityManager", "Tester",
                                                             "Translator"};
  return kNames;
}

// One credited person.
struct People {
  std::string Name;      // part of the localization key "Autors_" + Name
  std::string NickName;  // may be empty
  DevelpoerRule Rule = DevelpoerRule::MainDeveloper;
  std::string DefaultUserIcon;  // a picture
  std::shared_ptr<Texture> customUserIcon;  // a downloaded picture, once there is one

  void Fields(FieldVisitor& v) {
    v.Field("Name", Name);
    v.Field("NickName", NickName);
    v.Field("Rule", Rule);
    v.Field("DefaultUserIcon", DefaultUserIcon);
  }
};

class Menu final : public Component {
  KB_COMPONENT(Menu)
 public:
  static constexpr std::string_view kSaveRoomKey = "SaveRoom";
  static constexpr std::string_view kLastTurnedKey = "LastTurnedPCIndex";
  static constexpr int kNoGame = 999;
  // This build's number; the remote configuration's newer number shows the update notice.
  static constexpr int BundleIDNumber = 20;
  static inline Ref<Menu> instance;

  Ref<AnimationPlayer> Camera;
  Ref<GameObject> casePosition;  // its only child is fixed; the last computer is a second one
  Ref<Inventory> InventoryScript;
  Ref<GameSettings> GameSettingsScript;
  Ref<Button> NewGame;
  Ref<Button> PrimeGame;  // continue
  Ref<Button> Settings;
  Ref<GameObject> ResetGameQuestion;
  Ref<GameObject> MenuCanvas;
  Ref<AnimationPlayer> MenuAnimation;
  Ref<GameObject> SettingsCanvas;
  Ref<GameObject> SelectRoomCanvas;
  Ref<ScrollRect> SelectRoomScroller;
  Ref<GameObject> LoaderCanvas;  // holds the LoadScreen
  Ref<GameObject> NewVersion;
  Ref<LocalizedText> ThisVerstionNumber;
  Ref<LocalizedText> NewVerstionNumber;
  Ref<GameObject> CreditsCanvas;
  Ref<GameObject> ReportCanvas;
  Ref<GameObject> PeopleList;
  Ref<GameObject> LeftPeopleTemplate;
  Ref<GameObject> RightPeopleTemplate;
  std::vector<People> Peoples;
  std::string DiscordURL, TikTokURL, VkURL, YouTubeURL;
  std::string StorePageURL;
  std::string SupportMail;
  std::string ApplicationVersion = "1.0.20";
  bool LoadNextScene = true;
  int ActualBundleID = BundleIDNumber;
  std::string ActualVersion;

  void ClickToStartNewGame();
  void ContuneGame();
  void SetSettings(bool value);
  void ContuneResetGame();
  void SetResetQuestion(bool value);
  void SetSelectRoomWindow(bool value);
  void SelectRoom(int RoomId);
  void UpdateAutorsList();
  // Shows the credits panel (with a fresh list) instead of the menu, or the reverse.
  void SetCredits(bool value);
  void SetReport(bool value);
  void OpenMedia(std::string MediaName);
  void CopyMail();
  void CheckForUpdate();
  void HideUpdateNotice();
  void CloseApp();
  // Deletes every key but the report count and the settings that differ from their defaults.
  void ResetGame();

  void Fields(FieldVisitor& v) override;

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  bool HasGame() const;
  static void ShowPicture(GameObject& picture, const People& person);
  void ShowInsteadOfMenu(GameObject* panel, bool value);
  void SpawnLastPC();
  Sequence SwitchOnAfterRestore(Ref<CaseBase> computer);
  void ShowLoader(int scene, bool switchToIt);
};

// A link the game may open: https, with a host, not overlong.
bool IsOpenableLink(std::string_view url);

}  // namespace kb
