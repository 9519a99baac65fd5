#pragma once
// A worked-on computer carried between tables and display shelves. It hangs under the
// player's hands anchor, drawn by the hands camera, and keeps the index it was taken from
// (the case's TableID), which is where its keys stay until it is put down somewhere else.

#include <string>

#include "engine/math/Vector.h"
#include "engine/scene/GameObject.h"

namespace kb {

class Case;

namespace carrying {

inline constexpr int kSceneLayer = 0;
inline constexpr int kHeldLayer = 8;
inline constexpr Vector3 kHeldRotation{0, 90, 0};

// The player's hands anchor; null without a player.
GameObject* Hands();
// What the hands hold, or null.
GameObject* Carried();
void SetHandsCamera(bool visible);

// The case goes under `parent` at that local placement, the whole of it on `layer`.
void PlaceCase(GameObject& caseObject, GameObject& parent, Vector3 localPosition, Vector3 eulerAngles, int layer);

// Puts the carried computer down at `newIndex`: its keys move there from `oldIndex`, where
// it was taken from, and the table or shelf there lets it go. Refused (logged, no key
// changed) for a computer taken from a table that saves nothing (it has no keys to move) or
// one whose keys the store would not move. `caseKey` receives its case item key.
bool HandOver(Case& computer, int oldIndex, int newIndex, std::string& caseKey);

}  // namespace carrying
}  // namespace kb
