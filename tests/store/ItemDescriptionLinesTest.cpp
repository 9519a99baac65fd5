// What an inventory card's lines say: read from the part's record on the catalogue pages
// that describe parts, with numbers and enumeration names as the player reads them, and
// made from the item key everywhere else.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "custom/CustomLinks.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/log/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "store/ItemDescriptionLines.h"

namespace kb {

// GoogleTest finds this through the namespace of DescriptionLine, so it must stay outside the
// unnamed namespace. A failure then reads "InventoryItem_FanSize_Prefix = 120mm", with "key "
// ahead of a value that is a key.
void PrintTo(const DescriptionLine& line, std::ostream* out) {
  *out << line.parameterKey << " = " << (line.valueIsKey ? "key " : "") << line.value;
}

namespace {

// A minimal concrete surface. Its operations are empty because building description lines installs
// no sticker.
class LinesTestSurface final : public StickerSurfaceBase {
  KB_COMPONENT(LinesTestSurface)
 public:
  void SetSurfaceActivity(bool) override {}
  void SetStickerChanger(const std::string&, GameObject*) override {}
  void StickerInstallAnimation(GameObject*, bool) override {}
};
KB_REGISTER_COMPONENT(LinesTestSurface);

// Plain and Keyed put this ahead of each parameter key, so the table below gives just the rest of
// the name.
const std::string kPrefix = "InventoryItem_";
// For a value shown as it stands, such as a number with its unit.
DescriptionLine Plain(const std::string& parameter, const std::string& text) {
  return {kPrefix + parameter, text, false};
}
// For a value that is itself a key. It is passed whole, because some value keys carry the prefix
// and others, like "Color_Red", do not.
DescriptionLine Keyed(const std::string& parameter, const std::string& key) {
  return {kPrefix + parameter, key, true};
}
// Yes and No lines share one pair of value keys, named after the glass's sticker surface, whatever
// the question: lighting, blackout and cooling use them too.
DescriptionLine Yes(const std::string& parameter) {
  return Keyed(parameter, kPrefix + "CaseGlassComponentStickerSurface_True");
}
DescriptionLine No(const std::string& parameter) {
  return Keyed(parameter, kPrefix + "CaseGlassComponentStickerSurface_False");
}
// The front panel's colour parameter serves all coloured parts, from shields to power supplies.
DescriptionLine Colour(const std::string& name) {
  return Keyed("CaseFrontPanelComponentColor_Prefix", "Color_" + name);
}
// Though named after one case, this key labels the lighting line of shields, coolers, fans, drives
// and power supplies.
const std::string kLighting = "DF500Case_Description_5_Property";
// Shared by glass, side panels, shrouds and front panels.
const std::string kSticker = "CaseGlassComponentStickerSurface_Prefix";
// Width and height are shared by side panels, shrouds and slot covers.
const std::string kWidth = "CaseSidePanelComponentWidth_Prefix";
const std::string kHeight = "CaseSidePanelComponentHeight_Prefix";

// One name fills both keys. It matters to the processor rows, where "Ideal Spark 4" and "Ideax"
// share a model but end on different lines; the other rows keep the default.
ItemObject Item(EnumItemType type, const std::string& name = "Part") {
  ItemObject item;
  item.NameKey = name;
  item.SaveKey = name;
  item.itemType = type;
  return item;
}

TEST(ItemDescriptionLinesTest, EachPartPageReadsItsRecordInOrder) {
  using T = EnumItemType;
  const struct {
    const char* what;
    // Catalogue page the item is listed on. It decides whether a record is read: the power
    // supply's model gives four lines on page 11 and none on page 3.
    int page;
    ItemObject item;
    // Name of a template in the test store; "Part" is the one used for a model without the record.
    const char* model;
    // Compared whole, so order and count matter as much as the text. Numbers drop needless
    // decimals (38, 7.25) and enumeration names are rewritten for reading: E_ATX becomes E-ATX,
    // Size120 becomes 120mm.
    std::vector<DescriptionLine> lines;
  } cases[] = {
      {"a side panel with a sticker surface, 45.5 wide", 2, Item(T::SideForCase), "SidePanel45",
       {Colour("Red"), Yes(kSticker), Plain(kWidth, "45.5 cm"), Plain(kHeight, "38 cm")}},
      {"a shroud never takes stickers", 2, Item(T::PSUShellForCase), "Shroud",
       {Colour("White"), No(kSticker), Plain(kWidth, "20 cm"), Plain(kHeight, "7.25 cm")}},
      {"a front panel without a sticker surface, two ports", 2, Item(T::FrontForCase), "FrontPanelTwoPorts",
       {Colour("White"), No(kSticker), Plain("CaseFrontPanelComponentUSBCount_Prefix", "2")}},
      {"a slot cover", 2, Item(T::PCICap), "SlotCover",
       {Colour("Gray"), Plain("CasePCICapComponentHolesCount_Prefix", "12"), Plain(kWidth, "1.5 cm"),
        Plain(kHeight, "12 cm")}},
      {"an A2242 shield shows 2242", 2, Item(T::M2ShieldForMotherboard), "Shield2242",
       {Colour("Blue"), Plain("MotherboardFormFactor_Prefix", "2242"),
        Plain("DIMM2ComponentM2RadiatorFanCount_Prefix", "1"), No(kLighting)}},
      {"a DIMM2 card counts its M.2 slots", 2, Item(T::DIMM2), "Dimm2Card",
       {Colour("Black"), Plain("DIMM2ComponentM2Count_Prefix", "2"), Plain("DIMM2ComponentConectType_Prefix", "DIMM2"),
        No("DIMM2ComponentM2Radiator_Prefix")}},
      {"tinted acrylic held by three screws", 2, Item(T::GlassForCase), "TintedAcrylic",
       {Plain("CaseGlassComponentScrewCount_Prefix", "3"), Yes("CaseGlassComponentBlackout_Prefix"),
        Keyed("CaseGlassComponentMaterial_Prefix", kPrefix + "CaseGlassComponentMaterial_Acrylic"), No(kSticker)}},
      {"glass without its record", 2, Item(T::GlassForCase), "Part", {}},
      {"an E_ATX board shows E-ATX and the memory it takes", 4, Item(T::Motherboard), "BoardEATX",
       {Plain("MotherboardSocket_Prefix", "LGA1151v2"), Plain("MotherboardFormFactor_Prefix", "E-ATX"),
        Plain("MotherboardRamCount_Prefix", "4"), Plain("MotherboardRamType_Prefix", "DDR5"),
        Plain("MotherboardM2Count_Prefix", "2")}},
      {"an Ideal processor ends on its boost clock", 5, Item(T::Processor, "Ideal Spark 4"), "Processor",
       {Plain("MotherboardSocket_Prefix", "AM4"), Plain("CPUCoresCount_Prefix", "6"),
        Plain("CPUThreadsCount_Prefix", "12"), Plain("CPUTDP_Prefix", "65W"), Plain("CPUFrequency_Prefix", "4.4GHz")}},
      {"any other processor ends on its process size", 5, Item(T::Processor, "Ideax"), "Processor",
       {Plain("MotherboardSocket_Prefix", "AM4"), Plain("CPUCoresCount_Prefix", "6"),
        Plain("CPUThreadsCount_Prefix", "12"), Plain("CPUTDP_Prefix", "65W"), Plain("CPULitography_Prefix", "7nm")}},
      {"a graphics card", 6, Item(T::GPU), "GraphicsCard",
       {Plain("GPUMemorySize_Prefix", "8 GB"), Plain("GPUCoreFrequency_Prefix", "1607.5 MHz"),
        Plain("GPUMemoryFrequency_Prefix", "7000 MHz"), Plain("GPUMaxConsumption_Prefix", "180 W"),
        Plain("PCIERiser_Description_3_Property", "267.7mm")}},
      {"a memory module shows its own memory type", 7, Item(T::RAM), "MemoryDDR3",
       {Plain("GPUMemorySize_Prefix", "16 GB"), Plain("GPUMemoryFrequency_Prefix", "1866 MHz"),
        Plain("RAMMemoryType_Prefix", "DDR3")}},
      {"an air cooler lists its sockets and is never lit", 8, Item(T::ProcessorColler), "AirCooler",
       {Plain("CPUFanTDP_Prefix", "150W"), Plain("CPUFanSockets_Prefix", "AM4 LGA1151v2"),
        Plain("DIMM2ComponentM2RadiatorFanCount_Prefix", "1"), No(kLighting)}},
      {"a liquid cooler without pump lights or fans is not lit", 8, Item(T::ProcessorLiquidColler), "Cooler120",
       {Plain("CPUFanTDP_Prefix", "0W"), Plain("CPUFanSockets_Prefix", ""),
        Plain("DIMM2ComponentM2RadiatorFanCount_Prefix", "0"), No(kLighting)}},
      {"a liquid cooler with a lit fan is lit", 8, Item(T::ProcessorLiquidColler), "LitLiquidCooler",
       {Plain("CPUFanTDP_Prefix", "250W"), Plain("CPUFanSockets_Prefix", "AM5"),
        Plain("DIMM2ComponentM2RadiatorFanCount_Prefix", "1"), Yes(kLighting)}},
      {"a Size120 fan shows 120mm", 9, Item(T::Fan120), "Fan120",
       {Plain("FanSize_Prefix", "120mm"), Plain("FanSpeed_Prefix", "1500"), Plain("FanAirSpeed_Prefix", "52 CFM"),
        No(kLighting)}},
      {"a fan with lights", 9, Item(T::Fan140), "Fan140Lit",
       {Plain("FanSize_Prefix", "140mm"), Plain("FanSpeed_Prefix", "1200"), Plain("FanAirSpeed_Prefix", "68 CFM"),
        Yes(kLighting)}},
      {"a drive", 10, Item(T::SSD), "Drive",
       {Plain("USBDrive_Description_0_Property", "480 GB"), Plain("USBDrive_Description_1_Property", "550 Mb/s"),
        Plain("USBDrive_Description_2_Property", "520.5 Mb/s"), No(kLighting)}},
      {"a power supply", 11, Item(T::PSU), "PowerSupply",
       {Plain("PSUPower_Prefix", "650 W"), No(kLighting), Yes("PSUCoolingType_Prefix"), Colour("White")}},
      {"a model without the page's record", 11, Item(T::PSU), "Part", {}},
      {"a record on a page that describes none", 3, Item(T::Case), "PowerSupply", {}},
  };
  AssetLibrary assets(KB_TEST_DATA_DIR "/store");
  // Cleared once, ahead of the loop, so the check at the end covers the look-ups of all the rows.
  Log::Clear();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The template itself is read; no copy is placed in a world.
    const GameObject* model = assets.Template(c.model);
    // Stops at a misspelt model name. A null model also gives no lines, so without this a row that
    // expects none would pass for the wrong reason.
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(RecordLines(c.page, c.item, model), c.lines);
  }
  EXPECT_EQ(RecordLines(11, Item(T::PSU), nullptr), std::vector<DescriptionLine>{}) << "an item without a model";
  // A missing record or model is an ordinary case and must log nothing. The message after << is
  // evaluated only on failure, when the log has at least one line, so front() is not called on an
  // empty log.
  EXPECT_TRUE(Log::Lines().empty()) << Log::Lines().front();
}

// These lines are made from the item alone; neither a page nor a model is passed in.
TEST(ItemDescriptionLinesTest, GenericLinesFollowTheDescriptionSizeUpToFive) {
  // Builds the line expected at position k, counted from 0: for k = 0 the parameter is
  // "InventoryItem_Paste_Description_0_Property" and the value
  // "InventoryItem_Paste_Description_0_Value".
  const auto keys = [](int k) {
    const std::string stem = "Paste_Description_" + std::to_string(k);
    // Keyed adds the prefix to the parameter but not to the value, so it is added to the value
    // here.
    return Keyed(stem + "_Property", kPrefix + stem + "_Value");
  };
  // Sizes below, within and beyond the limit: 0 gives no lines, 3 gives indices 0 to 2, and 9 is
  // cut to five, indices 0 to 4.
  for (const auto& [size, expected] : std::vector<std::pair<int, std::vector<DescriptionLine>>>{
           {0, {}},
           {3, {keys(0), keys(1), keys(2)}},
           {9, {keys(0), keys(1), keys(2), keys(3), keys(4)}},
       }) {
    SCOPED_TRACE(size);
    ItemObject item = Item(EnumItemType::TermalPaste, "Paste");
    // The item declares how many lines it has; the texts behind the keys are not looked up here,
    // so no translations are needed.
    item.DescriptionSize = size;
    EXPECT_EQ(GenericLines(item), expected);
  }
}

}  // namespace
}  // namespace kb
