#pragma once
// What the workshop holds, for checks that play it at length: the stock of every item and
// every part installed (a case, wherever it is, and each part in a case's slots).

#include <map>
#include <string>

#include "engine/scene/World.h"

namespace kb::soak {

struct Room {
  std::map<std::string, int> stock;          // item key -> stock
  // item key -> copies installed; a case's own covers count with the case, and a board's M.2
  // shields and DIMM2 cards with the board, so one taken off counts -1 until it is fitted again
  std::map<std::string, int> installedCount;
  // "CASE / SLOT PATH IN THE CASE -> PART", one line each, sorted: where each part sits.
  std::multimap<std::string, std::string> installed;

  // Stock plus installed copies, item by item.
  std::map<std::string, int> Totals() const;
};

// False when the world has no inventory with a catalogue.
bool ReadRoom(World& world, Room& room);

// Whether nothing is on its way in or out of a slot and every board has fitted what it comes
// with, so what is installed is settled.
bool Settled(World& world);

// The items whose totals differ, as "ITEM: BEFORE -> AFTER" lines; empty when none.
std::string TotalsDiff(const std::map<std::string, int>& before, const std::map<std::string, int>& after);
std::string InstalledDiff(const Room& before, const Room& after);

}  // namespace kb::soak
