/*
 * Builds a simulated desktop from the programms list and runs its windows and task bar. OnStart
 * makes the icons; a press leads to OpenProgram, which adds the task entry, makes the window and
 * lets HandOver pass it what it needs. Two kinds of number run through the code: an index counts
 * in programms, while a position, kept in HierarchyIndex, counts the children of TasksTransform,
 * where programs start at 1. The order of the task entries, HierarchyIndex and each window's
 * TaskIndex must agree, so CloseProgram renumbers them together.
 */
#include "computer/LaptopDesktop.h"

#include "computer/Chrome.h"
#include "computer/CultureDate.h"
#include "computer/Customizer.h"
#include "computer/DragWindow.h"
#include "computer/Moviebench.h"
#include "computer/OsKeys.h"
#include "computer/PictureStore.h"
#include "engine/device/LocalClock.h"
#include "engine/log/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "shell/LocalizedText.h"

namespace kb {

KB_REGISTER_COMPONENT(LaptopDesktop);

namespace {

void SetLabel(GameObject* object, const std::string& text) {
  if (auto* label = object ? object->GetComponentInChildren<Text>(true) : nullptr) label->SetText(text);
}

// A tag's label speaks the player's language when it can: the program's name is then a key.
void NameTag(GameObject* object, const std::string& name) {
  if (auto* localized = object ? object->GetComponent<LocalizedText>() : nullptr) localized->Localize("OS_Program_" + name);
  else SetLabel(object, name);
}

void SetPicture(GameObject* object, const std::string& sprite) {
  if (auto* image = object ? object->GetComponent<Image>() : nullptr; image && !sprite.empty()) image->SetSprite(sprite);
}

void OnPress(GameObject* object, std::function<void()> action) {
  if (auto* button = object ? object->GetComponent<Button>() : nullptr) button->onClick.Add(std::move(action));
}

// Null while the program is closed or its window lacks a third child; callers use this to pass
// over programs that are not open.
DragWindow* WindowOf(const Programm& program) {
  GameObject* frame = program.ProgramObject ? program.ProgramObject->Child(2) : nullptr;
  return frame ? frame->GetComponent<DragWindow>() : nullptr;
}

}  // namespace

void LaptopDesktop::Fields(FieldVisitor& v) {
  v.Field("Wallpaper", Wallpaper);
  v.Field("Lockscreen", Lockscreen);
  v.Field("TimeText", TimeText);
  v.Field("DateText", DateText);
  v.Field("TagsTransform", TagsTransform);
  v.Field("TagTemplate", TagTemplate);
  v.Field("TasksTransform", TasksTransform);
  v.Field("TaskTemplate", TaskTemplate);
  v.Field("ProgramTransform", ProgramTransform);
  v.Field("programms", programms);
  v.Field("isLaptop", isLaptop);
  v.Method("OpenProgram", this, &LaptopDesktop::OpenProgram);
  v.Method("CloseProgram", this, &LaptopDesktop::CloseProgram);
  v.Method("SelectProgram", this, &LaptopDesktop::SelectProgram);
  v.Method("SelectTask", this, &LaptopDesktop::SelectTask);
}

int LaptopDesktop::SaveId() const { return isLaptop ? kLaptopSaveId : ScreenSaveId(*Owner()); }

// The pointer leads into programms, so it holds only while that vector is not resized. The button
// callbacks keep the index instead and look the entry up on each press.
Programm* LaptopDesktop::ProgramAt(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= programms.size()) {
    Log::Warning("Desktop: there is no program " + std::to_string(index));
    return nullptr;
  }
  return &programms[static_cast<std::size_t>(index)];
}

void LaptopDesktop::OnStart() {
  for (std::size_t i = 0; i < programms.size() && TagTemplate && TagsTransform; ++i) {
    const Programm& program = programms[i];
    GameObject* tag = GetWorld()->Instantiate(*TagTemplate, TagsTransform.Get());
    tag->name = program.Name;
    SetPicture(tag->Child(0), program.Icon);
    // The size is one side of a square: 48 gives a 48 by 48 icon.
    if (program.CustomTagSize != -1)
      if (auto* rect = tag->Child(0) ? tag->Child(0)->GetComponent<RectTransform>() : nullptr) {
        const auto side = static_cast<float>(program.CustomTagSize);
        rect->SetSizeDelta({side, side});
      }
    NameTag(tag->Child(2), program.Name);
    const int index = static_cast<int>(i);
    // An open program is recognised by the name of its task entry. Names must therefore differ:
    // with two entries of one Name, opening either keeps the other's icon from opening its
    // program.
    OnPress(tag, [this, index] {
      if (!CheckToOpen(programms[static_cast<std::size_t>(index)].Name)) OpenProgram(index);
    });
  }
  ShowStoredPicture(*GetWorld(), Wallpaper.Get(), OsKey(kOsWallpaper, SaveId()));
}

void LaptopDesktop::OnUpdate() {
  const std::tm now = LocalClock::Now();
  if (TimeText) TimeText->SetText(ShortTimeText(now));
  if (DateText) DateText->SetText(NumericDateText(now));
}

bool LaptopDesktop::CheckToOpen(const std::string& name) const {
  if (!TasksTransform) return false;
  for (std::size_t i = 1; i < TasksTransform->ChildCount(); ++i)
    if (TasksTransform->Child(i)->name == name) return true;
  return false;
}

void LaptopDesktop::AddToTaskBar(int index) {
  Programm* program = ProgramAt(index);
  if (!program || !TaskTemplate || !TasksTransform) return;
  GameObject* task = GetWorld()->Instantiate(*TaskTemplate, TasksTransform.Get());
  task->name = program->Name;
  SetPicture(task->Child(1), program->Icon);
  program->TaskObject = task;
  // The new entry is the last child, so its position is the count less one: with the fixed child
  // and two open programs, a third entry makes four children and gets position 3.
  program->HierarchyIndex = static_cast<int>(TasksTransform->ChildCount()) - 1;
  OnPress(task, [this, index] {
    SelectProgram(index);
    if (GameObject* window = programms[static_cast<std::size_t>(index)].ProgramObject.Get())
      window->SetLocalPosition({});
  });
  SelectTask(program->HierarchyIndex);
}

void LaptopDesktop::OpenProgram(int index) {
  Programm* program = ProgramAt(index);
  if (!program || program->ProgramObject || !program->ProgramTemplate || !ProgramTransform) return;
  // The task entry comes first, since it sets the HierarchyIndex that the window receives as its
  // TaskIndex below.
  AddToTaskBar(index);
  program->ProgramObject = GetWorld()->Instantiate(*program->ProgramTemplate, ProgramTransform.Get());
  if (DragWindow* window = WindowOf(*program)) {
    GameObject* parent = Owner()->Parent();
    window->canvas = parent ? parent->GetComponentInParent<Canvas>() : nullptr;
    window->TasksTransform = TasksTransform;
    window->TaskIndex = program->HierarchyIndex;
    if (Button* close = window->CloseButton.Get()) close->onClick.Add([this, index] { CloseProgram(index); });
  }
  HandOver(*program);
}

// Needs ProgramObject to be set. A program is recognised by the component found in its window, not
// by its name; a window with none of the three is left as it is.
void LaptopDesktop::HandOver(Programm& program) {
  if (auto* browser = program.ProgramObject->GetComponentInChildren<Chrome>(true)) {
    browser->LaptopDesktop = this;
    browser->InventoryScript = Inventory::instance;
  }
  if (auto* customizer = program.ProgramObject->GetComponentInChildren<Customizer>(true)) {
    customizer->saveID = SaveId();
    customizer->SystemWallpaper = Wallpaper;
    customizer->SystemLockscreen = Lockscreen;
  }
  if (auto* bench = program.ProgramObject->GetComponentInChildren<Moviebench>(true))
    bench->TableScript = isLaptop ? nullptr : ScreenTable(*Owner());
}

// Takes a position among the task bar's children, not a program index. The marks go off at once
// and the chosen one comes on at the end of the frame; a position outside the entries, such as 0,
// just clears them.
void LaptopDesktop::SelectTask(int position) {
  Log::Info("SelectTask: " + std::to_string(position));
  if (!TasksTransform) return;
  for (std::size_t i = 1; i < TasksTransform->ChildCount(); ++i)
    if (GameObject* mark = TasksTransform->Child(i)->Child(0)) mark->SetActive(false);
  StartSequence(MarkTaskAtEndOfFrame(position), "SelectTask");
}

// The range is tested after the wait, because an entry may have been closed in the meantime.
Sequence LaptopDesktop::MarkTaskAtEndOfFrame(int position) {
  co_await EndOfFrame();
  if (!TasksTransform || position < 1 || static_cast<std::size_t>(position) >= TasksTransform->ChildCount()) co_return;
  if (GameObject* mark = TasksTransform->Child(static_cast<std::size_t>(position))->Child(0)) mark->SetActive(true);
}

void LaptopDesktop::SelectProgram(int index) {
  Programm* program = ProgramAt(index);
  if (!program) return;
  SelectTask(program->HierarchyIndex);
  for (const Programm& other : programms)
    if (&other != program)
      if (DragWindow* window = WindowOf(other)) window->onWait();
  if (DragWindow* window = WindowOf(*program)) window->OnTop();
}

void LaptopDesktop::CloseProgram(int index) {
  Log::Info("CloseProgram: " + std::to_string(index));
  Programm* program = ProgramAt(index);
  if (!program || !program->TaskObject) return;
  const int position = program->HierarchyIndex;
  if (GameObject* window = program->ProgramObject.Get()) GetWorld()->Destroy(window);
  // The entry must leave the task bar at once: AddToTaskBar takes new positions from ChildCount,
  // and a leftover child would make them one too high.
  if (GameObject* task = program->TaskObject.Get()) GetWorld()->DestroyImmediate(task);
  // Entries behind the closed one move up a place. With programs at 1, 2 and 3, closing the one at
  // 1 turns 2 into 1 and 3 into 2, and their windows are told.
  for (Programm& other : programms)
    if (other.TaskObject && other.HierarchyIndex > position) {
      --other.HierarchyIndex;
      if (DragWindow* window = WindowOf(other)) window->TaskIndex = other.HierarchyIndex;
    }
  // An empty ProgramObject is what lets OpenProgram open this program again.
  program->ProgramObject = nullptr;
  program->TaskObject = nullptr;
  program->HierarchyIndex = 0;
}

}  // namespace kb
