// The shipped liquid coolers in the shipped case models, played in the workshop: every
// radiator mount takes a radiator of its size, inside the case and clear of every board model
// the case takes with the pump on it, except where a board's DIMM2 card stands in the way; a
// fitted radiator refuses exactly the fan mounts it covers; and the cooler comes out whole.
// The pump goes on the board's cooler slot as the board fits it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetLibrary.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Cloner.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "hardware/Case.h"
#include "hardware/Motherboard.h"
#include "hardware/records/CpuLiquid.h"
#include "player/Interactable.h"
#include "player/StayColidersCheck.h"

namespace kb {
namespace {

// A board controller as the case sees it: its size and its cooler slot.
class RadiatorTestBoard final : public MotherboardBase {
  KB_COMPONENT(RadiatorTestBoard)
 public:
  void ConectTermalPaste() override {}
  void ConectM2(int) override {}
  void DisconectM2(int) override {}
  void TryConectGPU(int) override {}
  void DisconectGPU(int) override {}

  void Fields(FieldVisitor& v) override {
    v.Field("BoardSize", BoardSize);
    v.Field("CPUFanSlot", CPUFanSlot);
  }
};
KB_REGISTER_COMPONENT(RadiatorTestBoard);

// A board model that does not carry its controller yet gets the stand-in, on its cooler slot.
void AddStandInBoard(GameObject& model, MotherboardSize size) {
  auto* standIn = model.AddComponent<RadiatorTestBoard>();
  standIn->BoardSize = size;
  for (Slot* slot : model.GetComponentsInChildren<Slot>(true))
    if (slot->Type == SlotType::CPUFan) standIn->CPUFanSlot = slot;
}

struct Mount {
  const char* caseModel;
  const char* board;
  MotherboardSize boardSize;
  const char* cooler;
  RadiatorSize size;
  int index;
};

// Every radiator mount of the four case models, each with a board model the case takes.
const Mount kMounts[] = {
    {"AeroM", "ForgeB4", MotherboardSize::ATX, "Glacier240", RadiatorSize::size_240, 0},
    {"Tower7White", "ForgeX5", MotherboardSize::ATX, "Riptide240RGB", RadiatorSize::size_240, 0},
    {"Tower7White", "ForgeM4", MotherboardSize::Micro_ITX, "Glacier360", RadiatorSize::size_360, 0},
    {"CubeMini", "PylonH3", MotherboardSize::Mini_ITX, "Riptide240RGB", RadiatorSize::size_240, 0},
    {"MonolithXL", "PylonZ3", MotherboardSize::ATX, "Riptide360RGB", RadiatorSize::size_360, 0},
    {"MonolithXL", "ForgeX5", MotherboardSize::ATX, "Glacier360", RadiatorSize::size_360, 1},
};

// Every board model in every radiator mount of every case that takes it...
const Mount kEveryBoardInEveryMount[] = {
    {"AeroM", "ForgeB4", MotherboardSize::ATX, "Glacier240", RadiatorSize::size_240, 0},
    {"AeroM", "ForgeX5", MotherboardSize::ATX, "Glacier240", RadiatorSize::size_240, 0},
    {"AeroM", "PylonZ3", MotherboardSize::ATX, "Glacier240", RadiatorSize::size_240, 0},
    {"AeroM", "ForgeM4", MotherboardSize::Micro_ITX, "Glacier240", RadiatorSize::size_240, 0},
    {"AeroM", "RelicA3", MotherboardSize::Micro_ITX, "Glacier240", RadiatorSize::size_240, 0},
    {"Tower7White", "ForgeB4", MotherboardSize::ATX, "Riptide240RGB", RadiatorSize::size_240, 0},
    {"Tower7White", "ForgeB4", MotherboardSize::ATX, "Glacier360", RadiatorSize::size_360, 0},
    {"Tower7White", "ForgeX5", MotherboardSize::ATX, "Riptide240RGB", RadiatorSize::size_240, 0},
    {"Tower7White", "ForgeX5", MotherboardSize::ATX, "Glacier360", RadiatorSize::size_360, 0},
    {"Tower7White", "PylonZ3", MotherboardSize::ATX, "Riptide240RGB", RadiatorSize::size_240, 0},
    {"Tower7White", "PylonZ3", MotherboardSize::ATX, "Glacier360", RadiatorSize::size_360, 0},
    {"Tower7White", "SummitT4", MotherboardSize::E_ATX, "Riptide240RGB", RadiatorSize::size_240, 0},
    {"Tower7White", "PylonW7", MotherboardSize::E_ATX, "Riptide240RGB", RadiatorSize::size_240, 0},
    {"Tower7White", "ForgeM4", MotherboardSize::Micro_ITX, "Riptide240RGB", RadiatorSize::size_240, 0},
    {"Tower7White", "ForgeM4", MotherboardSize::Micro_ITX, "Glacier360", RadiatorSize::size_360, 0},
    {"Tower7White", "RelicA3", MotherboardSize::Micro_ITX, "Riptide240RGB", RadiatorSize::size_240, 0},
    {"Tower7White", "RelicA3", MotherboardSize::Micro_ITX, "Glacier360", RadiatorSize::size_360, 0},
    {"CubeMini", "ForgeM4", MotherboardSize::Micro_ITX, "Riptide240RGB", RadiatorSize::size_240, 0},
    {"CubeMini", "RelicA3", MotherboardSize::Micro_ITX, "Riptide240RGB", RadiatorSize::size_240, 0},
    {"CubeMini", "PylonH3", MotherboardSize::Mini_ITX, "Riptide240RGB", RadiatorSize::size_240, 0},
    {"MonolithXL", "ForgeB4", MotherboardSize::ATX, "Riptide360RGB", RadiatorSize::size_360, 0},
    {"MonolithXL", "ForgeB4", MotherboardSize::ATX, "Glacier360", RadiatorSize::size_360, 1},
    {"MonolithXL", "ForgeX5", MotherboardSize::ATX, "Riptide360RGB", RadiatorSize::size_360, 0},
    {"MonolithXL", "ForgeX5", MotherboardSize::ATX, "Glacier360", RadiatorSize::size_360, 1},
    {"MonolithXL", "PylonZ3", MotherboardSize::ATX, "Riptide360RGB", RadiatorSize::size_360, 0},
    {"MonolithXL", "PylonZ3", MotherboardSize::ATX, "Glacier360", RadiatorSize::size_360, 1},
    {"MonolithXL", "SummitT4", MotherboardSize::E_ATX, "Riptide360RGB", RadiatorSize::size_360, 0},
    {"MonolithXL", "SummitT4", MotherboardSize::E_ATX, "Glacier360", RadiatorSize::size_360, 1},
    {"MonolithXL", "PylonW7", MotherboardSize::E_ATX, "Riptide360RGB", RadiatorSize::size_360, 0},
    {"MonolithXL", "PylonW7", MotherboardSize::E_ATX, "Glacier360", RadiatorSize::size_360, 1},
};
// ...but the top 360 mm mount of the Tower 7 sits over the DIMM2 card of the two big boards.
const Mount kRadiatorOverADimm2Card[] = {
    {"Tower7White", "SummitT4", MotherboardSize::E_ATX, "Glacier360", RadiatorSize::size_360, 0},
    {"Tower7White", "PylonW7", MotherboardSize::E_ATX, "Glacier360", RadiatorSize::size_360, 0},
};

std::string Describe(const Mount& mount) {
  return std::string(mount.cooler) + " on " + mount.board + " in " + mount.caseModel + " mount " + std::to_string(mount.index);
}

bool Lists(const std::vector<Ref<Slot>>& slots, const Slot& slot) {
  return std::any_of(slots.begin(), slots.end(),
                     [&](const Ref<Slot>& listed) { return listed.Get() == &slot; });
}

// A box collider's extent in the frame of `frame`; exact, as the case's mounts turn only by
// right angles.
struct Extent {
  Vector3 min{1e9f, 1e9f, 1e9f};
  Vector3 max{-1e9f, -1e9f, -1e9f};
};

Extent ExtentIn(const GameObject& object, const GameObject& frame) {
  const auto* box = object.GetComponent<BoxCollider>();
  const Vector3 half = box->size * 0.5f;
  Extent extent;
  for (int corner = 0; corner < 8; ++corner) {
    const Vector3 local{corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y,
                        corner & 4 ? half.z : -half.z};
    const Vector3 at = frame.InverseTransformPoint(object.TransformPoint(box->center + local));
    extent.min = {std::min(extent.min.x, at.x), std::min(extent.min.y, at.y), std::min(extent.min.z, at.z)};
    extent.max = {std::max(extent.max.x, at.x), std::max(extent.max.y, at.y), std::max(extent.max.z, at.z)};
  }
  return extent;
}

constexpr float kTouch = 1e-4f;  // m; boxes closer than this count as apart

bool Overlap(const Extent& a, const Extent& b) {
  return a.min.x < b.max.x - kTouch && b.min.x < a.max.x - kTouch && a.min.y < b.max.y - kTouch &&
         b.min.y < a.max.y - kTouch && a.min.z < b.max.z - kTouch && b.min.z < a.max.z - kTouch;
}

bool Contains(const Extent& outer, const Extent& inner) {
  return inner.min.x > outer.min.x - kTouch && inner.min.y > outer.min.y - kTouch &&
         inner.min.z > outer.min.z - kTouch && inner.max.x < outer.max.x + kTouch &&
         inner.max.y < outer.max.y + kTouch && inner.max.z < outer.max.z + kTouch;
}

bool AllShown(const GameObject& part, bool shown) {
  const auto renderers = part.GetComponentsInChildren<MeshRenderer>(true);
  return !renderers.empty() && std::all_of(renderers.begin(), renderers.end(),
                                           [&](const MeshRenderer* r) { return r->Enabled() == shown; });
}

class RadiatorContentTest : public ::testing::Test {
 protected:
  RadiatorContentTest() : assets(KB_ASSETS_DIR) {}

  // The workshop with the row's case on table 0, opened up (glass, side and front panel off)
  // so that the board and the front fans can go in; the row's board in it with the cooler's
  // pump on its cooler slot, as the board fits it.
  void Open(const Mount& row) {
    world.reset();
    prefs.DeleteAll();
    Log::Clear();
    prefs.SetString("CaseInstallOnTable: 0", row.caseModel);
    for (const char* cover :
         {"GlassInstallOnCase: 0", "SidePanelInstallOnCase: 0", "FrontPanelInstallOnCase: 0"})
      prefs.SetInt(cover, 0);
    world = std::make_unique<World>();
    world->SetAssets(&assets);
    world->SetPrefs(&prefs);
    ASSERT_TRUE(world->LoadScene("Workshop"));
    Frames(2);
    // The first start has just set every stock to its default.
    for (const char* item : {row.board, row.cooler}) prefs.SetInt(std::string(item) + "ItemCount", 1);
    for (const char* fan : {"Whirl120", "Whirl140"}) prefs.SetInt(std::string(fan) + "ItemCount", 10);
    table = world->Find("Tables/Table 0")->GetComponent<TableBase>();
    computer = dynamic_cast<Case*>(table->CaseScript.Get());
    ASSERT_NE(computer, nullptr);

    boardModel = CloneTree(*assets.Template(row.board));
    if (!boardModel->GetComponent<MotherboardBase>()) AddStandInBoard(*boardModel, row.boardSize);
    computer->OnMotherboardOutline(boardModel.get(), row.board);
    ASSERT_NO_FATAL_FAILURE(Tap(computer->MotherboardSlot->InstallOutline));
    board = computer->MotherboardScript.Get();
    ASSERT_NE(board, nullptr);
    board->CPUFanName = row.cooler;
    GameObject* pump = board->CPUFanSlot->Connect(assets.Template(row.cooler), false);
    ASSERT_NE(pump, nullptr);
    cooler = pump->GetComponent<CpuLiquid>();
    board->CpuLiquidComponent = cooler;
    Frames(2);
  }

  // Places the radiator in the row's mount with a tap on its lit install highlight.
  void PlaceRadiator(const Mount& row) {
    computer->OnLiquidRadiatorOutline(row.size);
    ASSERT_NO_FATAL_FAILURE(Tap(MountOf(row)->InstallOutline));
    Frames(5);
    ASSERT_TRUE(MountOf(row)->IsOccupied());
  }

  const std::vector<Ref<Slot>>& MountsOfSize(const Mount& row) const {
    return row.size == RadiatorSize::size_360 ? computer->LiquidRadiators_360 : computer->LiquidRadiators_240;
  }
  Slot* MountOf(const Mount& row) const {
    return MountsOfSize(row).at(static_cast<std::size_t>(row.index)).Get();
  }

  Extent InCase(const GameObject& object) const { return ExtentIn(object, *computer->Owner()); }

  // A tap on a highlight, which only a lit one can take.
  static void Tap(const Ref<GameObject>& highlight) {
    ASSERT_TRUE(highlight && highlight->ActiveInHierarchy()) << "the highlight is not lit";
    highlight->GetComponent<Interactable>()->Hit();
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world->Frame(Time::kFixedStep);
  }

  int Stock(const std::string& key) { return prefs.GetInt(key + "ItemCount", 0); }
  // The slot's objects besides its two highlights.
  static std::size_t PartsIn(const Slot& slot) { return slot.Owner()->ChildCount() - 2; }

  AssetLibrary assets;
  MemoryPreferenceStore prefs;
  std::unique_ptr<World> world;
  std::unique_ptr<GameObject> boardModel;
  TableBase* table = nullptr;
  Case* computer = nullptr;
  MotherboardBase* board = nullptr;
  CpuLiquid* cooler = nullptr;
};

TEST_F(RadiatorContentTest, EveryMountTakesTheRadiatorOfItsSizeInsideTheCase) {
  for (const Mount& row : kEveryBoardInEveryMount) {
    SCOPED_TRACE(Describe(row));
    ASSERT_NO_FATAL_FAILURE(Open(row));

    computer->OnLiquidRadiatorOutline(row.size);
    for (const auto* group : {&computer->LiquidRadiators_240, &computer->LiquidRadiators_360})
      for (const Ref<Slot>& mount : *group)
        EXPECT_EQ(mount->InstallOutline->ActiveSelf(), group == &MountsOfSize(row));
    Slot* mount = MountOf(row);
    ASSERT_NO_FATAL_FAILURE(Tap(mount->InstallOutline));
    GameObject* radiator = cooler->Radiator.Get();
    EXPECT_TRUE(AllShown(*radiator, false)) << "the trial radiator shows";
    Frames(5);

    ASSERT_EQ(mount->ComponentObject.Get(), radiator);
    EXPECT_TRUE(radiator->ActiveInHierarchy());
    EXPECT_TRUE(AllShown(*radiator, true));
    EXPECT_TRUE(Contains(InCase(*computer->MainColider), InCase(*cooler->RadiatorCheckColider->Owner())));
    for (const StayColidersCheck* own : {cooler->RadiatorCheckColider.Get(), cooler->PompaCheckColider.Get()})
      for (const StayColidersCheck* other : computer->Owner()->GetComponentsInChildren<StayColidersCheck>())
        EXPECT_FALSE(other != own && Overlap(InCase(*own->Owner()), InCase(*other->Owner())))
            << own->Owner()->Path() << " reaches into " << other->Owner()->Path();
    EXPECT_EQ(prefs.GetInt("CPUFanInstall: 0"), 1);
    EXPECT_EQ(prefs.GetInt("0" + std::string(row.cooler) + "RadiatorSlot", -1), row.index);
    EXPECT_EQ(Stock(row.cooler), 0);
    EXPECT_EQ(Log::ErrorCount(), 0u);
  }
}

// The fit test refuses the radiator where the board's DIMM2 card stands in its way, lights the
// card as what is in the way, and keeps nothing of the attempt.
TEST_F(RadiatorContentTest, ARadiatorOverADimm2CardIsRefusedAndTheCardLights) {
  for (const Mount& row : kRadiatorOverADimm2Card) {
    SCOPED_TRACE(Describe(row));
    ASSERT_NO_FATAL_FAILURE(Open(row));
    computer->OnLiquidRadiatorOutline(row.size);
    ASSERT_NO_FATAL_FAILURE(Tap(MountOf(row)->InstallOutline));
    Frames(5);
    EXPECT_FALSE(MountOf(row)->IsOccupied());
    const GameObject* blocker = cooler->RadiatorCheckColider->ColisionObject.Get();
    ASSERT_NE(blocker, nullptr);
    EXPECT_NE(blocker->Path().find("DIMM2"), std::string::npos) << blocker->Path();
    const auto* fullBoard = dynamic_cast<const Motherboard*>(board);
    ASSERT_NE(fullBoard, nullptr);
    const Slot* card = fullBoard->DIMM2Slots.empty() ? nullptr : fullBoard->DIMM2Slots[0].Get();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->RemoveOutline->ActiveSelf()) << "the card is shown as what is in the way";
    EXPECT_EQ(prefs.GetInt("0" + std::string(row.cooler) + "RadiatorSlot", -1), -1);
    EXPECT_EQ(Stock(row.cooler), 1);
    EXPECT_EQ(Log::ErrorCount(), 0u);
  }
}

TEST_F(RadiatorContentTest, AFittedRadiatorRefusesExactlyTheFanMountsItCovers) {
  for (const Mount& row : kMounts) {
    SCOPED_TRACE(Describe(row));
    ASSERT_NO_FATAL_FAILURE(Open(row));
    ASSERT_NO_FATAL_FAILURE(PlaceRadiator(row));
    Slot* mount = MountOf(row);
    const Extent radiator = InCase(*cooler->RadiatorCheckColider->Owner());
    for (const bool big : {false, true})
      for (const Ref<Slot>& fan : big ? computer->Fan140Slots : computer->Fan120Slots) {
        SCOPED_TRACE(fan->Owner()->name);
        const bool covered = Lists(big ? mount->BlockFan_140 : mount->BlockFan_120, *fan);
        EXPECT_EQ(Overlap(radiator, InCase(*fan->InstallOutline)), covered) << "the radiator's reach";
        const std::string key = big ? "Whirl140" : "Whirl120";
        if (big)
          computer->OnFan140Outline(assets.Template(key), key);
        else
          computer->OnFan120Outline(assets.Template(key), key);
        ASSERT_NO_FATAL_FAILURE(Tap(fan->InstallOutline));
        Frames(5);
        EXPECT_EQ(fan->IsOccupied(), !covered);
        EXPECT_EQ(mount->RemoveOutline->ActiveSelf(), covered);
      }
  }
}

TEST_F(RadiatorContentTest, TheCoolerComesOutWholeWithThePumpAndRadiatorTapped) {
  for (const Mount& row : kMounts) {
    SCOPED_TRACE(Describe(row));
    ASSERT_NO_FATAL_FAILURE(Open(row));
    ASSERT_NO_FATAL_FAILURE(PlaceRadiator(row));
    Slot* mount = MountOf(row);
    table->SetDisconectMode(true);
    EXPECT_TRUE(mount->RemoveOutline->ActiveSelf());

    board->PompaRadyForDestroy = true;  // the board's half: the pump was tapped first
    ASSERT_NO_FATAL_FAILURE(Tap(mount->RemoveOutline));
    Frames(1);

    EXPECT_FALSE(mount->IsOccupied() || board->CPUFanSlot->IsOccupied());
    EXPECT_EQ(PartsIn(*mount), 0u);
    EXPECT_EQ(PartsIn(*board->CPUFanSlot), 0u);
    EXPECT_EQ(Stock(row.cooler), 1);
    EXPECT_EQ(prefs.GetInt("CPUFanInstall: 0", -1), 0);
    EXPECT_FALSE(prefs.HasKey("InstalledCPUFanName0") ||
                 prefs.HasKey("0" + std::string(row.cooler) + "RadiatorSlot"));
  }
}

}  // namespace
}  // namespace kb
