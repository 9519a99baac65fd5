/*
 * Turns a catalogue file into a shared read-only object, or null when anything in it is wrong.
 * Field errors and key errors gather in one list, so a single load reports them all.
 */
#include "core/ContentData.h"

#include <set>

#include "core/NoReferences.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/fields/JsonFields.h"
#include "engine/log/Log.h"

namespace kb {

std::shared_ptr<const ContentData> ContentData::Load(const AssetLibrary& assets,
                                                     std::string_view file) {
  std::optional<nlohmann::json> document = assets.ReadJson(file);
  if (!document) return nullptr;
  auto content = std::make_shared<ContentData>();
  std::vector<std::string> errors;
  NoReferences codec("the catalogue");
  JsonFieldReader reader(*document, codec, std::string(file), errors);
  content->Fields(reader);
  reader.CheckUnknown();

  std::set<std::string, std::less<>> keys;
  content->ForEachItem([&](const ItemObject& item) {
    // Stock is saved under SaveKey + "ItemCount", so items with an empty or repeated key would
    // share one count.
    if (item.SaveKey.empty()) errors.push_back(std::string(file) + ": an item has no SaveKey");
    else if (!keys.insert(item.SaveKey).second)
      errors.push_back(std::string(file) + ": the SaveKey " + item.SaveKey + " is used twice");
  });
  for (const std::string& error : errors) Log::Error("Catalogue " + error);
  if (!errors.empty()) return nullptr;
  return content;
}

}  // namespace kb
