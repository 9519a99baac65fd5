// Part templates as the catalogue authors them: every record type can be named by assets,
// template fields load by their names (enumerations by their shown names), and a copy's
// links into its own tree point into the copy. The shipped power supplies, drives and case
// fans can each be fitted.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ContentData.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "hardware/Random.h"
#include "hardware/records/CpuLiquid.h"
#include "hardware/records/DIMM.h"
#include "hardware/records/Drives.h"
#include "hardware/records/Fan.h"
#include "hardware/records/PSU.h"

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

template <class Record>
bool Has(const GameObject& part) {
  return part.GetComponent<Record>() != nullptr;
}

// Whether every corner of the probe's box lies strictly inside the box the part's root draws.
bool ProbeInsideBody(const GameObject& part, const GameObject& probe) {
  const auto* body = part.GetComponent<MeshFilter>();
  const auto* box = probe.GetComponent<BoxCollider>();
  if (!body || !box) return false;
  const Vector3 half = box->size * 0.5f;
  for (int corner = 0; corner < 8; ++corner) {
    const Vector3 local{corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y,
                        corner & 4 ? half.z : -half.z};
    const Vector3 at = part.InverseTransformPoint(probe.TransformPoint(box->center + local)) - body->offset;
    if (std::abs(at.x) >= body->size.x * 0.5f || std::abs(at.y) >= body->size.y * 0.5f ||
        std::abs(at.z) >= body->size.z * 0.5f)
      return false;
  }
  return true;
}

// A part goes in only through its template: its record, and a fit-test probe of its own on a
// trigger inside its body. A case fan is also the size of the mounts its kind lights, and the
// case tests its probe. Every rotor is a cylinder, round about its local y, so a fan that
// spins it about any other axis tumbles it end over end.
TEST(RecordTemplatesShipped, EveryPowerSupplyDriveAndCaseFanCanBeFitted) {
  using T = EnumItemType;
  struct Kind {
    T type;
    bool (*hasRecord)(const GameObject&);
    std::optional<FanSize> fanSize;
    float fanSide = 0;  // m, the frame's width and height
  };
  const Kind kKinds[] = {
      {T::PSU, Has<PSU>, {}},
      {T::SSD, Has<Storage>, {}},
      {T::HDD, Has<Storage>, {}},
      {T::Fan120, Has<Fan>, FanSize::Size120, 0.12f},
      {T::Fan140, Has<Fan>, FanSize::Size140, 0.14f},
  };
  AssetLibrary assets(KB_ASSETS_DIR);
  const std::shared_ptr<const ContentData> content = ContentData::Load(assets, "catalogue.json");
  ASSERT_NE(content, nullptr);

  for (const Kind& kind : kKinds) {
    int items = 0;
    content->ForEachItem([&](const ItemObject& item) {
      if (item.itemType != kind.type) return;
      ++items;
      SCOPED_TRACE(item.SaveKey);
      const GameObject* part = assets.Template(item.PrefabObject);
      ASSERT_NE(part, nullptr) << "no template";
      EXPECT_TRUE(kind.hasRecord(*part)) << "no record";

      std::vector<const StayColidersCheck*> probes;
      for (const StayColidersCheck* probe : part->GetComponentsInChildren<StayColidersCheck>(true))
        if (probe->ParentObject.Get() == part) probes.push_back(probe);
      ASSERT_EQ(probes.size(), 1u) << "one probe of the part's own";
      const GameObject& probe = *probes[0]->Owner();
      const auto* trigger = probe.GetComponent<BoxCollider>();
      EXPECT_TRUE(trigger && trigger->isTrigger) << "the probe is no trigger box";
      EXPECT_TRUE(ProbeInsideBody(*part, probe)) << "the probe reaches out of the body";

      if (kind.fanSize) {
        const Fan* fan = part->GetComponent<Fan>();
        ASSERT_NE(fan, nullptr);
        EXPECT_EQ(fan->size, *kind.fanSize);
        EXPECT_EQ(fan->check.Get(), probes[0]) << "the case tests another probe";
        const auto* frame = part->GetComponent<MeshFilter>();
        ASSERT_NE(frame, nullptr);
        EXPECT_FLOAT_EQ(frame->size.x, kind.fanSide);
        EXPECT_FLOAT_EQ(frame->size.y, kind.fanSide);
      }
      for (const Fan* fan : part->GetComponentsInChildren<Fan>(true)) {
        const GameObject* rotor = fan->SpinObject.Get();
        const auto* round = rotor ? rotor->GetComponent<MeshFilter>() : nullptr;
        EXPECT_TRUE(round && round->primitive == PrimitiveMesh::Cylinder) << "the rotor is no cylinder";
        for (const Vector3& spin : {fan->MaxSpeed, fan->EngineForce})
          EXPECT_TRUE(spin.x == 0 && spin.y > 0 && spin.z == 0)
              << "spins about (" << spin.x << ", " << spin.y << ", " << spin.z << ")";
      }
    });
    EXPECT_GT(items, 0) << "the catalogue sells no "
                        << EnumNames(kind.type)[static_cast<std::size_t>(kind.type)];
  }
}

}  // namespace
}  // namespace kb
