/*
 * Fills a lock screen with its stored name and pictures once at the start, refreshes the clock on
 * each update, and hands the continue button's press to the LockScreenTransition on the same
 * object.
 */
#include "computer/LockScren.h"

#include "computer/CultureDate.h"
#include "computer/LaptopDesktop.h"
#include "computer/LockScreenTransition.h"
#include "computer/OsKeys.h"
#include "computer/PictureStore.h"
#include "engine/device/LocalClock.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "shell/LocalizationManager.h"

namespace kb {

KB_REGISTER_COMPONENT(LockScren);

void LockScren::Fields(FieldVisitor& v) {
  v.Field("Desktop", Desktop);
  v.Field("Background", Background);
  v.Field("UserIcon", UserIcon);
  v.Field("userName", userName);
  v.Field("Clock", Clock);
  v.Field("Date", Date);
  v.Method("ContuneLoad", this, &LockScren::ContuneLoad);
}

// Asking the desktop first keeps both on one ID, so a laptop's lock screen reads its keys under
// the same ID as its desktop.
int LockScren::SaveId() const { return Desktop ? Desktop->SaveId() : ScreenSaveId(*Owner()); }

void LockScren::OnStart() {
  UpdateClock();
  transition_ = Owner()->GetComponent<LockScreenTransition>();
  World& world = *GetWorld();
  const int id = SaveId();
  if (const std::string key = OsKey(kOsUserName, id); userName && world.Prefs().HasKey(key))
    userName->SetText(world.Prefs().GetString(key));
  ShowStoredPicture(world, UserIcon.Get(), OsKey(kOsUserIcon, id));
  ShowStoredPicture(world, Background.Get(), OsKey(kOsLockscreen, id));
}

void LockScren::OnUpdate() { UpdateClock(); }

void LockScren::UpdateClock() {
  const std::tm now = LocalClock::Now();
  if (Clock) Clock->SetText(ShortTimeText(now));
  if (Date) Date->SetText(LongDateText(now, LocalizationManager::SelectedLanguage()));
}

// The transition is looked up in OnStart; a press before that, or on an object without the
// component, does nothing.
void LockScren::ContuneLoad() {
  if (LockScreenTransition* transition = transition_.Get()) transition->Play();
}

}  // namespace kb
