#pragma once
// The workbench as the case tests see it: two stand-in tables that only track requirements
// and record every remove-mode switch, a table manager, the outline manager, screen pages and
// the inventory over the test catalogue, and the helpers that put a case on a table.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/Inventory.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/log/Log.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"
#include "hardware/Case.h"
#include "hardware/Slot.h"
#include "player/AroundTheWorld.h"
#include "player/OutlineActivity.h"
#include "shell/UI.h"
#include "workshop/TableBase.h"
#include "workshop/TableLinks.h"

namespace kb::test {

class CaseTestTable final : public TableBase {
  KB_COMPONENT(CaseTestTable)
 public:
  std::vector<bool> modes;  // every SetDisconectMode call

  void OFFComputer() override {}
  void SetStickersSurfaceActivity(bool, const std::string&, const GameObject*) override {}
  void ContunePutNewCase(const GameObject*, const std::string&) override {}
  void SwithOutlineActivity(bool) override {}
  void SetDisconectMode(bool value) override {
    modes.push_back(value);
    TableBase::SetDisconectMode(value);
  }
};

class CaseTestTableManager final : public TableManagerBase {
  KB_COMPONENT(CaseTestTableManager)
};

class CaseTestRoom : public ::testing::Test {
 protected:
  static constexpr int kTables = 2;

  CaseTestRoom() : assets(KB_TEST_DATA_DIR "/hardware/case") {
    Log::Clear();
    world.SetAssets(&assets);
    world.SetPrefs(&prefs);
    auto systems = std::make_unique<GameObject>("Systems");
    systems->AddComponent<OutlineActivity>();
    systems->AddComponent<UI>();
    manager = systems->AddComponent<CaseTestTableManager>();
    inventory = systems->AddComponent<Inventory>();
    world.Adopt(std::move(systems));
    for (int t = 0; t < kTables; ++t) {
      GameObject* object = world.CreateObject("Table " + std::to_string(t));
      tables.push_back(object->AddComponent<CaseTestTable>());
      manager->Tables.emplace_back(tables.back());
      GameObject* orbit = world.CreateObject("Orbit", object);
      orbit->AddComponent<VirtualCamera>()->SetEnabled(false);
      orbit->AddComponent<AroundTheWorld>()->SetEnabled(false);
      tables.back()->OrbitCamera = orbit;
    }
  }

  // A new case on a table, as the table makes it; started (and so restored) unless asked.
  Case* PutCase(int table, bool start = true) {
    GameObject* object = world.Instantiate(*assets.Template("TestCase"), tables[table]->Owner());
    Case* made = object->GetComponent<Case>();
    made->TableScript = tables[table];
    made->InventoryScript = inventory;
    tables[table]->CaseScript = made;
    if (start) Frames(1);
    return made;
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Frame(Time::kFixedStep);
  }

  const GameObject* Template(const std::string& name) { return assets.Template(name); }
  int Stock(const std::string& key) { return prefs.GetInt(key + "ItemCount", 0); }
  void SetStock(const std::string& key, int count) { prefs.SetInt(key + "ItemCount", count); }

  static bool Holds(const Ref<Slot>& slot) { return slot->IsOccupied(); }
  static bool InstallLit(const Ref<Slot>& slot) { return slot->InstallOutline->ActiveSelf(); }
  static bool RemoveLit(const Ref<Slot>& slot) { return slot->RemoveOutline->ActiveSelf(); }
  static bool Lists(const std::vector<Ref<Slot>>& list, const Ref<Slot>& slot) {
    return std::find(list.begin(), list.end(), slot) != list.end();
  }
  // The slot's objects besides its two highlights.
  static std::size_t PartsIn(const Ref<Slot>& slot) { return slot->Owner()->ChildCount() - 2; }

  AssetLibrary assets;
  MemoryPreferenceStore prefs;
  World world;
  CaseTestTableManager* manager = nullptr;
  Inventory* inventory = nullptr;
  std::vector<CaseTestTable*> tables;
};

}  // namespace kb::test
