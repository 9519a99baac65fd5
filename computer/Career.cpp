/*
 * Takes orders, puts each order's box at a free order place and pays when a computer that meets
 * the requirements turns up on that place's shelf. AcceptOrder saves the place index and calls
 * PutBox, which starts a watch; OnUpdate polls the watches and hands a newly seen computer to
 * CheckDelivery, which calls Pay. The preferences hold the accepted and paid marks, while watches_
 * runs parallel to OrderPlaces and is rebuilt in OnStart, which must therefore run before
 * AcceptOrder looks for a place.
 */
#include "computer/Career.h"

#include "core/Balance.h"
#include "core/FloatText.h"
#include "core/Inventory.h"
#include "core/SaveKeys.h"
#include "core/TypedPrefs.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "workshop/BuildKeys.h"
#include "workshop/CasePlace.h"
#include "workshop/TableLinks.h"

namespace kb {

KB_REGISTER_COMPONENT(Career);

namespace {

CasePlace* PlaceOf(const OrderPlace& place) { return place.Place ? place.Place->GetComponent<CasePlace>() : nullptr; }

}  // namespace

void Career::Fields(FieldVisitor& v) {
  v.Field("CareerMode", CareerMode);
  v.Field("BalanceScript", BalanceScript);
  v.Field("Missions", Missions);
  v.Field("OrderPlaces", OrderPlaces);
  v.Method("AcceptOrder", this, &Career::AcceptOrder);
}

void Career::OnCreate() { instance = this; }

PreferenceStore& Career::Prefs() const { return GetWorld()->Prefs(); }

const Mission* Career::MissionAt(int mission) const {
  if (mission < 0 || static_cast<std::size_t>(mission) >= Missions.size()) return nullptr;
  return &Missions[static_cast<std::size_t>(mission)];
}

// The key's presence is tested, not its value: the value is a place index, and 0 could be one.
bool Career::IsAccepted(int mission) const { return Prefs().HasKey(MakeKey(kAcceptedKey, mission)); }
bool Career::IsPaid(int mission) const { return GetBool(Prefs(), MakeKey(kPaidKey, mission)); }

int Career::AcceptedPlace(int mission) const {
  return IsAccepted(mission) ? Prefs().GetInt(MakeKey(kAcceptedKey, mission)) : -1;
}

// Saved indices count the tables first and the places after them: with 8 tables, Places[2] gives 8
// + 2 = 10. The result is -1 without a manager, a place object or a match.
int Career::PlaceIndex(std::size_t i) const {
  const TableManagerBase* manager = TableManagerBase::instance.Get();
  const GameObject* place = OrderPlaces[i].Place.Get();
  if (!manager || !place) return -1;
  for (std::size_t p = 0; p < manager->Places.size(); ++p)
    if (manager->Places[p].Get() == place) return static_cast<int>(manager->Tables.size() + p);
  return -1;
}

int Career::FindPlace(int placeIndex) const {
  for (std::size_t i = 0; i < OrderPlaces.size(); ++i)
    if (PlaceIndex(i) == placeIndex) return static_cast<int>(i);
  return -1;
}

// An empty shelf is not enough: an order may already be waiting there for its computer, which the
// watch shows. The index must be valid too, since AcceptOrder saves it and OnStart finds the place
// again by it.
bool Career::PlaceIsFree(std::size_t i) const {
  const CasePlace* shelf = PlaceOf(OrderPlaces[i]);
  return shelf && shelf->IsEmpty() && OrderPlaces[i].Anchor && watches_[i].mission < 0 && PlaceIndex(i) >= 0;
}

void Career::OnStart() {
  if (CareerMode)
    if (Balance* balance = BalanceScript ? BalanceScript.Get() : Balance::instance.Get()) {
      const Inventory* inventory = Inventory::instance.Get();
      balance->BalanceTextVisible = !(inventory && inventory->Creative);
    }
  watches_.assign(OrderPlaces.size(), {});
  for (int mission = 0; mission < static_cast<int>(Missions.size()); ++mission) {
    if (!IsAccepted(mission) || IsPaid(mission)) continue;
    const int place = FindPlace(AcceptedPlace(mission));
    // An order whose saved place cannot be found keeps its accepted mark but gets no box and no
    // watch.
    if (place < 0) {
      Log::Warning(MakeKey("OrderPlaceNotFound: ", mission, " place: ", AcceptedPlace(mission)));
      continue;
    }
    PutBox(mission, static_cast<std::size_t>(place));
  }
}

OrderAccept Career::AcceptOrder(int mission) {
  const Mission* order = MissionAt(mission);
  if (!order) {
    Log::Warning(MakeKey("OrderNotFound: ", mission));
    return OrderAccept::NoMission;
  }
  // Pay deletes the accepted mark, so the paid mark is needed here to keep a finished order from
  // being taken again.
  if (IsAccepted(mission) || IsPaid(mission)) {
    Log::Info(MakeKey("OrderTaken: ", mission));
    return OrderAccept::Taken;
  }
  if (!order->OrderObject) {
    Log::Info(MakeKey("OrderWithoutObject: ", mission));
    return OrderAccept::NoObject;
  }
  for (std::size_t i = 0; i < OrderPlaces.size(); ++i) {
    if (!PlaceIsFree(i)) continue;
    const int placeIndex = PlaceIndex(i);
    Prefs().SetInt(MakeKey(kAcceptedKey, mission), placeIndex);
    PutBox(mission, i);
    Log::Info(MakeKey("OrderAccepted: ", mission, " place: ", placeIndex));
    return OrderAccept::Placed;
  }
  Log::Info(MakeKey("NoFreePlace: ", mission));
  return OrderAccept::NoFreePlace;
}

void Career::PutBox(int mission, std::size_t i) {
  const Mission& order = Missions[static_cast<std::size_t>(mission)];
  if (GameObject* anchor = OrderPlaces[i].Anchor.Get(); anchor && order.OrderObject)
    GetWorld()->Instantiate(*order.OrderObject, anchor);
  // With lastSeen null, a computer already on the shelf counts as new at the next update, so one
  // standing there after a restart is checked again.
  watches_[i] = {mission, nullptr};
}

void Career::OnUpdate() {
  for (std::size_t i = 0; i < watches_.size(); ++i) {
    Watch& watch = watches_[i];
    if (watch.mission < 0) continue;
    const CasePlace* shelf = PlaceOf(OrderPlaces[i]);
    GameObject* computer = shelf ? shelf->CaseObject() : nullptr;
    // A computer is checked when it appears, not every frame. Taking it away sets lastSeen to
    // null, so the same computer put back is checked again; changing its parts while it stays on
    // the shelf triggers nothing here.
    if (computer == watch.lastSeen.Get()) continue;
    watch.lastSeen = computer;
    if (computer) CheckDelivery(watch.mission, PlaceIndex(i));
  }
}

void Career::CheckDelivery(int mission, int placeIndex) {
  // Each computer is paid for once: one delivered for an order earns nothing on another.
  if (const std::string delivered = MakeKey(kDeliveredForMission, placeIndex); Prefs().HasKey(delivered)) {
    Log::Info(MakeKey("OrderAlreadyDelivered: ", mission, " paid for: ", Prefs().GetInt(delivered)));
    return;
  }
  // The first unmet requirement ends the check and leaves the order open; an order with no
  // requirements accepts any computer.
  for (const Requirement& requirement : Missions[static_cast<std::size_t>(mission)].Requirements)
    if (!RequirementMet(Prefs(), placeIndex, requirement)) {
      Log::Info(MakeKey("OrderNotMet: ", mission, " ", EnumNames(requirement.requirement)[static_cast<std::size_t>(
                                                           requirement.requirement)]));
      return;
    }
  Pay(mission, placeIndex);
}

void Career::Pay(int mission, int placeIndex) {
  const Mission& order = Missions[static_cast<std::size_t>(mission)];
  Balance* balance = BalanceScript ? BalanceScript.Get() : Balance::instance.Get();
  // The mark and the money land together, so a restart never pays an order twice or loses it.
  Prefs().Transaction([&] {
    Prefs().DeleteKey(MakeKey(kAcceptedKey, mission));
    SetBool(Prefs(), MakeKey(kPaidKey, mission), true);
    Prefs().SetInt(MakeKey(kDeliveredForMission, placeIndex), mission);
    if (balance) balance->ModifyBalance(order.OrderPrice);
  });
  for (std::size_t i = 0; i < watches_.size(); ++i) {
    if (watches_[i].mission != mission) continue;
    // At -1 OnUpdate skips the place, but PlaceIsFree still refuses it until the computer is taken
    // off the shelf.
    watches_[i].mission = -1;
    if (GameObject* anchor = OrderPlaces[i].Anchor.Get())
      for (std::size_t c = 0; c < anchor->ChildCount(); ++c) GetWorld()->Destroy(anchor->Child(c));
  }
  Log::Info(MakeKey("OrderPaid: ", mission, " ", FloatText(order.OrderPrice)));
}

}  // namespace kb
