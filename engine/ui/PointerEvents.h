#pragma once
// What widget components implement to hear touches. The UI sends each event to the first
// object, from the touched graphic upwards, that has an enabled component of the matching
// kind, and there to every such component: a button inside a scroll view takes the press
// and the click while the scroll view takes the drag.

#include <optional>

#include "engine/math/Vector.h"
#include "engine/ui/Canvas.h"

namespace kb {

struct PointerEvent {
  int fingerId = 0;
  Vector2 position;                // pixels from the bottom left of the screen
  Vector2 pressPosition;           // where the finger went down
  Vector2 delta;                   // pixels moved since the previous frame
  Vector2 canvasDelta;             // the same in canvas units: delta / the canvas's scale factor
  const Canvas* canvas = nullptr;  // the root canvas of the widget the finger went down on

  // The finger in the canvas's units, empty when it misses a world canvas.
  std::optional<Vector2> CanvasPoint() const {
    return canvas ? canvas->ScreenToCanvas(position) : std::nullopt;
  }
};

class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEvent& event) = 0;
};

// Sent to the object that took the press, when its finger lifts.
class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEvent& event) = 0;
};

// The finger went down and came up on the same object, and no drag took the press away.
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEvent& event) = 0;
};

// A drag begins once the finger has moved past the UI's threshold from where it went down
// (at once for handlers that want no threshold, such as sliders).
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual bool UsesDragThreshold() const { return true; }
  virtual void OnBeginDrag(const PointerEvent& event) { (void)event; }
  virtual void OnDrag(const PointerEvent& event) = 0;
  virtual void OnEndDrag(const PointerEvent& event) { (void)event; }
};

// A widget that takes typed text while it has the focus (one at a time per world).
class TextInputHandler {
 public:
  virtual ~TextInputHandler() = default;
  virtual void OnFocus() = 0;
  virtual void OnBlur() = 0;
  virtual void InsertText(std::string_view text) = 0;
  virtual void Backspace() = 0;
  virtual void Submit() = 0;
};

}  // namespace kb
