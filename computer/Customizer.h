#pragma once
// The customiser program: the computer's user name, user picture, wallpaper and lock-screen
// picture, kept under the screen's OS keys. A picture is chosen from the gallery of the
// game's picture folder (PictureStore): the picker lists its pictures, a tap on one copies it
// in, stores its new name and shows it here and on the desktop; closing the picker changes
// nothing.

#include <string>
#include <vector>

#include "engine/render/RawImage.h"
#include "engine/scene/GameObject.h"
#include "computer/GalleryPicker.h"
#include "engine/ui/InputField.h"

namespace kb {

struct CustomizerPage {
  Ref<GameObject> Page;
  Ref<GameObject> MenuButton;  // its first child marks the open page

  void Fields(FieldVisitor& v) {
    v.Field("Page", Page);
    v.Field("MenuButton", MenuButton);
  }
};

class Customizer final : public Component {
  KB_COMPONENT(Customizer)
 public:
  int saveID = 0;
  std::vector<CustomizerPage> Pages;
  Ref<RawImage> UserIcon;
  Ref<InputField> NameInputText;
  Ref<RawImage> Wallpaper;
  Ref<RawImage> Lockscreen;
  Ref<RawImage> SystemWallpaper;
  Ref<RawImage> SystemLockscreen;
  Ref<GalleryPicker> Picker;

  void OpenPage(int index);
  void ChangeUserIcon() { OpenGallery(Target::UserIcon); }
  void ChangeWallpaper() { OpenGallery(Target::Wallpaper); }
  void ChangeLockscreen() { OpenGallery(Target::Lockscreen); }
  void SetUserName(std::string name);
  // A picture of the gallery was tapped; true when it was taken.
  bool PickPicture(const std::string& fileName);

  void Fields(FieldVisitor& v) override;

 protected:
  void OnStart() override;

 private:
  enum class Target { None, UserIcon, Wallpaper, Lockscreen };
  void OpenGallery(Target target);

  Target target_ = Target::None;
};

}  // namespace kb
