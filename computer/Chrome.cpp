/*
 * Runs the browser's tabs over the fixed list in TabsArray, whose indices identify a tab
 * everywhere. OpenPage is the way in: it selects an open tab, or has CreateTab build its strip
 * entry and address and then select it. A tab counts as open while its TabObject is set, so that
 * reference decides which path is taken. CloseTab moves the selection to another open tab before
 * destroying the objects, and hands over to the desktop when the last one is closed.
 */
#include "computer/Chrome.h"

#include "computer/ChromeShop.h"
#include "computer/ChromeText.h"
#include "computer/LaptopDesktop.h"
#include "computer/OsKeys.h"
#include "computer/PictureStore.h"
#include "engine/log/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace kb {

KB_REGISTER_COMPONENT(Chrome);

namespace {

void OnPress(GameObject* object, std::function<void()> action) {
  if (auto* button = object ? object->GetComponent<Button>() : nullptr) button->onClick.Add(std::move(action));
}

// Walks up the parents and counts the object itself as within, so a browser sitting directly on
// the window object is found too.
bool IsWithin(const GameObject* object, const GameObject* ancestor) {
  for (; object; object = object->Parent())
    if (object == ancestor) return true;
  return false;
}

}  // namespace

void Chrome::Fields(FieldVisitor& v) {
  v.Field("UserIcon", UserIcon);
  v.Field("TabsList", TabsList);
  v.Field("URLList", URLList);
  v.Field("TabTemplate", TabTemplate);
  v.Field("URLTemplate", URLTemplate);
  v.Field("TabsArray", TabsArray);
  v.Field("LaptopDesktop", LaptopDesktop);
  v.Field("InventoryScript", InventoryScript);
  v.Method("OpenPage", this, &Chrome::OpenPage);
  v.Method("SelectTab", this, &Chrome::SelectTab);
  v.Method("CloseTab", this, &Chrome::CloseTab);
  v.Method("UnSelectAll", this, &Chrome::UnSelectAll);
}

// The pointer leads into TabsArray itself, so it holds only as long as that vector is not resized.
Tab* Chrome::TabAt(int tabIndex) {
  if (tabIndex < 0 || static_cast<std::size_t>(tabIndex) >= TabsArray.size()) {
    Log::Warning("Browser: there is no tab " + std::to_string(tabIndex));
    return nullptr;
  }
  return &TabsArray[static_cast<std::size_t>(tabIndex)];
}

int Chrome::OpenTabs() const {
  int open = 0;
  for (const Tab& tab : TabsArray) open += tab.IsOpen() ? 1 : 0;
  return open;
}

void Chrome::OnStart() {
  if (LaptopDesktop) ShowStoredPicture(*GetWorld(), UserIcon.Get(), OsKey(kOsUserIcon, LaptopDesktop->SaveId()));
  // Pages may have been left visible in the designed window; all are hidden before the first tab
  // opens.
  UnSelectAll();
  OpenPage(0);
}

void Chrome::OpenPage(int tabIndex) {
  const Tab* tab = TabAt(tabIndex);
  if (!tab) return;
  if (tab->IsOpen()) SelectTab(tabIndex);
  else CreateTab(tabIndex);
}

void Chrome::CreateTab(int tabIndex) {
  Tab& tab = TabsArray[static_cast<std::size_t>(tabIndex)];
  // Checked before anything is made, so a missing template or list leaves the tab closed instead
  // of half built.
  if (!TabTemplate || !TabsList || !URLTemplate || !URLList) {
    Log::Warning("Browser: the tab strip or the address bar is missing");
    return;
  }
  GameObject* entry = GetWorld()->Instantiate(*TabTemplate, TabsList.Get());
  entry->name = tab.Name;
  tab.TabObject = entry;
  tab.TabSelectIndicator = entry->Child(0);
  if (auto* favicon = entry->Child(1) ? entry->Child(1)->GetComponent<Image>() : nullptr; favicon && !tab.Favicon.empty())
    favicon->SetSprite(tab.Favicon);
  if (GameObject* holder = entry->Child(2)) ShowTextKey(holder->Child(0), tab.Name);
  // The handlers capture the index, not the Tab. The entry is open by the time it can be pressed,
  // so OpenPage only selects it.
  OnPress(entry, [this, tabIndex] { OpenPage(tabIndex); });
  OnPress(entry->Child(3), [this, tabIndex] { CloseTab(tabIndex); });

  GameObject* address = GetWorld()->Instantiate(*URLTemplate, URLList.Get());
  address->name = tab.Name;
  tab.URLObject = address;
  if (tabIndex == 0) ShowTextKey(address, tab.URL);
  else ShowLiteralText(address, tab.URL);
  if (auto* label = address->GetComponentInChildren<Text>(true)) label->color = tab.URLCollor;

  // The shop controllers need the inventory before SelectTab shows their page, so this must stay
  // ahead of that call.
  if (tab.PageObject)
    for (ShopBase* shop : tab.PageObject->GetComponentsInChildren<ShopBase>(true)) shop->InventoryScript = InventoryScript;
  // Works only because TabObject was set above: SelectTab ignores a tab that is not open.
  SelectTab(tabIndex);
}

void Chrome::UnSelectAll() {
  for (Tab& tab : TabsArray) {
    if (tab.PageObject) tab.PageObject->SetActive(false);
    if (tab.TabSelectIndicator) tab.TabSelectIndicator->SetActive(false);
    if (tab.URLObject) tab.URLObject->SetActive(false);
  }
}

void Chrome::SelectTab(int tabIndex) {
  Tab* tab = TabAt(tabIndex);
  if (!tab || !tab->IsOpen()) return;
  // Hiding everything first keeps a single page, address and indicator visible, without
  // remembering which tab was selected before.
  UnSelectAll();
  if (tab->PageObject) tab->PageObject->SetActive(true);
  if (tab->URLObject) tab->URLObject->SetActive(true);
  if (tab->TabSelectIndicator) tab->TabSelectIndicator->SetActive(true);
}

void Chrome::CloseTab(int tabIndex) {
  Log::Info("CloseTab: " + std::to_string(tabIndex));
  Tab* tab = TabAt(tabIndex);
  if (!tab || !tab->IsOpen()) return;
  // The tab is known to be open here, so a count of 1 means it is the last one.
  if (OpenTabs() == 1) {
    CloseBrowser();
    return;
  }
  const int count = static_cast<int>(TabsArray.size());
  // Searches to the right and wraps around. With four tabs, of which 0, 2 and 3 are open, closing
  // 3 tries (3 + 1) % 4 = 0 and selects tab 0.
  for (int step = 1; step < count; ++step)
    if (const int next = (tabIndex + step) % count; TabsArray[static_cast<std::size_t>(next)].IsOpen()) {
      SelectTab(next);
      break;
    }
  GetWorld()->Destroy(tab->TabObject.Get());
  GetWorld()->Destroy(tab->URLObject.Get());
  // Clearing TabObject marks the tab closed, so the next OpenPage builds it anew. The indicator is
  // a child of the destroyed entry and its reference goes as well.
  tab->TabObject = nullptr;
  tab->URLObject = nullptr;
  tab->TabSelectIndicator = nullptr;
  if (tab->PageObject) tab->PageObject->SetActive(false);
}

// The desktop closes the program whose window holds this browser, with its task entry.
void Chrome::CloseBrowser() {
  // The position in programms is the number CloseProgram is given. Programs without a window are
  // passed over.
  if (LaptopDesktop)
    for (std::size_t i = 0; i < LaptopDesktop->programms.size(); ++i)
      if (const GameObject* window = LaptopDesktop->programms[i].ProgramObject.Get(); window && IsWithin(Owner(), window)) {
        LaptopDesktop->CloseProgram(static_cast<int>(i));
        return;
      }
  Log::Warning("Browser: no desktop holds this window");
}

}  // namespace kb
