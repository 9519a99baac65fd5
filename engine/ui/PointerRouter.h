#pragma once
// Turns the frame's touches into widget events, finger by finger. A finger going down
// presses the top-most widget under it: the first object upwards with a pointer-down handler
// gets the down (else the first with a click handler takes the press), and the first with a
// drag handler will take a drag. Lifting sends the up to the pressed object and a click when
// the finger is over that same object, and ends a drag. A drag begins once the finger has
// moved the threshold from where it went down; a drag taken by another object than the
// pressed one lifts the press (up, no click), as a list dragged under a finger does not
// press the row it started on. A cancelled touch clicks nothing.

#include <map>

#include "engine/input/Input.h"
#include "engine/ui/PointerEvents.h"

namespace kb {

class UiSystem;
class GameObject;

class PointerRouter {
 public:
  explicit PointerRouter(UiSystem& ui) : ui_(ui) {}
  void Route(const std::vector<TouchPoint>& touches);

 private:
  struct Pointer {
    Ref<GameObject> pressed;
    Ref<GameObject> dragged;
    Ref<Canvas> canvas;
    Vector2 pressPosition;
    bool dragging = false;
  };

  void Press(const TouchPoint& touch);
  void Move(Pointer& pointer, const TouchPoint& touch);
  void Release(const Pointer& pointer, const TouchPoint& touch);
  bool DragShouldBegin(const Pointer& pointer, const TouchPoint& touch) const;
  PointerEvent EventFor(const Pointer& pointer, const TouchPoint& touch) const;

  UiSystem& ui_;
  std::map<int, Pointer> pointers_;
};

}  // namespace kb
