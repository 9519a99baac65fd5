// The shipped localization file. The reader takes any order and any number of translations,
// so these tests hold the content to what the screens expect: every key in all five languages,
// in the managers' order, and a text for every key the catalogue's items are described with.

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <algorithm>
#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/ContentData.h"
#include "core/ItemTypes.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/log/Log.h"
#include "shell/LocalizationFile.h"
#include "shell/LocalizationManager.h"

namespace kb::test {
namespace {

// The build supplies the assets directory as a string literal. Both tests read this same file.
const std::string kFile = std::string(KB_ASSETS_DIR) + "/localization.xml";

// The file is first walked as raw XML, because the finished table can no longer show a repeated
// key or the order of the languages. Then the real reader has to accept the same file.
TEST(LocalizationContentTest, EveryKeyHasAllFiveLanguagesInOrder) {
  pugi::xml_document document;
  ASSERT_TRUE(document.load_file(kFile.c_str())) << kFile;
  std::set<std::string> seen;
  // A missing root gives an empty node and the loop simply does not run; the count after the loop
  // catches that.
  for (const pugi::xml_node& entry : document.child("Keys").children()) {
    const std::string name = entry.attribute("Name").value();
    SCOPED_TRACE(name);
    // A key that is already in the set is not inserted again, and the false it returns fails the
    // check. An entry without a name counts as an empty key.
    EXPECT_TRUE(seen.insert(name).second) << "given twice: only the later entry would count";
    std::vector<std::string> cultures;
    for (const pugi::xml_node& translation : entry.child("Translates").children()) {
      cultures.push_back(translation.name());
      // A translation without text reads as an empty string too, so both kinds of gap fail here.
      EXPECT_NE(std::string(translation.text().get()), "") << translation.name();
    }
    // Comparing whole lists checks the number, the spelling and the order at once: two swapped
    // languages fail just as a missing one does.
    EXPECT_EQ(cultures, std::vector<std::string>(LocalizationManager::kCultures.begin(),
                                                 LocalizationManager::kCultures.end()));
  }
  EXPECT_GT(seen.size(), 100u);

  Log::Clear();
  TranslationTable table;
  EXPECT_TRUE(ReadLocalizationFile(kFile, table));
  EXPECT_EQ(Log::ErrorCount(), 0u);
  // Equal counts mean that the reader neither dropped nor merged an entry.
  EXPECT_EQ(table.size(), seen.size());
}

// The lines the inventory builds from a part's own record (case parts on page 2, components
// on pages 4 to 11), by item type. Every other item has a title key and generic lines.
std::map<EnumItemType, std::vector<std::string>> RecordLineKeys() {
  using T = EnumItemType;
  const std::string p = "InventoryItem_";
  // The words for yes and no. Despite their names they serve many kinds of part, coolers, fans and
  // drives among them; other keys below are shared in the same way.
  const std::vector<std::string> yesNo = {p + "CaseGlassComponentStickerSurface_True",
                                          p + "CaseGlassComponentStickerSurface_False"};
  std::vector<std::string> colour = {p + "CaseFrontPanelComponentColor_Prefix"};
  // One key for each name of the colour enum, so a colour added there needs a text in the file
  // without any change here.
  for (const std::string_view name : EnumNames(MainItemColor{}))
    colour.push_back("Color_" + std::string(name));
  const std::vector<std::string> sticker = {p + "CaseGlassComponentStickerSurface_Prefix"};
  const std::vector<std::string> size = {p + "CaseSidePanelComponentWidth_Prefix",
                                         p + "CaseSidePanelComponentHeight_Prefix"};
  const std::vector<std::string> lighting = {p + "DF500Case_Description_5_Property"};
  // Puts several lists end to end in the order given. A braced group of keys counts as one list,
  // so single keys and the shared lists above can be mixed in a call.
  const auto join = [](std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
  };
  const std::vector<std::string> cooler =
      join({{p + "CPUFanTDP_Prefix", p + "CPUFanSockets_Prefix",
             p + "DIMM2ComponentM2RadiatorFanCount_Prefix"},
            lighting, yesNo});
  const std::vector<std::string> fan =
      join({{p + "FanSize_Prefix", p + "FanSpeed_Prefix", p + "FanAirSpeed_Prefix"},
            lighting, yesNo});
  const std::vector<std::string> drive =
      join({{p + "USBDrive_Description_0_Property", p + "USBDrive_Description_1_Property",
             p + "USBDrive_Description_2_Property"},
            lighting, yesNo});
  // A type that is not in this map fails the test below as soon as a record page holds such an
  // item, so a new kind of part cannot go unnoticed.
  return {
      {T::GlassForCase,
       join({{p + "CaseGlassComponent_Prefix", p + "CaseGlassComponentScrewCount_Prefix",
              p + "CaseGlassComponentBlackout_Prefix", p + "CaseGlassComponentMaterial_Prefix",
              p + "CaseGlassComponentMaterial_Glass", p + "CaseGlassComponentMaterial_Acrylic"},
             sticker, yesNo})},
      {T::FrontForCase,
       join({{p + "CaseFrontPanelComponent_Prefix", p + "CaseFrontPanelComponentUSBCount_Prefix"},
             colour, sticker, yesNo})},
      {T::SideForCase, join({{p + "CaseSidePanelComponent_Prefix"}, colour, sticker, yesNo, size})},
      {T::PSUShellForCase,
       join({{p + "CasePSUShellComponent_Prefix"}, colour, sticker, yesNo, size})},
      {T::PCICap,
       join({{p + "CasePCICapComponent_Prefix", p + "CasePCICapComponentHolesCount_Prefix"},
             colour, size})},
      {T::M2ShieldForMotherboard,
       join({{p + "MotherboardM2Radiator_Prefix", p + "MotherboardFormFactor_Prefix",
              p + "DIMM2ComponentM2RadiatorFanCount_Prefix"},
             colour, lighting, yesNo})},
      {T::DIMM2,
       join({{p + "DIMM2Component_Prefix", p + "DIMM2ComponentM2Count_Prefix",
              p + "DIMM2ComponentConectType_Prefix", p + "DIMM2ComponentM2Radiator_Prefix"},
             colour, yesNo})},
      {T::Motherboard,
       {p + "MotherboardSocket_Prefix", p + "MotherboardFormFactor_Prefix",
        p + "MotherboardRamCount_Prefix", p + "MotherboardRamType_Prefix",
        p + "MotherboardM2Count_Prefix"}},
      {T::Processor,
       {p + "MotherboardSocket_Prefix", p + "CPUCoresCount_Prefix", p + "CPUThreadsCount_Prefix",
        p + "CPUTDP_Prefix", p + "CPUFrequency_Prefix", p + "CPULitography_Prefix"}},
      {T::GPU,
       {p + "GPUMemorySize_Prefix", p + "GPUCoreFrequency_Prefix", p + "GPUMemoryFrequency_Prefix",
        p + "GPUMaxConsumption_Prefix", p + "PCIERiser_Description_3_Property"}},
      {T::RAM,
       {p + "GPUMemorySize_Prefix", p + "GPUMemoryFrequency_Prefix", p + "RAMMemoryType_Prefix"}},
      {T::ProcessorColler, cooler},
      {T::ProcessorLiquidColler, cooler},
      {T::Fan120, fan},
      {T::Fan140, fan},
      {T::SSD, drive},
      {T::HDD, drive},
      {T::SSDM2, drive},
      {T::USB, drive},
      {T::PSU,
       join({{p + "PSUPower_Prefix", p + "PSUCoolingType_Prefix"}, lighting, yesNo, colour})},
  };
}

TEST(LocalizationContentTest, EveryCatalogueItemHasTheTextsItsDescriptionShows) {
  AssetLibrary assets(KB_ASSETS_DIR);
  const std::shared_ptr<const ContentData> content = ContentData::Load(assets, "catalogue.json");
  ASSERT_NE(content, nullptr);
  TranslationTable table;
  ASSERT_TRUE(ReadLocalizationFile(kFile, table));
  const auto recordLines = RecordLineKeys();

  for (std::size_t page = 0; page < content->ContentGroup.size(); ++page) {
    // Pages 2 and 4 to 11 take their lines by item type from the map; the others build their keys
    // from the item's SaveKey.
    const bool fromRecord = page == 2 || (page >= 4 && page <= 11);
    for (const ItemObject& item : content->ContentGroup[page].Items) {
      SCOPED_TRACE(testing::Message() << "page " << page << ", " << item.SaveKey);
      std::vector<std::string> keys;
      if (fromRecord) {
        const auto found = recordLines.find(item.itemType);
        // Stops the whole test, since there is no entry to read from. The key checks further down
        // go on after a failure and so report each missing text in one run.
        ASSERT_NE(found, recordLines.end()) << "a new kind of part: write down its lines here";
        keys = found->second;
      } else {
        const std::string prefix = "InventoryItem_" + item.SaveKey;
        keys.push_back(prefix + "_Title");
        for (int k = 0; k < std::min(item.DescriptionSize, 5); ++k) {
          keys.push_back(prefix + "_Description_" + std::to_string(k) + "_Property");
          keys.push_back(prefix + "_Description_" + std::to_string(k) + "_Value");
        }
      }
      // The table is filled from the shipped file, so a failure names the exact key that has to be
      // added there.
      for (const std::string& key : keys) EXPECT_TRUE(table.contains(key)) << key;
    }
  }
}

}  // namespace
}  // namespace kb::test
