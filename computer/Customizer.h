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
  // The picker: its panel, the list its pictures go into, and the template of one entry
  // (a button with a RawImage; named after the picture's file).
  Ref<GameObject> Gallery;
  Ref<GameObject> GalleryContent;
  Ref<GameObject> GalleryItemTemplate;
  Ref<GameObject> GalleryEmpty;  // shown when the folder has no pictures

  void OpenPage(int index);
  void ChangeUserIcon() { OpenGallery(Target::UserIcon); }
  void ChangeWallpaper() { OpenGallery(Target::Wallpaper); }
  void ChangeLockscreen() { OpenGallery(Target::Lockscreen); }
  void SetUserName(std::string name);
  // A picture of the gallery was tapped.
  void PickPicture(std::string fileName);
  void CloseGallery();

  void Fields(FieldVisitor& v) override;

 protected:
  void OnStart() override;

 private:
  enum class Target { None, UserIcon, Wallpaper, Lockscreen };
  void OpenGallery(Target target);
  void ClearGallery();

  Target target_ = Target::None;
};

}  // namespace kb
