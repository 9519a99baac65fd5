/*
 * Runs the main menu by switching canvases and by keeping the saved room in the preferences, where
 * its value decides whether a game can be continued and which scene the loader receives. Starting
 * a new game passes through an optional question and the room list before SelectRoom wipes the old
 * progress, shows the loader and records the new room. At creation the last switched-on computer
 * is rebuilt from saved keys, and a sequence powers it up once its parts have had time to be
 * restored.
 */
#include "shell/Menu.h"

#include <functional>

#include "core/SaveKeys.h"
#include "core/TypedPrefs.h"
#include "engine/log/Log.h"
#include "engine/platform/SystemServices.h"
#include "engine/render/RawImage.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/LocalizationManager.h"
#include "shell/Scenes.h"

namespace kb {

KB_REGISTER_COMPONENT(Menu);

namespace {
constexpr std::string_view kReportsKey = "DebugMessageReportsCount";
// Used when no count is stored yet; ResetGame then writes it out as a real value.
constexpr int kDefaultReports = 3;
constexpr std::size_t kMaxLinkLength = 2048;
}  // namespace

bool IsOpenableLink(std::string_view url) {
  constexpr std::string_view scheme = "https://";
  if (url.size() > kMaxLinkLength || !url.starts_with(scheme) || url.size() == scheme.size()) return false;
  // The cast matters where char is signed: bytes above 0x7f would otherwise be negative, compare
  // below the space and be refused along with the control characters.
  for (char c : url)
    if (static_cast<unsigned char>(c) <= ' ' || c == '"' || c == '\\' || c == 0x7f) return false;
  return url[scheme.size()] != '/';
}

void Menu::Fields(FieldVisitor& v) {
  v.Field("Camera", Camera);
  v.Field("casePosition", casePosition);
  v.Field("InventoryScript", InventoryScript);
  v.Field("GameSettingsScript", GameSettingsScript);
  v.Field("NewGame", NewGame);
  v.Field("PrimeGame", PrimeGame);
  v.Field("Settings", Settings);
  v.Field("ResetGameQuestion", ResetGameQuestion);
  v.Field("MenuCanvas", MenuCanvas);
  v.Field("MenuAnimation", MenuAnimation);
  v.Field("SettingsCanvas", SettingsCanvas);
  v.Field("SelectRoomCanvas", SelectRoomCanvas);
  v.Field("SelectRoomScroller", SelectRoomScroller);
  v.Field("LoaderCanvas", LoaderCanvas);
  v.Field("NewVersion", NewVersion);
  v.Field("ThisVerstionNumber", ThisVerstionNumber);
  v.Field("NewVerstionNumber", NewVerstionNumber);
  v.Field("CreditsCanvas", CreditsCanvas);
  v.Field("ReportCanvas", ReportCanvas);
  v.Field("PeopleList", PeopleList);
  v.Field("LeftPeopleTemplate", LeftPeopleTemplate);
  v.Field("RightPeopleTemplate", RightPeopleTemplate);
  v.Field("Peoples", Peoples);
  v.Field("DiscordURL", DiscordURL);
  v.Field("TikTokURL", TikTokURL);
  v.Field("VkURL", VkURL);
  v.Field("YouTubeURL", YouTubeURL);
  v.Field("StorePageURL", StorePageURL);
  v.Field("SupportMail", SupportMail);
  v.Field("ApplicationVersion", ApplicationVersion);
  v.Field("LoadNextScene", LoadNextScene);
  v.Field("ActualBundleID", ActualBundleID);
  v.Field("ActualVersion", ActualVersion);
  v.Method("ClickToStartNewGame", this, &Menu::ClickToStartNewGame);
  v.Method("ContuneGame", this, &Menu::ContuneGame);
  v.Method("SetSettings", this, &Menu::SetSettings);
  v.Method("ContuneResetGame", this, &Menu::ContuneResetGame);
  v.Method("SetResetQuestion", this, &Menu::SetResetQuestion);
  v.Method("SetSelectRoomWindow", this, &Menu::SetSelectRoomWindow);
  v.Method("SelectRoom", this, &Menu::SelectRoom);
  v.Method("UpdateAutorsList", this, &Menu::UpdateAutorsList);
  v.Method("SetCredits", this, &Menu::SetCredits);
  v.Method("SetReport", this, &Menu::SetReport);
  v.Method("OpenMedia", this, &Menu::OpenMedia);
  v.Method("CopyMail", this, &Menu::CopyMail);
  v.Method("CheckForUpdate", this, &Menu::CheckForUpdate);
  v.Method("HideUpdateNotice", this, &Menu::HideUpdateNotice);
  v.Method("CloseApp", this, &Menu::CloseApp);
}

void Menu::OnCreate() {
  instance = this;
  SpawnLastPC();
}

void Menu::OnStart() {
  if (Camera) Camera->Play("CameraIdle");
  if (MenuAnimation) MenuAnimation->Play("MenuStart");
  // Continue can be pressed only when a room is saved; ContuneGame checks again in case the save
  // has gone since.
  if (PrimeGame) PrimeGame->SetInteractable(HasGame());
  UpdateAutorsList();
}

// A missing key reads as kNoGame, so an absent save and a stored 999 both count as no game.
bool Menu::HasGame() const { return GetWorld()->Prefs().GetInt(kSaveRoomKey, kNoGame) != kNoGame; }

// ---- the last computer ----

void Menu::SpawnLastPC() {
  PreferenceStore& prefs = GetWorld()->Prefs();
  if (!prefs.HasKey(kLastTurnedKey) || !casePosition || !InventoryScript) return;
  const int t = prefs.GetInt(kLastTurnedKey);
  Log::Info("TrySawn: " + std::to_string(t));
  const std::string key = MakeKey("CaseInstallOnTable: ", t);
  // One child is the fixed one. Any other count means a computer already stands here or the place
  // is not set up, and nothing is spawned.
  if (!prefs.HasKey(key) || casePosition->ChildCount() != 1) return;
  const ItemObject* item = InventoryScript->GetItemClass(prefs.GetString(key));
  const GameObject* caseTemplate = item ? InventoryScript->GetTemplate(*item) : nullptr;
  // The template is checked for a CaseBase before it is instantiated, so an unsuitable item never
  // leaves an object behind in the scene. An unknown item, a missing template and a template
  // without a case all end in the same warning.
  CaseBase* shown = caseTemplate && caseTemplate->GetComponent<CaseBase>()
                        ? GetWorld()->Instantiate(*caseTemplate, casePosition.Get())->GetComponent<CaseBase>()
                        : nullptr;
  if (!shown) {
    Log::Warning(MakeKey("KeyNotFound: ", prefs.GetString(key), " ID: ", t));
    return;
  }
  // The index is set before the case starts, so it restores its parts from table t.
  shown->TableID = t;
  shown->InventoryScript = InventoryScript.Get();
  StartSequence(SwitchOnAfterRestore(shown), "SwitchOn");
}

// Waits for the next frame and then for its end, which gives the new case time to start and
// restore its parts before CanOnCase judges them. The parameter is a Ref, looked up again after
// the waits, because the case may be destroyed meanwhile.
Sequence Menu::SwitchOnAfterRestore(Ref<CaseBase> computer) {
  co_await NextFrame();
  co_await EndOfFrame();
  if (CaseBase* shown = computer.Get(); shown && shown->CanOnCase()) shown->SetCaseActivity(true);
}

// ---- game ----

void Menu::ClickToStartNewGame() {
  // Nothing is deleted on this path. Agreeing to the question only opens the room list, and the
  // old game survives until SelectRoom is called with a valid room.
  if (HasGame()) SetResetQuestion(true);
  else SetSelectRoomWindow(true);
}

void Menu::SetResetQuestion(bool value) {
  if (ResetGameQuestion) ResetGameQuestion->SetActive(value);
}

void Menu::ContuneResetGame() {
  SetResetQuestion(false);
  SetSelectRoomWindow(true);
}

void Menu::SetSelectRoomWindow(bool value) {
  if (SelectRoomCanvas) SelectRoomCanvas->SetActive(value);
  if (MenuCanvas) MenuCanvas->SetActive(!value);
  // Rewinding on close makes the list start from position 0 the next time it opens.
  if (!value && SelectRoomScroller) SelectRoomScroller->SetHorizontalNormalizedPosition(0);
}

void Menu::SelectRoom(int RoomId) {
  // Checked before ResetGame, so a wrong index from a button cannot cost the player the saved
  // game.
  if (SceneName(RoomId).empty() || RoomId < kFirstRoomScene) {
    Log::Error("SelectRoom: no room has the scene index " + std::to_string(RoomId));
    return;
  }
  ResetGame();
  SetSelectRoomWindow(false);
  ShowLoader(RoomId, LoadNextScene);
  // Has to follow ResetGame, whose DeleteAll would erase the room again and leave nothing to
  // continue.
  GetWorld()->Prefs().SetInt(kSaveRoomKey, RoomId);
}

void Menu::ContuneGame() {
  if (!HasGame()) {
    if (PrimeGame) PrimeGame->SetInteractable(false);
    return;
  }
  if (MenuCanvas) MenuCanvas->SetActive(false);
  // Passes true whatever LoadNextScene says; that flag affects new games only.
  ShowLoader(GetWorld()->Prefs().GetInt(kSaveRoomKey, kMenuScene), true);
}

void Menu::ShowLoader(int scene, bool switchToIt) {
  LoadScreen* loader = LoaderCanvas ? LoaderCanvas->GetComponentInChildren<LoadScreen>(true) : nullptr;
  if (!loader) return;
  // The target and the flag are set before the canvas and the loader are switched on, so code that
  // runs on activation already finds them.
  loader->NextScneneID = scene;
  loader->NeedLoadScene = switchToIt;
  if (MenuCanvas) MenuCanvas->SetActive(false);
  LoaderCanvas->SetActive(true);
  loader->Owner()->SetActive(true);
}

// Works in three steps: collect the values worth keeping, delete everything, write them back.
// Collecting must finish first, since after DeleteAll each read would give just the fallback.
void Menu::ResetGame() {
  PreferenceStore& prefs = GetWorld()->Prefs();
  const GameSettings* rows = GameSettingsScript.Get();
  const int reports = prefs.GetInt(kReportsKey, kDefaultReports);
  std::vector<std::function<void()>> keep;
  for (std::string_view key : settings::AllKeys()) {
    switch (settings::KindOf(key)) {
      case settings::Kind::Float: {
        // Without the settings rows the fallbacks are 0 and false, so any other stored value
        // counts as changed and is kept.
        const float fallback = rows ? rows->GetDefaultSliderValue(key) : 0;
        const float value = prefs.GetFloat(key, fallback);
        // With a default of 1, a stored 0.5 is written back, while a stored 1 is dropped and reads
        // as the default from then on. The lambda holds key as a view, so the names behind AllKeys
        // must outlive this loop.
        if (value != fallback) keep.push_back([&prefs, key, value] { prefs.SetFloat(key, value); });
        break;
      }
      case settings::Kind::Bool: {
        const bool fallback = rows && rows->GetDefaultBoolValue(key);
        const bool value = GetBool(prefs, key, fallback);
        if (value != fallback) keep.push_back([&prefs, key, value] { SetBool(prefs, key, value); });
        break;
      }
      case settings::Kind::Int: {
        const int fallback = rows ? rows->GetDefaultListValue(key) : 0;
        const int value = prefs.GetInt(key, fallback);
        if (value != fallback) keep.push_back([&prefs, key, value] { prefs.SetInt(key, value); });
        break;
      }
    }
  }
  prefs.DeleteAll();
  prefs.SetInt(kReportsKey, reports);
  for (const auto& write : keep) write();
}

// ---- screens ----

void Menu::SetSettings(bool value) {
  if (SettingsCanvas) {
    SettingsCanvas->SetActive(value);
    // The first child has its own active flag, so one that was hidden separately would stay hidden
    // when the canvas returns.
    if (GameObject* first = SettingsCanvas->Child(0)) first->SetActive(value);
  }
  if (MenuCanvas) MenuCanvas->SetActive(!value);
}

// A downloaded picture is drawn over the default one.
void Menu::ShowPicture(GameObject& picture, const People& person) {
  if (Image* image = picture.GetComponent<Image>()) image->SetSprite(person.DefaultUserIcon);
  if (!person.customUserIcon) return;
  RawImage* custom = picture.GetComponent<RawImage>();
  if (!custom) custom = picture.AddComponent<RawImage>();
  custom->texture = person.customUserIcon;
}

void Menu::UpdateAutorsList() {
  if (!PeopleList) return;
  // Children are removed at once, so walking from the end keeps the remaining indices valid. Three
  // children are visited as 2, 1, 0, and the test before the decrement stops the unsigned counter
  // at zero.
  for (std::size_t i = PeopleList->ChildCount(); i-- > 0;) GetWorld()->DestroyImmediate(PeopleList->Child(i));
  for (std::size_t k = 0; k < Peoples.size(); ++k) {
    // Entries alternate sides: the first person uses the right template, the second the left, the
    // third the right again.
    const GameObject* entryTemplate = (k % 2 == 1 ? LeftPeopleTemplate : RightPeopleTemplate).Get();
    if (!entryTemplate) continue;
    GameObject* entry = GetWorld()->Instantiate(*entryTemplate, PeopleList.Get());
    entry->SetActive(true);
    const People& person = Peoples[k];
    // Both templates must share one layout: child 0 is a frame whose own first child is the
    // picture, child 1 the name, child 2 the role. A missing part is skipped.
    GameObject* frame = entry->Child(0);
    if (GameObject* picture = frame ? frame->Child(0) : nullptr) ShowPicture(*picture, person);
    // A name without a translation shows as its key, prefix included, because GetTranslate hands
    // the key back.
    std::string name = LocalizationManager::GetTranslate("Autors_" + person.Name);
    if (!person.NickName.empty()) name += " (" + person.NickName + ")";
    if (GameObject* label = entry->Child(1))
      if (Text* text = label->GetComponent<Text>()) text->SetText(name);
    // The enum value indexes the name array, so their order must match: Tester is 2 and gives the
    // key "AutorsRule_Tester".
    if (GameObject* label = entry->Child(2))
      if (Text* text = label->GetComponent<Text>())
        text->SetText(LocalizationManager::GetTranslate(
            "AutorsRule_" + std::string(EnumNames(DevelpoerRule{})[static_cast<int>(person.Rule)])));
  }
}

void Menu::SetCredits(bool value) {
  if (value) UpdateAutorsList();
  ShowInsteadOfMenu(CreditsCanvas.Get(), value);
}

// A panel that takes the menu's place while it is open.
void Menu::ShowInsteadOfMenu(GameObject* panel, bool value) {
  if (panel) panel->SetActive(value);
  if (MenuCanvas) MenuCanvas->SetActive(!value);
}

void Menu::SetReport(bool value) { ShowInsteadOfMenu(ReportCanvas.Get(), value); }

void Menu::OpenMedia(std::string MediaName) {
  const std::string* url = nullptr;
  // Names must match exactly, case included; an unknown one does nothing and is not logged, unlike
  // a link that fails the check.
  if (MediaName == "Discord") url = &DiscordURL;
  else if (MediaName == "TikTok") url = &TikTokURL;
  else if (MediaName == "YouTube") url = &YouTubeURL;
  else if (MediaName == "VK") url = &VkURL;
  else if (MediaName == "GP") url = &StorePageURL;
  if (!url) return;
  if (!IsOpenableLink(*url)) {
    Log::Warning("OpenMedia " + MediaName + ": not an https link; nothing opened");
    return;
  }
  GetWorld()->GetService<SystemServices>().OpenURL(*url);
}

void Menu::CopyMail() { GetWorld()->GetService<SystemServices>().SetClipboardText(SupportMail); }

void Menu::CheckForUpdate() {
  // With build 20, the notice needs 21 or more. ActualBundleID starts equal to this build's
  // number, so no notice appears until a higher one is set.
  if (ActualBundleID < BundleIDNumber + 1) return;
  if (ThisVerstionNumber) {
    // Localize builds the label from the postfix, so the postfix is set first.
    ThisVerstionNumber->Postfix = ApplicationVersion;
    ThisVerstionNumber->Localize();
  }
  if (NewVerstionNumber) {
    NewVerstionNumber->Postfix = ActualVersion;
    NewVerstionNumber->Localize();
  }
  if (NewVersion) NewVersion->SetActive(true);
}

void Menu::HideUpdateNotice() {
  if (NewVersion) NewVersion->SetActive(false);
}

void Menu::CloseApp() { GetWorld()->GetService<SystemServices>().Quit(); }

}  // namespace kb
