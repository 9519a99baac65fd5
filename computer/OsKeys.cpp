/*
 * Climbs from an object, itself included, through its parents to the nearest Monitor for its table
 * index or table, and falls back to the laptop's ID or null if none is found.
 */
#include "computer/OsKeys.h"

#include "computer/Monitor.h"
#include "engine/scene/GameObject.h"
#include "workshop/TableBase.h"

namespace kb {

int ScreenSaveId(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->Parent())
    if (const auto* monitor = o->GetComponent<Monitor>()) return monitor->TableIndex();
  return kLaptopSaveId;
}

TableBase* ScreenTable(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->Parent())
    if (const auto* monitor = o->GetComponent<Monitor>()) return monitor->TableScript.Get();
  return nullptr;
}

}  // namespace kb
