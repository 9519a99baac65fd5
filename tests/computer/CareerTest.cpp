// The room's orders on two display places: an order's box put on the first free place once,
// refused when every place is taken, paid once when a computer that meets the order is put
// on its place, and what a restart brings back. Requirements are read from the keys of the
// computer on the place.

#include "computer/Career.h"

#include <gtest/gtest.h>

#include "core/Balance.h"
#include "core/SaveKeys.h"
#include "core/TypedPrefs.h"
#include "engine/log/Log.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/scene/World.h"
#include "workshop/BuildKeys.h"
#include "workshop/CasePlace.h"
#include "workshop/TableLinks.h"

namespace kb {
namespace {

class CareerTestManager final : public TableManagerBase {
  KB_COMPONENT(CareerTestManager)
};

Requirement Need(RequirementType type, std::string item = "", int count = 0) {
  Requirement requirement;
  requirement.requirement = type;
  requirement.StringValue = std::move(item);
  requirement.IntValue = count;
  return requirement;
}

Mission Order(MissionType type, float price, GameObject* box, std::vector<Requirement> requirements) {
  Mission mission;
  mission.missionType = type;
  mission.OrderPrice = price;
  mission.OrderObject = box;
  mission.Requirements = std::move(requirements);
  return mission;
}

constexpr int kTables = 3;  // the places' indexes follow three tables: 3 and 4

class CareerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.SetPrefs(&prefs);
    prefs.SetFloat("Balance", 100);
  }

  // The room as it starts: the manager with its tables and places, the balance, the orders.
  void StartRoom() {
    world.Clear();
    GameObject* systems = world.CreateObject("Systems");
    balance = systems->AddComponent<Balance>();
    auto* manager = world.CreateObject("Tables")->AddComponent<CareerTestManager>();
    manager->Tables.resize(kTables);
    box = world.CreateObject("Box template");
    box->SetActive(false);
    career = world.CreateObject("Career")->AddComponent<Career>();
    for (int p = 0; p < 2; ++p) {
      GameObject* place = world.CreateObject("Place " + std::to_string(p));
      place->AddComponent<CasePlace>();
      world.CreateObject("Highlight", place);
      places[p] = place;
      anchors[p] = world.CreateObject("Anchor " + std::to_string(p));
      manager->Places.push_back(place);
      career->OrderPlaces.push_back({place, anchors[p]});
    }
    const Mission repair = Order(MissionType::FixItemInPC, 80, box, {Need(RequirementType::Fix_PSU)});
    career->Missions = {Order(MissionType::BuildKitbench, 450.5f, box,
                              {Need(RequirementType::Install_NewCPU, "KoraQ5Plus"), Need(RequirementType::Install_NewRAM, "", 2)}),
                        Order(MissionType::FixItemInPC, 10, nullptr, {}), repair, repair};
    world.Frame(1.0 / 60);
  }

  struct Fitted {
    std::string part;  // "CPU": "CPUInstall: " and "InstalledCPUName"
    int slot;          // -1 for a part without slots
    std::string item;
  };
  // A computer put on place p, its keys already at the place's index, as a move leaves them.
  void Deliver(int p, const std::vector<Fitted>& parts) {
    const int t = kTables + p;
    for (const Fitted& fitted : parts) {
      const std::string slot = fitted.slot < 0 ? "" : std::to_string(fitted.slot);
      prefs.SetString(MakeKey(slot, "Installed", fitted.part, "Name", t), fitted.item);
      prefs.SetInt(MakeKey(slot, fitted.part, "Install: ", t), 1);
    }
    world.CreateObject("Computer", places[p]);
    world.Frame(1.0 / 60);
  }

  std::size_t Boxes(int p) const { return anchors[p]->ChildCount(); }

  MemoryPreferenceStore prefs;
  World world;
  Career* career = nullptr;
  Balance* balance = nullptr;
  GameObject* box = nullptr;
  GameObject* places[2] = {};
  GameObject* anchors[2] = {};
};

TEST_F(CareerTest, AnOrderTakesTheFirstFreePlaceOnceAndIsRefusedWhenNoneIsFree) {
  StartRoom();
  EXPECT_EQ(career->AcceptOrder(0), OrderAccept::Placed);
  EXPECT_EQ(career->AcceptedPlace(0), 3);
  EXPECT_EQ(Boxes(0), 1u);
  EXPECT_EQ(career->AcceptOrder(0), OrderAccept::Taken);
  EXPECT_EQ(Boxes(0), 1u);
  EXPECT_EQ(Boxes(1), 0u);

  EXPECT_EQ(career->AcceptOrder(1), OrderAccept::NoObject);
  EXPECT_FALSE(career->IsAccepted(1));
  EXPECT_EQ(career->AcceptOrder(9), OrderAccept::NoMission);

  // The second place holds a computer: no place is free.
  world.CreateObject("Computer", places[1]);
  EXPECT_EQ(career->AcceptOrder(2), OrderAccept::NoFreePlace);
  EXPECT_FALSE(career->IsAccepted(2));
  EXPECT_EQ(Boxes(1), 0u);
  EXPECT_FLOAT_EQ(balance->BalanceValue, 100);
}

TEST_F(CareerTest, ADeliveredComputerIsPaidOnceWhenItMeetsTheOrder) {
  StartRoom();
  ASSERT_EQ(career->AcceptOrder(0), OrderAccept::Placed);
  // One memory module of the two asked for: not yet.
  Deliver(0, {{"CPU", -1, "KoraQ5Plus"}, {"RAM", 0, "Pulse8GBDDR4"}});
  EXPECT_FALSE(career->IsPaid(0));
  EXPECT_FLOAT_EQ(balance->BalanceValue, 100);

  // Taken off, a second module fitted, and put back.
  world.DestroyImmediate(places[0]->Child(1));
  world.Frame(1.0 / 60);
  Deliver(0, {{"RAM", 1, "Pulse8GBDDR4"}});
  EXPECT_TRUE(career->IsPaid(0));
  EXPECT_FALSE(career->IsAccepted(0));
  EXPECT_FLOAT_EQ(balance->BalanceValue, 550.5f);
  EXPECT_FLOAT_EQ(prefs.GetFloat("Balance"), 550.5f);
  world.Frame(1.0 / 60);
  EXPECT_EQ(Boxes(0), 0u);
  EXPECT_EQ(career->AcceptOrder(0), OrderAccept::Taken);

  // After a restart the paid order stays paid, with the computer still on its place.
  StartRoom();
  world.CreateObject("Computer", places[0]);
  world.Frame(1.0 / 60);
  EXPECT_FLOAT_EQ(balance->BalanceValue, 550.5f);
  EXPECT_EQ(Boxes(0), 0u);
}

// A computer paid for, carried off its place and back onto the place of a later order that
// it also meets, earns nothing more, before or after a restart; the order waits for another.
TEST_F(CareerTest, AComputerPaidForOnceIsNotPaidForOnAnotherOrder) {
  StartRoom();
  ASSERT_EQ(career->AcceptOrder(2), OrderAccept::Placed);
  Deliver(0, {{"PSU", -1, "Volt450"}});
  ASSERT_TRUE(career->IsPaid(2));
  EXPECT_EQ(prefs.GetInt(MakeKey(kDeliveredForMission, 3), -1), 2);
  EXPECT_FLOAT_EQ(balance->BalanceValue, 180);

  world.DestroyImmediate(places[0]->Child(1));
  world.Frame(1.0 / 60);
  ASSERT_EQ(career->AcceptOrder(3), OrderAccept::Placed);
  ASSERT_EQ(career->AcceptedPlace(3), 3);
  Deliver(0, {});
  EXPECT_FALSE(career->IsPaid(3));
  EXPECT_TRUE(career->IsAccepted(3));
  EXPECT_EQ(Boxes(0), 1u);
  EXPECT_FLOAT_EQ(balance->BalanceValue, 180);
  EXPECT_TRUE(Log::Contains("OrderAlreadyDelivered: 3 paid for: 2"));

  StartRoom();
  world.CreateObject("Computer", places[0]);
  world.Frame(1.0 / 60);
  EXPECT_FALSE(career->IsPaid(3));
  EXPECT_FLOAT_EQ(balance->BalanceValue, 180);

  // A computer without the mark meets the order and is paid.
  world.DestroyImmediate(places[0]->Child(1));
  world.Frame(1.0 / 60);
  prefs.DeleteKey(MakeKey(kDeliveredForMission, 3));
  Deliver(0, {});
  EXPECT_TRUE(career->IsPaid(3));
  EXPECT_FLOAT_EQ(balance->BalanceValue, 260);
}

TEST_F(CareerTest, AnAcceptedOrderKeepsItsPlaceAfterARestart) {
  StartRoom();
  ASSERT_EQ(career->AcceptOrder(2), OrderAccept::Placed);
  ASSERT_EQ(career->AcceptOrder(3), OrderAccept::Placed);
  EXPECT_EQ(career->AcceptedPlace(3), 4);
  StartRoom();
  EXPECT_EQ(Boxes(0), 1u);
  EXPECT_EQ(Boxes(1), 1u);
  EXPECT_EQ(career->AcceptOrder(0), OrderAccept::NoFreePlace);
  // The repair delivered to the second order's place pays that order, not the first.
  Deliver(1, {{"PSU", -1, "Volt450"}});
  EXPECT_FALSE(career->IsPaid(2));
  EXPECT_TRUE(career->IsPaid(3));
  EXPECT_FLOAT_EQ(balance->BalanceValue, 180);
}

TEST(CareerRequirementTest, RequirementsCountTheFittedPartsOfTheirKind) {
  MemoryPreferenceStore prefs;
  prefs.SetString("CaseInstallOnTable: 4", "AeroM");
  prefs.SetString("InstalledCPUName4", "KoraQ5Plus");
  prefs.SetInt("CPUInstall: 4", 1);
  prefs.SetString("InstalledPSUName4", "Volt450");
  prefs.SetInt("PSUInstall: 4", 0);  // taken out, its name left behind
  for (int slot : {0, 2}) {
    prefs.SetString(MakeKey(slot, "InstalledRAMName", 4), "Pulse8GBDDR4");
    prefs.SetInt(MakeKey(slot, "RAMInstall: ", 4), 1);
  }
  prefs.SetString("1InstalledFan120Name4", "Whirl120");
  prefs.SetInt("1Fan120Install: 4", 1);
  prefs.SetString("0InstalledFan140Name4", "Whirl140");
  prefs.SetInt("0Fan140Install: 4", 1);
  prefs.SetString("InstalledCPUName14", "KoraQ9Max");  // table 14, not slot 1 of table 4
  prefs.SetInt("CPUInstall: 14", 1);

  struct Case {
    Requirement requirement;
    bool met;
  };
  const Case cases[] = {
      {Need(RequirementType::Install_NewCase), true},
      {Need(RequirementType::Update_NewCase, "CubeMini"), false},
      {Need(RequirementType::Fix_CPU, "KoraQ5Plus"), true},
      {Need(RequirementType::Update_NewCPU, "KoraQ9Max"), false},
      {Need(RequirementType::Install_NewPSU), false},
      {Need(RequirementType::Update_NewRAM, "Pulse8GBDDR4", 2), true},
      {Need(RequirementType::Fix_RAM, "", 3), false},
      {Need(RequirementType::Fix_CaseFan, "", 2), true},
      {Need(RequirementType::Fix_CaseFan, "Whirl120", 2), false},
      {Need(RequirementType::Install_NewGPU), false},
      {Need(RequirementType::Fix_HDD), false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RequirementMet(prefs, 4, c.requirement), c.met)
        << EnumNames(c.requirement.requirement)[static_cast<std::size_t>(c.requirement.requirement)] << " "
        << c.requirement.StringValue << " x" << c.requirement.Count();
  EXPECT_EQ(PartOf(RequirementType::Fix_PSU), OrderPart::PSU);
  EXPECT_EQ(PartOf(RequirementType::Fix_Motherboard), OrderPart::Motherboard);
  EXPECT_EQ(PartOf(RequirementType::Update_NewHDD), OrderPart::HDD);
}

}  // namespace
}  // namespace kb
