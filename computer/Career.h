#pragma once
// The room's orders. The mail lists them; accepting one puts its object (the customer's
// box) on the anchor of a free display place, which reserves that place for the order. When
// a computer that meets every requirement of the order is put on that place, the order's
// price is paid into the balance and the box goes.
//
// A place is free when no computer stands on it and no order holds it. Accepted and paid
// orders are saved, so their boxes come back after a restart and an order is paid once. A
// computer paid for keeps that mark wherever it is carried, so it is never paid for again.

#include <string>
#include <vector>

#include "computer/CareerRequirements.h"
#include "engine/scene/GameObject.h"

namespace kb {

class Balance;
class CasePlace;
class PreferenceStore;

enum class MissionType { BuildKitbench = 0, FixItemInPC = 1, UpgradeItemInPC = 2, CleanPCFromViruses = 3 };

inline std::span<const std::string_view> EnumNames(MissionType) {
  static constexpr std::array<std::string_view, 4> kNames = {"BuildKitbench", "FixItemInPC", "UpgradeItemInPC",
                                                             "CleanPCFromViruses"};
  return kNames;
}

struct Mission {
  MissionType missionType = MissionType::BuildKitbench;
  std::string OrderName;          // text key: the sender in the list
  float OrderPrice = 0;           // dollars
  std::string OrderPreviewTitle;  // text key: the subject in the list
  std::string OrderMainTitle;     // text key: the message itself
  Ref<GameObject> OrderObject;    // the box put on the reserved place; may be none
  std::vector<Requirement> Requirements;

  void Fields(FieldVisitor& v) {
    v.Field("missionType", missionType);
    v.Field("OrderName", OrderName);
    v.Field("OrderPrice", OrderPrice);
    v.Field("OrderPreviewTitle", OrderPreviewTitle);
    v.Field("OrderMainTitle", OrderMainTitle);
    v.Field("OrderObject", OrderObject);
    v.Field("Requirements", Requirements);
  }
};

// A display place (an object with a CasePlace, listed in the table manager's Places) and the
// anchor beside it where an order's box stands. The box is no child of the place, whose
// second child is the computer on it.
struct OrderPlace {
  Ref<GameObject> Place;
  Ref<GameObject> Anchor;

  void Fields(FieldVisitor& v) {
    v.Field("Place", Place);
    v.Field("Anchor", Anchor);
  }
};

// What became of an accept.
enum class OrderAccept { Placed, Taken, NoFreePlace, NoObject, NoMission };

class Career final : public Component {
  KB_COMPONENT(Career)
 public:
  static inline Ref<Career> instance;
  // Saved per mission index: the table index of the place an accepted order holds, and
  // whether it has been paid.
  static constexpr std::string_view kAcceptedKey = "MissionAcceptedOnPlace:";
  static constexpr std::string_view kPaidKey = "MissionPaid:";

  bool CareerMode = true;
  Ref<Balance> BalanceScript;  // the scene's Balance when not set
  std::vector<Mission> Missions;
  std::vector<OrderPlace> OrderPlaces;

  // Puts the order's box on the first free place, once.
  OrderAccept AcceptOrder(int mission);
  bool IsAccepted(int mission) const;
  bool IsPaid(int mission) const;
  // The table index of the place the order holds, or -1.
  int AcceptedPlace(int mission) const;
  const Mission* MissionAt(int mission) const;

  void Fields(FieldVisitor& v) override;

 protected:
  void OnCreate() override;
  void OnStart() override;
  // Watches the reserved places: a computer put on one is checked against its order.
  void OnUpdate() override;

 private:
  struct Watch {
    int mission = -1;
    Ref<GameObject> lastSeen;
  };

  // The table index of OrderPlaces[i] (after the tables), or -1 when the manager lacks it.
  int PlaceIndex(std::size_t i) const;
  // The position in OrderPlaces of the place with that table index, or -1.
  int FindPlace(int placeIndex) const;
  bool PlaceIsFree(std::size_t i) const;
  void PutBox(int mission, std::size_t i);
  void CheckDelivery(int mission, int placeIndex);
  // Pays the order and marks the computer on the place as delivered.
  void Pay(int mission, int placeIndex);
  PreferenceStore& Prefs() const;

  std::vector<Watch> watches_;  // one per place, in OrderPlaces order
};

}  // namespace kb
