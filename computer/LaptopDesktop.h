#pragma once
// The simulated desktop: program icons, a task bar with a clock, and program windows that
// open, come to the front and close. The same desktop serves the laptop and every table
// monitor; its save ID (OsKeys.h) decides whose wallpaper it shows.
//
// An icon is made from TagTemplate (child 0 its image, child 2 its name); a task entry from
// TaskTemplate (child 0 its selection mark, child 1 its image), after the task bar's fixed
// first child. A program's window template has its DragWindow on its third child.

#include <string>
#include <vector>

#include "engine/render/RawImage.h"
#include "engine/scene/GameObject.h"
#include "engine/sequence/Sequence.h"
#include "engine/ui/Text.h"

namespace kb {

struct Programm {
  std::string Name = "Programm";
  std::string Icon;  // picture name
  int CustomTagSize = -1;  // -1: the template's icon size
  Ref<GameObject> ProgramTemplate;
  // Run time.
  Ref<GameObject> ProgramObject;
  Ref<GameObject> TaskObject;
  int HierarchyIndex = 0;

  void Fields(FieldVisitor& v) {
    v.Field("Name", Name);
    v.Field("Icon", Icon);
    v.Field("CustomTagSize", CustomTagSize);
    v.Field("ProgramTemplate", ProgramTemplate);
  }
};

class LaptopDesktop final : public Component {
  KB_COMPONENT(LaptopDesktop)
 public:
  Ref<RawImage> Wallpaper;
  Ref<RawImage> Lockscreen;
  Ref<Text> TimeText;
  Ref<Text> DateText;
  Ref<GameObject> TagsTransform;
  Ref<GameObject> TagTemplate;
  Ref<GameObject> TasksTransform;
  Ref<GameObject> TaskTemplate;
  Ref<GameObject> ProgramTransform;
  std::vector<Programm> programms;
  bool isLaptop = false;

  int SaveId() const;
  void OpenProgram(int index);
  void CloseProgram(int index);
  void SelectProgram(int index);
  void SelectTask(int position);
  void AddToTaskBar(int index);
  bool CheckToOpen(const std::string& name) const;

  void Fields(FieldVisitor& v) override;

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  Sequence MarkTaskAtEndOfFrame(int position);
  void HandOver(Programm& program);
  Programm* ProgramAt(int index);
};

}  // namespace kb
