/*
 * Lets the user change a computer's name and pictures, keeping each under a preference key built
 * from saveID. OnStart fills the previews and the name field from those keys. A picture change
 * runs in two steps: OpenGallery notes in target_ what is being changed and opens the picker,
 * whose callback PickPicture imports the file, saves its stored name and refreshes what is on
 * screen. saveID must therefore be set before OnStart runs.
 */
#include "computer/Customizer.h"

#include "computer/OsKeys.h"
#include "computer/PictureStore.h"
#include "computer/UserName.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"

namespace kb {

KB_REGISTER_COMPONENT(Customizer);

void Customizer::Fields(FieldVisitor& v) {
  v.Field("saveID", saveID);
  v.Field("Pages", Pages);
  v.Field("UserIcon", UserIcon);
  v.Field("NameInputText", NameInputText);
  v.Field("Wallpaper", Wallpaper);
  v.Field("Lockscreen", Lockscreen);
  v.Field("SystemWallpaper", SystemWallpaper);
  v.Field("SystemLockscreen", SystemLockscreen);
  v.Field("Picker", Picker);
  v.Method("OpenPage", this, &Customizer::OpenPage);
  v.Method("ChangeUserIcon", this, &Customizer::ChangeUserIcon);
  v.Method("ChangeWallpaper", this, &Customizer::ChangeWallpaper);
  v.Method("ChangeLockscreen", this, &Customizer::ChangeLockscreen);
  v.Method("SetUserName", this, &Customizer::SetUserName);
  v.Method("PickPicture", this, &Customizer::PickPicture);
}

void Customizer::OnStart() {
  OpenPage(0);
  World& world = *GetWorld();
  ShowStoredPicture(world, UserIcon.Get(), OsKey(kOsUserIcon, saveID));
  // Without a stored name the field is empty and its placeholder shows the default one.
  if (InputField* field = NameInputText.Get()) field->SetTextWithoutNotify(world.Prefs().GetString(OsKey(kOsUserName, saveID)));
  ShowStoredPicture(world, Wallpaper.Get(), OsKey(kOsWallpaper, saveID));
  ShowStoredPicture(world, Lockscreen.Get(), OsKey(kOsLockscreen, saveID));
}

void Customizer::OpenPage(int index) {
  // Every page and its button's mark (child 0) are switched off first, so an index outside Pages
  // leaves none shown.
  for (const CustomizerPage& page : Pages) {
    if (page.Page) page.Page->SetActive(false);
    if (GameObject* mark = page.MenuButton ? page.MenuButton->Child(0) : nullptr) mark->SetActive(false);
  }
  if (index < 0 || static_cast<std::size_t>(index) >= Pages.size()) return;
  const CustomizerPage& page = Pages[static_cast<std::size_t>(index)];
  if (page.Page) page.Page->SetActive(true);
  if (GameObject* mark = page.MenuButton ? page.MenuButton->Child(0) : nullptr) mark->SetActive(true);
}

void Customizer::SetUserName(std::string name) {
  // The cleaned name, not the typed one, is what gets saved and shown.
  const std::string clean = CleanUserName(name);
  Log::Info("New Name: " + clean);
  PreferenceStore& prefs = GetWorld()->Prefs();
  const std::string key = OsKey(kOsUserName, saveID);
  // Nothing left of it: the computer greets its user as it did before any name was given.
  if (clean.empty()) prefs.DeleteKey(key);
  else prefs.SetString(key, clean);
  // Shows the user what was really kept. The text is written only when it differs, and without
  // notifying, so that the correction does not come back as another edit.
  if (InputField* field = NameInputText.Get(); field && field->GetText() != clean) field->SetTextWithoutNotify(clean);
}

void Customizer::OpenGallery(Target target) {
  if (!Picker) return;
  // Set before the picker opens, because PickPicture refuses a file while no target is set.
  target_ = target;
  Picker->Open([this](const std::string& fileName) { return PickPicture(fileName); });
}

bool Customizer::PickPicture(const std::string& fileName) {
  const Target target = target_;
  // No picture change is under way, so there is no key to save the file under.
  if (target == Target::None) return false;
  const std::optional<std::string> stored = PictureStore(GetWorld()->DataDir()).Import(fileName);
  // A picture that could not be taken changes nothing, as a cancelled pick does.
  if (!stored) return false;
  // Gathers what differs between the three targets: the key prefix, the preview in this window and
  // the picture on the system's own screen. The user icon has no such second picture here, hence
  // its null.
  struct Place { std::string_view prefix; RawImage* preview; RawImage* system; };
  const Place place = target == Target::UserIcon    ? Place{kOsUserIcon, UserIcon.Get(), nullptr}
                      : target == Target::Wallpaper ? Place{kOsWallpaper, Wallpaper.Get(), SystemWallpaper.Get()}
                                                    : Place{kOsLockscreen, Lockscreen.Get(), SystemLockscreen.Get()};
  const std::string key = OsKey(place.prefix, saveID);
  // Saved before the pictures are refreshed, since both are looked up through this key.
  GetWorld()->Prefs().SetString(key, *stored);
  ShowStoredPicture(*GetWorld(), place.preview, key);
  ShowStoredPicture(*GetWorld(), place.system, key);
  // Cleared only after a success. A failed import returns earlier and keeps the target, so another
  // file can still be picked for it; after a success, a further call is refused until OpenGallery
  // sets a target again.
  target_ = Target::None;
  return true;
}

}  // namespace kb
