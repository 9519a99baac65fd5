// Part templates as the catalogue authors them: every record type can be named by assets,
// template fields load by their names (enumerations by their shown names), and a copy's
// links into its own tree point into the copy.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/AssetLibrary.h"
#include "engine/log/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "hardware/Random.h"
#include "hardware/records/CpuLiquid.h"
#include "hardware/records/DIMM.h"

namespace kb {
namespace {

TEST(RecordTypes, AssetsCanNameEveryRecord) {
  for (const char* type : {"Cpu", "CpuFan", "CpuLiquid", "GPU", "Ram", "DIMM", "Fan", "PSU", "PSUShell",
                           "PCICap", "SidePanel", "Storage", "M2Radiator", "Riser"})
    EXPECT_TRUE(ComponentRegistry::Instance().Has(type)) << type;
}

class RecordTemplates : public ::testing::Test {
 protected:
  RecordTemplates() {
    Log::Clear();
    std::filesystem::create_directories(root / "templates");
    Write("Cooler", R"({
      "name": "Cooler",
      "components": [{
        "type": "CpuLiquid",
        "Radiator": "Cooler/Radiator", "RadiatorCheckColider": "Cooler/Radiator",
        "Pompa": "Cooler/Pump", "PompaCheckColider": "Cooler/Pump",
        "Fans": ["Cooler/Radiator/Fan"],
        "PompaLedParts": [{"SaveKey": "Pump", "MeshRenderer": "Cooler/Pump", "ledIndex": 1,
                           "StandartColor": "#FF000080", "LedForce": 2.5}],
        "SupportSoketType": ["AM4", "LGA1151v2"], "RadiatorSize": "size_240", "MaxTDP": 250
      }],
      "children": [
        {"name": "Pump", "components": [{"type": "StayColidersCheck", "ParentObject": "Cooler"},
                                        {"type": "MeshRenderer", "materials": [{}, {}]}]},
        {"name": "Radiator", "components": [{"type": "StayColidersCheck", "ParentObject": "Cooler"}],
         "children": [{"name": "Fan", "components": [{
           "type": "Fan", "EngineForce": [0, 0, 0.5], "MaxSpeed": [0, 0, 30], "speed": 1800, "CFM": 60,
           "size": "Size140", "ledParts": [{"SaveKey": "Ring", "LedForce": 1}]}]}]}
      ]
    })");
    Write("Card", R"({
      "name": "Card",
      "components": [{"type": "DIMM", "M2Slots": ["Card/Slot A", "Card/Slot B"],
                      "MainColor": "White", "Width": 12.5, "Heigth": 3}],
      "children": [{"name": "Slot A", "components": [{"type": "Slot"}]},
                   {"name": "Slot B", "components": [{"type": "Slot"}]}]
    })");
  }
  ~RecordTemplates() override { std::filesystem::remove_all(root); }

  void Write(const std::string& name, const std::string& json) {
    std::ofstream(root / "templates" / (name + ".json")) << json;
  }

  const GameObject* Template(std::string_view name) {
    const GameObject* found = library.Template(name);
    EXPECT_NE(found, nullptr) << (Log::Lines().empty() ? "" : Log::Lines().back());
    return found;
  }

  std::filesystem::path root = std::filesystem::temp_directory_path() /
                               ("kb-records-" + std::to_string(getpid()) + "-" +
                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
  AssetLibrary library{root};
  World world;
};

TEST_F(RecordTemplates, ALiquidCoolerLoadsAndItsCopyLinksItsOwnPumpRadiatorAndFans) {
  const GameObject* cooler = Template("Cooler");
  ASSERT_NE(cooler, nullptr);
  const auto* record = cooler->GetComponent<CpuLiquid>();
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->SupportSoketType, (std::vector<SoketType>{SoketType::AM4, SoketType::LGA1151v2}));
  EXPECT_EQ(record->RadiatorSize, RadiatorSize::size_240);
  EXPECT_EQ(record->MaxTDP, 250);
  ASSERT_EQ(record->PompaLedParts.size(), 1u);
  const LedPart& led = record->PompaLedParts[0];
  EXPECT_EQ(led.SaveKey, "Pump");
  EXPECT_EQ(led.ledIndex, 1);
  EXPECT_FLOAT_EQ(led.StandartColor.a, 128 / 255.0f);
  EXPECT_EQ(led.SequenceBlocks.size(), 6u) << "six sequence colours unless the template says";

  const Fan* templateFan = cooler->FindPath("Radiator/Fan")->GetComponent<Fan>();
  EXPECT_EQ(templateFan->size, FanSize::Size140);
  EXPECT_EQ(templateFan->MaxSpeed, (Vector3{0, 0, 30})) << "a template draws no factors";

  Random::Seed(3);
  GameObject* copy = world.Instantiate(*cooler);
  const auto* fitted = copy->GetComponent<CpuLiquid>();
  EXPECT_EQ(fitted->Radiator.Get(), copy->FindChild("Radiator"));
  EXPECT_EQ(fitted->PompaCheckColider.Get(), copy->FindChild("Pump")->GetComponent<StayColidersCheck>());
  EXPECT_EQ(fitted->PompaLedParts[0].MeshRenderer.Get(),
            copy->FindChild("Pump")->GetComponent<MeshRenderer>());
  ASSERT_EQ(fitted->Fans.size(), 1u);
  const Fan* fan = fitted->Fans[0].Get();
  EXPECT_EQ(fan, copy->FindPath("Radiator/Fan")->GetComponent<Fan>());
  EXPECT_GE(fan->MaxSpeed.z, 27.0f);
  EXPECT_LE(fan->MaxSpeed.z, 33.0f);
  EXPECT_NE(fan->MaxSpeed.z, 30.0f) << "the copy draws its own factor";
  EXPECT_EQ(fan->SpinObject.Get(), fan->Owner());
}

TEST_F(RecordTemplates, ADimm2CardLoadsItsSlotsColourAndMeasures) {
  const GameObject* card = Template("Card");
  ASSERT_NE(card, nullptr);
  GameObject* copy = world.Instantiate(*card);
  const auto* record = copy->GetComponent<DIMM>();
  ASSERT_EQ(record->M2Slots.size(), 2u);
  EXPECT_EQ(record->M2Slots[1].Get(), copy->FindChild("Slot B")->GetComponent<Slot>());
  EXPECT_EQ(record->MainColor, MainItemColor::White);
  EXPECT_FLOAT_EQ(record->Width, 12.5f);
  EXPECT_FLOAT_EQ(record->Heigth, 3);
}

}  // namespace
}  // namespace kb
