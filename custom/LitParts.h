#pragma once
// Every part of a computer that carries lighting, with its place in the computer (the kind
// and index its lighting keys carry), in the order the computer powers them: the case and
// its front panel, the cooler's pump and fans, the board, the graphics cards' fans, memory,
// graphics cards, the case fans by mount and the power supply's fan. Fans are listed whether
// or not they are lit, as they spin with the power.

#include <vector>

#include "custom/LedPart.h"
#include "engine/prefs/PreferenceStore.h"

namespace kb {

class Case;
class Fan;

struct LitPlace {
  LitPart* part = nullptr;
  Fan* fan = nullptr;  // the same part when it is a fan
  LedSlot slot;
};

// The parts' lighting is run-time state, so a computer read as const still lends it.
std::vector<LitPlace> LitPartsOf(const Case& computer);

// Deletes the lighting keys at table t of the computer's lit parts that are `leaving` or
// within it (every lit part when none), keeping any key a part that stays reads as well.
void DeleteLighting(PreferenceStore& prefs, int tableIndex, const Case& computer, const GameObject* leaving = nullptr);

}  // namespace kb
