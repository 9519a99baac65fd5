#pragma once
// The browser: fixed pages designed into its window, each opened as a tab. A tab's entry in
// the tab strip (made from TabTemplate) has its selection indicator (child 0), favicon (1),
// a title holder whose first child is the title (2) and its close button (3); its address
// (made from URLTemplate) is a label in the address bar. Tab 0's title and address are text
// keys; the other tabs' addresses are literal. Closing the last open tab closes the browser.

#include <string>
#include <vector>

#include "core/Inventory.h"
#include "engine/math/Color.h"
#include "engine/render/RawImage.h"
#include "engine/scene/GameObject.h"

namespace kb {

class LaptopDesktop;

struct Tab {
  std::string Name;     // text key of the title; also the name of its strip entry
  std::string Favicon;  // picture name
  std::string URL;      // tab 0: a text key; others: the address itself
  Color URLCollor{0.1f, 0.12f, 0.16f, 1};
  Ref<GameObject> PageObject;
  // Run time: set while the tab is open.
  Ref<GameObject> TabObject;
  Ref<GameObject> URLObject;
  Ref<GameObject> TabSelectIndicator;

  bool IsOpen() const { return static_cast<bool>(TabObject); }

  void Fields(FieldVisitor& v) {
    v.Field("Name", Name);
    v.Field("Favicon", Favicon);
    v.Field("URL", URL);
    v.Field("URLCollor", URLCollor);
    v.Field("PageObject", PageObject);
  }
};

class Chrome final : public Component {
  KB_COMPONENT(Chrome)
 public:
  Ref<RawImage> UserIcon;  // shows the computer's user picture
  Ref<GameObject> TabsList;
  Ref<GameObject> URLList;
  Ref<GameObject> TabTemplate;
  Ref<GameObject> URLTemplate;
  std::vector<Tab> TabsArray;
  // Given by the desktop when the program opens.
  Ref<kb::LaptopDesktop> LaptopDesktop;
  Ref<Inventory> InventoryScript;

  // Page links call this: selects the tab, opening it first when it is closed.
  void OpenPage(int tabIndex);
  void SelectTab(int tabIndex);
  void CloseTab(int tabIndex);
  // Hides every page and every open tab's indicator and address.
  void UnSelectAll();

  void Fields(FieldVisitor& v) override;

 protected:
  void OnStart() override;

 private:
  Tab* TabAt(int tabIndex);
  void CreateTab(int tabIndex);
  int OpenTabs() const;
  void CloseBrowser();
};

}  // namespace kb
