#pragma once
// Touches and keys as the game reads them during a frame. Events are injected between
// frames (by the window, the headless runner or a test) and take effect when the next
// frame begins. A touch is in phase Began only in the frame it starts, and in phase Ended
// or Canceled only in the frame it ends. Screen positions are pixels from the bottom left.

#include <vector>

#include "engine/math/Vector.h"

namespace kb {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct TouchPoint {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vector2 position;
  Vector2 deltaPosition;  // movement since the previous frame
};

class Input {
 public:
  // Injection.
  void PressTouch(int fingerId, Vector2 position);
  void MoveTouch(int fingerId, Vector2 position);
  void ReleaseTouch(int fingerId, bool canceled = false);
  void SetBackKey(bool held);
  void SetJoystick(Vector2 direction) { joystick_ = direction; }
  // The mouse's secondary button and where the pointer is (desktop only).
  void SetSecondaryButton(bool held, Vector2 position) {
    secondaryNext_ = held;
    pointerNext_ = position;
  }

  // Reading.
  const std::vector<TouchPoint>& Touches() const { return touches_; }
  int TouchCount() const { return static_cast<int>(touches_.size()); }
  const TouchPoint* FindTouch(int fingerId) const;
  bool BackKey() const { return backKey_; }
  // Pressed since the previous frame.
  bool BackKeyDown() const { return backKeyDown_; }
  bool SecondaryButton() const { return secondary_; }
  bool SecondaryButtonDown() const { return secondary_ && !secondaryBefore_; }
  Vector2 PointerPosition() const { return pointer_; }
  // Desktop keys (WASD, arrows) as a joystick direction, each axis -1 to 1.
  Vector2 Joystick() const { return joystick_; }

  // Called by the world at the start of a frame.
  void BeginFrame();

 private:
  struct Event {
    enum class Kind { Press, Move, Release, Cancel } kind;
    int fingerId;
    Vector2 position;
  };
  TouchPoint* Find(int fingerId);

  std::vector<TouchPoint> touches_;
  std::vector<Event> pending_;
  bool backKey_ = false;
  bool backKeyDown_ = false;
  bool backKeyNext_ = false;
  bool backKeyPressed_ = false;  // since the last frame began, even if released again
  Vector2 joystick_;
  bool secondary_ = false;
  bool secondaryBefore_ = false;
  bool secondaryNext_ = false;
  Vector2 pointer_;
  Vector2 pointerNext_;
};

}  // namespace kb
