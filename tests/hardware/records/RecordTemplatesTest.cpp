// Part templates as the catalogue authors them: every record type can be named by assets,
// template fields load by their names (enumerations by their shown names), and a copy's
// links into its own tree point into the copy. The shipped parts of the case and the board
// can each be fitted, and every processor and memory module has a board and a cooler to go with.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/ContentData.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "hardware/Motherboard.h"
#include "hardware/Random.h"
#include "hardware/records/Cpu.h"
#include "hardware/records/CpuFan.h"
#include "hardware/records/CpuLiquid.h"
#include "hardware/records/DIMM.h"
#include "hardware/records/Drives.h"
#include "hardware/records/Fan.h"
#include "hardware/records/GPU.h"
#include "hardware/records/PSU.h"
#include "hardware/records/Ram.h"
#include "hardware/records/Riser.h"

namespace kb {
namespace {

TEST(RecordTypes, AssetsCanNameEveryRecord) {
  // These strings are what a template's "type" field holds, so changing a registered name breaks
  // the assets that use it.
  for (const char* type : {"Cpu", "CpuFan", "CpuLiquid", "GPU", "Ram", "DIMM", "Fan", "PSU", "PSUShell",
                           "PCICap", "SidePanel", "Storage", "M2Radiator", "Riser"})
    EXPECT_TRUE(ComponentRegistry::Instance().Has(type)) << type;
}

class RecordTemplates : public ::testing::Test {
 protected:
  RecordTemplates() {
    Log::Clear();
    std::filesystem::create_directories(root / "templates");
    // Links are written as paths that start with the root's own name, and the keys must match the
    // record's field spelling exactly. A link may name an object where the field holds a
    // component, as PompaCheckColider does; loading then picks the component on that object.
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

  // A missing template is reported with the last log line, which may tell why it failed to load.
  // The check is not fatal, since a fatal one needs a void function, so callers still assert on
  // the result.
  const GameObject* Template(std::string_view name) {
    const GameObject* found = library.Template(name);
    EXPECT_NE(found, nullptr) << (Log::Lines().empty() ? "" : Log::Lines().back());
    return found;
  }

  // Process id and test name keep tests that run at the same time out of each other's folder,
  // which the destructor deletes.
  std::filesystem::path root = std::filesystem::temp_directory_path() /
                               ("kb-records-" + std::to_string(getpid()) + "-" +
                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
  // Declared after root, which it is built from. It is constructed before the constructor body
  // writes the templates, so these tests rely on files being found when they are asked for.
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
  // The last two hex digits are the alpha: 0x80 is 128, out of 255.
  EXPECT_FLOAT_EQ(led.StandartColor.a, 128 / 255.0f);
  EXPECT_EQ(led.SequenceBlocks.size(), 6u) << "six sequence colours unless the template says";

  // FindPath starts below the object it is called on, so the root's name is left out here, unlike
  // in the links of the template.
  const Fan* templateFan = cooler->FindPath("Radiator/Fan")->GetComponent<Fan>();
  EXPECT_EQ(templateFan->size, FanSize::Size140);
  EXPECT_EQ(templateFan->MaxSpeed, (Vector3{0, 0, 30})) << "a template draws no factors";

  // A fixed seed keeps the drawn factor the same from run to run, so the check that it is not
  // exactly 1 holds steadily.
  Random::Seed(3);
  GameObject* copy = world.Instantiate(*cooler);
  const auto* fitted = copy->GetComponent<CpuLiquid>();
  // Compared with objects found in the copy itself: a link still pointing into the template would
  // have the same name but another address.
  EXPECT_EQ(fitted->Radiator.Get(), copy->FindChild("Radiator"));
  EXPECT_EQ(fitted->PompaCheckColider.Get(), copy->FindChild("Pump")->GetComponent<StayColidersCheck>());
  EXPECT_EQ(fitted->PompaLedParts[0].MeshRenderer.Get(),
            copy->FindChild("Pump")->GetComponent<MeshRenderer>());
  ASSERT_EQ(fitted->Fans.size(), 1u);
  const Fan* fan = fitted->Fans[0].Get();
  EXPECT_EQ(fan, copy->FindPath("Radiator/Fan")->GetComponent<Fan>());
  // Authored speed 30 times a factor from 0.9 to 1.1 gives 27 to 33.
  EXPECT_GE(fan->MaxSpeed.z, 27.0f);
  EXPECT_LE(fan->MaxSpeed.z, 33.0f);
  EXPECT_NE(fan->MaxSpeed.z, 30.0f) << "the copy draws its own factor";
  // The template names no SpinObject, and a fan in the world without one turns its own object.
  EXPECT_EQ(fan->SpinObject.Get(), fan->Owner());
}

TEST_F(RecordTemplates, ADimm2CardLoadsItsSlotsColourAndMeasures) {
  const GameObject* card = Template("Card");
  ASSERT_NE(card, nullptr);
  GameObject* copy = world.Instantiate(*card);
  const auto* record = copy->GetComponent<DIMM>();
  ASSERT_EQ(record->M2Slots.size(), 2u);
  // The second slot is checked because it also shows that the list keeps the order of the
  // template.
  EXPECT_EQ(record->M2Slots[1].Get(), copy->FindChild("Slot B")->GetComponent<Slot>());
  EXPECT_EQ(record->MainColor, MainItemColor::White);
  EXPECT_FLOAT_EQ(record->Width, 12.5f);
  EXPECT_FLOAT_EQ(record->Heigth, 3);
}

// A function template, so that Has<PSU> and the like are plain function pointers that fit in the
// table of kinds.
template <class Record>
bool Has(const GameObject& part) {
  return part.GetComponent<Record>() != nullptr;
}

// Whether every corner of the probe's box lies strictly inside the box the part's root draws.
bool ProbeInsideBody(const GameObject& part, const GameObject& probe) {
  // Sizes are taken from the drawn mesh and from the probe's collider, both on the objects
  // themselves and not on children. If either is missing the answer is false, so the caller sees a
  // failure, not a silent pass.
  const auto* body = part.GetComponent<MeshFilter>();
  const auto* box = probe.GetComponent<BoxCollider>();
  if (!body || !box) return false;
  const Vector3 half = box->size * 0.5f;
  // Bits 0, 1 and 2 of the counter choose the sign of x, y and z: corner 5, binary 101, is +x, -y,
  // +z. A box is convex, so eight corners inside mean that the whole probe is inside.
  for (int corner = 0; corner < 8; ++corner) {
    const Vector3 local{corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y,
                        corner & 4 ? half.z : -half.z};
    // From the probe's space to the world and into the part's space, so a probe that is moved or
    // turned within the part is measured where it really lies. Taking off the mesh offset centres
    // the body on zero, and half its size can then serve as the limit on both sides.
    const Vector3 at = part.InverseTransformPoint(probe.TransformPoint(box->center + local)) - body->offset;
    // With >= a corner that just touches a face counts as outside.
    if (std::abs(at.x) >= body->size.x * 0.5f || std::abs(at.y) >= body->size.y * 0.5f ||
        std::abs(at.z) >= body->size.z * 0.5f)
      return false;
  }
  return true;
}

// The probe a record hands to its fit test; null without the record.
template <class Record, Ref<StayColidersCheck> Record::*probe>
const StayColidersCheck* TestedProbe(const GameObject& part) {
  // The member pointer is a template argument, so each instantiation is an ordinary function the
  // table can hold. Null stands for a missing record as well as an unset link; both fail the
  // comparison with the probe found in the tree.
  const Record* record = part.GetComponent<Record>();
  return record ? (record->*probe).Get() : nullptr;
}

// The paste sits on the processor hidden, its highlight and the applied paste hidden in it.
void CheckPaste(const GameObject& part) {
  // The record is dereferenced unchecked: this runs after the caller has asserted that the part
  // has a Cpu.
  const GameObject* paste = part.GetComponent<Cpu>()->PasteObject.Get();
  ASSERT_NE(paste, nullptr) << "no paste object";
  EXPECT_TRUE(paste->IsChildOf(&part)) << "the paste is not on the processor";
  EXPECT_FALSE(paste->ActiveSelf()) << "the paste shows before it is applied";
  // Fatal, because the lines below index children 0 and 1: the highlight comes first, the applied
  // paste second.
  ASSERT_GE(paste->ChildCount(), 2u) << "the paste lacks its highlight or its applied paste";
  // Looks at each child's own flag. The hidden parent already hides them, but a child left active
  // would appear as soon as the paste object is shown.
  for (std::size_t k = 0; k < 2; ++k) EXPECT_FALSE(paste->Child(k)->ActiveSelf()) << "paste child " << k;
  const auto* tap = paste->Child(0)->GetComponent<BoxCollider>();
  EXPECT_TRUE(tap && tap->isTrigger) << "the paste highlight cannot be tapped";
}

// A card is as long as its record says and covers at least its own expansion position.
void CheckCardLength(const GameObject& part) {
  const GPU& card = *part.GetComponent<GPU>();
  EXPECT_GE(card.SlotsNeed, 1);
  // A card's length runs along z of its mesh, which is in metres; a difference of up to a
  // millimetre passes.
  EXPECT_NEAR(part.GetComponent<MeshFilter>()->size.z, card.Length / 1000, 0.001f) << "Length is in mm";
}

// A part goes in only through its template: its record, and a fit-test probe of its own on a
// trigger inside its body, the one its record hands to the fit test. A case fan is also the
// size of the mounts its kind lights. Every rotor is a cylinder, round about its local y, so a
// fan that spins it about any other axis tumbles it end over end.
TEST(RecordTemplatesShipped, EveryPartOfTheCaseAndTheBoardCanBeFitted) {
  using T = EnumItemType;
  // One row for each item type under test. The optional members default to null or empty, and the
  // matching check is then skipped, so a new type needs only its type and hasRecord.
  struct Kind {
    T type;
    bool (*hasRecord)(const GameObject&);
    // Returns the probe that the record's own field links to, for comparison with the one found by
    // searching the tree.
    const StayColidersCheck* (*testedProbe)(const GameObject&) = nullptr;
    // Setting this switches on the frame check, which is also the one place where fanSide is read.
    // Set both together: with fanSide left at 0 the frame's width could not match.
    std::optional<FanSize> fanSize = {};
    float fanSide = 0;  // m, the frame's width and height
    // Extra check for one kind, called once the record is known to exist, so it may dereference
    // the record without asking.
    void (*more)(const GameObject&) = nullptr;
  };
  const Kind kKinds[] = {
      {.type = T::PSU, .hasRecord = Has<PSU>},
      {.type = T::SSD, .hasRecord = Has<Storage>},
      {.type = T::HDD, .hasRecord = Has<Storage>},
      {.type = T::SSDM2, .hasRecord = Has<Storage>},
      {.type = T::USB, .hasRecord = Has<Storage>},
      {.type = T::Fan120, .hasRecord = Has<Fan>, .testedProbe = TestedProbe<Fan, &Fan::check>,
       .fanSize = FanSize::Size120, .fanSide = 0.12f},
      {.type = T::Fan140, .hasRecord = Has<Fan>, .testedProbe = TestedProbe<Fan, &Fan::check>,
       .fanSize = FanSize::Size140, .fanSide = 0.14f},
      {.type = T::Motherboard, .hasRecord = Has<Motherboard>},
      {.type = T::Processor, .hasRecord = Has<Cpu>, .more = CheckPaste},
      {.type = T::ProcessorColler, .hasRecord = Has<CpuFan>,
       .testedProbe = TestedProbe<CpuFan, &CpuFan::CheckColider>},
      {.type = T::GPU, .hasRecord = Has<GPU>, .testedProbe = TestedProbe<GPU, &GPU::MainColiderCheck>,
       .more = CheckCardLength},
      {.type = T::RAM, .hasRecord = Has<Ram>, .testedProbe = TestedProbe<Ram, &Ram::stayScript>},
      {.type = T::M2ShieldForMotherboard, .hasRecord = Has<M2Radiator>},
      {.type = T::DIMM2, .hasRecord = Has<DIMM>},
      {.type = T::Riser, .hasRecord = Has<Riser>},
  };
  AssetLibrary assets(KB_ASSETS_DIR);
  const std::shared_ptr<const ContentData> content = ContentData::Load(assets, "catalogue.json");
  ASSERT_NE(content, nullptr);

  for (const Kind& kind : kKinds) {
    int items = 0;
    content->ForEachItem([&](const ItemObject& item) {
      // Inside the lambda a return moves on to the next item. The fatal checks below do the same:
      // a broken part ends its own checks, and the rest of the catalogue is still examined.
      if (item.itemType != kind.type) return;
      ++items;
      SCOPED_TRACE(item.SaveKey);
      const GameObject* part = assets.Template(item.PrefabObject);
      ASSERT_NE(part, nullptr) << "no template";
      ASSERT_TRUE(kind.hasRecord(*part)) << "no record";

      std::vector<const StayColidersCheck*> probes;
      // Inactive children are searched too. Probes are then filtered by ParentObject, since a part
      // can contain another part, such as a fan on a cooler, whose probe belongs to that inner
      // part.
      for (const StayColidersCheck* probe : part->GetComponentsInChildren<StayColidersCheck>(true))
        if (probe->ParentObject.Get() == part) probes.push_back(probe);
      // None would leave the part without a fit test, and two would make it unclear which one
      // counts. The check is fatal because the next line reads the first element.
      ASSERT_EQ(probes.size(), 1u) << "one probe of the part's own";
      const GameObject& probe = *probes[0]->Owner();
      const auto* trigger = probe.GetComponent<BoxCollider>();
      EXPECT_TRUE(trigger && trigger->isTrigger) << "the probe is no trigger box";
      EXPECT_TRUE(ProbeInsideBody(*part, probe)) << "the probe reaches out of the body";
      if (kind.testedProbe) {
        EXPECT_EQ(kind.testedProbe(*part), probes[0]) << "the fit test reads another probe";
      }
      if (kind.more) kind.more(*part);

      if (kind.fanSize) {
        const Fan* fan = part->GetComponent<Fan>();
        ASSERT_NE(fan, nullptr);
        EXPECT_EQ(fan->size, *kind.fanSize);
        const auto* frame = part->GetComponent<MeshFilter>();
        ASSERT_NE(frame, nullptr);
        EXPECT_FLOAT_EQ(frame->size.x, kind.fanSide);
        EXPECT_FLOAT_EQ(frame->size.y, kind.fanSide);
      }
      // Runs for each kind, not just case fans, so fans built into other parts are held to the
      // same rule.
      for (const Fan* fan : part->GetComponentsInChildren<Fan>(true)) {
        const GameObject* rotor = fan->SpinObject.Get();
        // A template that names no rotor leaves this null and fails. The fallback to the fan's own
        // object, which applies in the world, does not help here.
        const auto* round = rotor ? rotor->GetComponent<MeshFilter>() : nullptr;
        EXPECT_TRUE(round && round->primitive == PrimitiveMesh::Cylinder) << "the rotor is no cylinder";
        // Force and limit are both checked, because spin-up adds the one until it reaches the
        // other. A zero y fails as well: such a fan would not turn.
        for (const Vector3& spin : {fan->MaxSpeed, fan->EngineForce})
          EXPECT_TRUE(spin.x == 0 && spin.y > 0 && spin.z == 0)
              << "spins about (" << spin.x << ", " << spin.y << ", " << spin.z << ")";
      }
    });
    // Without this, a type that no item uses would pass with nothing checked.
    EXPECT_GT(items, 0) << "the catalogue sells no "
                        << EnumNames(kind.type)[static_cast<std::size_t>(kind.type)];
  }
}

template <class E>
std::string NameOf(E value) {
  // The argument selects the enumeration's name table and its value is the index, so this works
  // for enumerations that count up from 0 without gaps.
  return std::string(EnumNames(value)[static_cast<std::size_t>(value)]);
}

// What the shop sells must go together: a processor needs a board of its socket and a cooler
// that fits it (an empty socket list fits all), memory a board of its type, and a DIMM2 card
// or an M.2 shield a board that names it as its own.
TEST(RecordTemplatesShipped, EveryProcessorMemoryModuleAndBoardCardHasABoardToGoOn) {
  using T = EnumItemType;
  AssetLibrary assets(KB_ASSETS_DIR);
  const std::shared_ptr<const ContentData> content = ContentData::Load(assets, "catalogue.json");
  ASSERT_NE(content, nullptr);
  // Runs use on each item of the type whose template loads. Items without a template are passed
  // over here, so the counters at the end are needed to show that something was examined.
  const auto partsOf = [&](T type, auto use) {
    content->ForEachItem([&](const ItemObject& item) {
      const GameObject* part = item.itemType == type ? assets.Template(item.PrefabObject) : nullptr;
      if (part) use(item, *part);
    });
  };

  std::set<SoketType> boardSockets, cooledSockets;
  std::set<RamType> boardMemory;
  // Holds template addresses, not names. The later lookup depends on the library giving the same
  // object whenever the same template is asked for.
  std::set<const GameObject*> boardCards;
  bool anyCoolerFitsAll = false;
  // Boards and coolers are gathered before processors, memory and cards are checked; in another
  // order the sets would still be empty and each lookup would fail.
  partsOf(T::Motherboard, [&](const ItemObject& item, const GameObject& part) {
    const auto* board = part.GetComponent<Motherboard>();
    if (!board) return;
    boardSockets.insert(board->BoardSoketType);
    boardMemory.insert(board->MemoryTypeSupport);
    if (board->DIMM2Prefab) boardCards.insert(board->DIMM2Prefab.Get());
    // A board without M.2 slots needs no shield, so its link is not looked at. Otherwise the
    // shield's template must be named after the board: save key "X" calls for "XM2Radiator".
    if (!board->M2Slots.empty()) {
      EXPECT_EQ(board->M2ShieldPrefab.Get(), assets.Template(item.SaveKey + "M2Radiator"))
          << item.SaveKey << " shields its M.2 slots with another board's shield";
    }
  });
  // An empty list adds nothing to the set, so it is remembered in a flag that stays true once set.
  // Both kinds of cooler, air and liquid, feed the same two variables.
  const auto cools = [&](const std::vector<SoketType>& sockets) {
    anyCoolerFitsAll = anyCoolerFitsAll || sockets.empty();
    cooledSockets.insert(sockets.begin(), sockets.end());
  };
  partsOf(T::ProcessorColler, [&](const ItemObject&, const GameObject& part) {
    if (const auto* cooler = part.GetComponent<CpuFan>()) cools(cooler->SupportSoketType);
  });
  partsOf(T::ProcessorLiquidColler, [&](const ItemObject&, const GameObject& part) {
    if (const auto* cooler = part.GetComponent<CpuLiquid>()) cools(cooler->SupportSoketType);
  });

  // Processors and modules are counted after their record is found, so a catalogue whose templates
  // lack the records fails at the end and does not pass unchecked.
  int processors = 0, modules = 0, cards = 0;
  partsOf(T::Processor, [&](const ItemObject& item, const GameObject& part) {
    const auto* cpu = part.GetComponent<Cpu>();
    if (!cpu) return;
    ++processors;
    EXPECT_TRUE(boardSockets.contains(cpu->SoketType))
        << item.SaveKey << ": no board of " << NameOf(cpu->SoketType);
    // A single cooler with an empty list satisfies this for each processor; the set matters when
    // there is no such cooler.
    EXPECT_TRUE(anyCoolerFitsAll || cooledSockets.contains(cpu->SoketType))
        << item.SaveKey << ": no cooler for " << NameOf(cpu->SoketType);
  });
  partsOf(T::RAM, [&](const ItemObject& item, const GameObject& part) {
    const auto* module = part.GetComponent<Ram>();
    if (!module) return;
    ++modules;
    EXPECT_TRUE(boardMemory.contains(module->MemoryType)) << item.SaveKey << ": no board takes "
                                                          << NameOf(module->MemoryType);
  });
  partsOf(T::DIMM2, [&](const ItemObject& item, const GameObject& part) {
    ++cards;
    // Compares addresses: the card must be the very template that some board's DIMM2Prefab links
    // to, and an equal-looking one does not count.
    EXPECT_TRUE(boardCards.contains(&part)) << item.SaveKey << ": no board takes this card";
  });
  EXPECT_GT(processors, 0);
  EXPECT_GT(modules, 0);
  EXPECT_GT(cards, 0);
}

}  // namespace
}  // namespace kb
