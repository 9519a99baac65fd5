// Orders by mail, as the player takes them: the browser opened on a table's computer, its
// start page leading to the mail, a message read (and still read after a restart), an order
// accepted once with its box on the one free shelf place, a second order refused with every
// place taken, the order paid when a computer that meets it is carried onto its place, and
// that computer never paid for again when carried onto the place of a later order it meets.

#include "tests/app/RunnerFixture.h"

namespace kb::test {
namespace {

constexpr const char* kScreen = "\"Tables/Table 1/Monitor Place/Monitor/Screen/MonitorScreen(Clone)/OS";
constexpr const char* kMailPage = "/Programs/BrowserWindow(Clone)/Window/Content/Pages/Mail";
constexpr const char* kOrderBox = "\"Shelves/Shelf 1/Order Anchor 0/OrderBox(Clone)\"";

std::string Screen(const std::string& rest) { return kScreen + rest + "\""; }
std::string Desktop(const std::string& rest) { return Screen("/Desktop" + rest); }
std::string Mail(const std::string& rest) { return Desktop(kMailPage + rest); }

// Switches the middle table's computer on, enters its monitor, unlocks it and opens the
// mail from the browser's start page.
const std::string kOpenMail = std::string(kWalkToMiddleTable) + kUnlockMiddleComputer + "press " +
                              Desktop("/Icons/Browser") + "\nframes 3\n" + "press " +
                              Desktop("/Programs/BrowserWindow(Clone)/Window/Content/Pages/Home/Mail Link") +
                              "\nframes 3\n";

// From the front of a table to the front of the second shelf unit: back, sideways to the
// right by `steps` frames, and turned right to face it (240 from the left table, 48 from the right).
std::string ToShelvesFrom(int steps) {
  return "joystick 0 -1 40\njoystick 1 0 " + std::to_string(steps) + "\ndrag 200 360 1100 360 30\nframes 3\n";
}

class MailScenarioTest : public RunnerFixture {
 protected:
  // Computers on the middle table (whose monitor shows the mail) and the left one (to be
  // delivered, with the graphics card that the third order also asks for); cases on three
  // of the four shelf places, so only the first place of the second shelf unit (index 5) is
  // free.
  void SetUp() override {
    RunnerFixture::SetUp();
    std::string setup = CompleteComputerKeys(0) + CompleteComputerKeys(1);
    setup += "pref set text 0InstalledGPUName0 VertexV4\npref set int \"0GPUInstall: 0\" 1\n";
    for (int place : {3, 4, 6}) setup += "pref set text \"CaseInstallOnTable: " + std::to_string(place) + "\" AeroM\n";
    ASSERT_EQ(Play(setup, "").exitCode, 0);
  }
};

TEST_F(MailScenarioTest, AnOrderReadAndAcceptedOnceWaitsOnItsShelfPlaceAndIsPaidOnceForTheComputerDelivered) {
  std::string first = kOpenMail;
  first += "expect active " + Mail("/Menu") + " true\n";
  first += "expect children " + Mail("/Menu/Messages") + " 5\n";
  first += "expect active " + Mail("/Menu/Messages/Message 0/Unread") + " true\n";
  first += "expect text " + Mail("/Menu/Messages/Message 0/Sender") + " \"Anna Kowalska\"\n";
  first += "expect text " + Mail("/Menu/Messages/Message 0/Price") + " \"450 $\"\n";
  first += "press " + Mail("/Menu/Messages/Message 0") + "\nframes 3\n";
  first += "expect active " + Mail("/Message") + " true\n";
  first += "expect text " + Mail("/Message/Subject") + " \"A computer for my office\"\n";
  first += "expect pref UserReadTheMassage:0 1\n";
  // Accepted: the box stands on the free place, and a second press changes nothing.
  first += "press " + Mail("/Message/Order/Accept") + "\nframes 3\n";
  first += "expect pref MissionAcceptedOnPlace:0 5\n";
  first += "expect exists " + std::string(kOrderBox) + "\n";
  first += "expect text " + Mail("/Message/Order/Accept/Label") + " \"Order accepted\"\n";
  first += "press " + Mail("/Message/Order/Accept") + "\nframes 3\n";
  first += "expect log \"OrderTaken: 0\"\n";
  first += "expect children \"Shelves/Shelf 1/Order Anchor 0\" 1\n";
  first += "expect pref MissionAcceptedOnPlace:0 5\n";
  // Back in the list the message shows read; the next order finds no free place.
  first += "press " + Mail("/Message/Back") + "\nframes 3\n";
  first += "expect active " + Mail("/Menu/Messages/Message 0/Unread") + " false\n";
  first += "expect active " + Mail("/Menu/Messages/Message 2/Unread") + " true\n";
  first += "press " + Mail("/Menu/Messages/Message 1") + "\nframes 3\n";
  first += "press " + Mail("/Message/Order/Accept") + "\nframes 3\n";
  first += "expect log \"NoFreePlace: 1\"\n";
  first += "expect nopref MissionAcceptedOnPlace:1\n";
  first += "expect text " + Mail("/Message/Order/Accept/Label") + " \"Accept order\"\n";
  for (const char* anchor : {"Shelf 0/Order Anchor 0", "Shelf 0/Order Anchor 1", "Shelf 1/Order Anchor 1"})
    first += "expect children \"Shelves/" + std::string(anchor) + "\" 0\n";
  first += "expect children \"Shelves/Shelf 1/Order Anchor 0\" 1\n";
  RunResult run = Play(first, "");
  ASSERT_EQ(run.exitCode, 0) << run.output;

  // After a restart: the box is on the shelf; the left table's computer, carried onto the
  // place under it, meets the order and is paid for.
  run = Play(std::string(kWalkToLeftTable) + R"S(
tap "Tables/Table 0/CaseTransform/AeroM(Clone)/Colider"
frames 5
press HUD/CaseActions/Take
frames 5
)S" + ToShelvesFrom(240) + R"S(
expect exists "Shelves/Shelf 1/Order Anchor 0/OrderBox(Clone)"
touchobject "Shelves/Shelf 1/Order Anchor 0/OrderBox(Clone)/Label"
expect nolog "OrderPaid"
tap "Shelves/Shelf 1/Place 0/PlaceOutline"
frames 3
expect exists "Shelves/Shelf 1/Place 0/AeroM(Clone)"
expect log "OrderPaid: 0 450"
expect pref MissionPaid:0 1
expect nopref MissionAcceptedOnPlace:0
expect pref Balance 1950
expect children "Shelves/Shelf 1/Order Anchor 0" 0
expect pref "DeliveredForMission: 5" 0
)S", "");
  ASSERT_EQ(run.exitCode, 0) << run.output;

  // The paid order has left the mail; the message opened but not accepted stays read.
  std::string third = kOpenMail;
  third += "expect missing " + Mail("/Menu/Messages/Message 0") + "\n";
  third += "expect active " + Mail("/Menu/Messages/Message 1/Unread") + " false\n";
  third += "expect active " + Mail("/Menu/Messages/Message 2/Unread") + " true\n";
  third += "expect children " + Mail("/Menu/Messages") + " 5\n";
  third += "expect pref Balance 1950\n";
  run = Play(third, "");
  ASSERT_EQ(run.exitCode, 0) << run.output;

  // The delivered computer, carried off its place to the right table, keeps its mark there.
  run = Play(std::string(kWalkToLeftTable) + ToShelvesFrom(240) + kCarryFromShelfToRightTable + R"S(
expect exists "Tables/Table 2/CaseTransform/AeroM(Clone)"
expect pref "DeliveredForMission: 2" 0
expect nopref "DeliveredForMission: 5"
)S", "");
  ASSERT_EQ(run.exitCode, 0) << run.output;

  // The third order, a repair the same computer meets, takes the place it left...
  std::string fifth = kOpenMail;
  fifth += "press " + Mail("/Menu/Messages/Message 2") + "\nframes 3\n";
  fifth += "press " + Mail("/Message/Order/Accept") + "\nframes 3\n";
  fifth += "expect pref MissionAcceptedOnPlace:2 5\n";
  run = Play(fifth, "");
  ASSERT_EQ(run.exitCode, 0) << run.output;

  // ...and the computer carried back onto it earns nothing: the order waits for another.
  run = Play(std::string(kWalkToRightTable) + R"S(
tap "Tables/Table 2/CaseTransform/AeroM(Clone)/Colider"
frames 5
press HUD/CaseActions/Take
frames 5
)S" + ToShelvesFrom(48) + R"S(
tap "Shelves/Shelf 1/Place 0/PlaceOutline"
frames 3
expect exists "Shelves/Shelf 1/Place 0/AeroM(Clone)"
expect log "OrderAlreadyDelivered: 2 paid for: 0"
expect nolog "OrderPaid"
expect nopref MissionPaid:2
expect pref MissionAcceptedOnPlace:2 5
expect pref Balance 1950
expect children "Shelves/Shelf 1/Order Anchor 0" 1
)S", "");
  EXPECT_EQ(run.exitCode, 0) << run.output;
}

}  // namespace
}  // namespace kb::test
