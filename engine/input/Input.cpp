#include "engine/input/Input.h"

#include <algorithm>

namespace kb {

void Input::PressTouch(int fingerId, Vector2 position) {
  pending_.push_back({Event::Kind::Press, fingerId, position});
}

void Input::MoveTouch(int fingerId, Vector2 position) {
  pending_.push_back({Event::Kind::Move, fingerId, position});
}

void Input::ReleaseTouch(int fingerId, bool canceled) {
  pending_.push_back({canceled ? Event::Kind::Cancel : Event::Kind::Release, fingerId, {}});
}

void Input::SetBackKey(bool held) {
  if (held && !backKeyNext_) backKeyPressed_ = true;
  backKeyNext_ = held;
}

const TouchPoint* Input::FindTouch(int fingerId) const {
  for (const TouchPoint& t : touches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

TouchPoint* Input::Find(int fingerId) {
  return const_cast<TouchPoint*>(static_cast<const Input*>(this)->FindTouch(fingerId));
}

void Input::BeginFrame() {
  secondaryBefore_ = secondary_;
  secondary_ = secondaryNext_;
  pointer_ = pointerNext_;
  std::erase_if(touches_, [](const TouchPoint& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (TouchPoint& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  // A finger's events wait for the next frame, in order, from the first one that cannot show
  // in this frame: the release of a touch that only just began (it shows as begun for one
  // frame), or a press of a finger whose last touch ends in this frame.
  std::vector<Event> carried;
  std::vector<int> waiting;
  for (const Event& e : pending_) {
    TouchPoint* touch = Find(e.fingerId);
    const bool ends = e.kind == Event::Kind::Release || e.kind == Event::Kind::Cancel;
    const bool ended =
        touch && (touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled);
    bool waits = std::ranges::find(waiting, e.fingerId) != waiting.end();
    if (!waits && ((ends && touch && touch->phase == TouchPhase::Began) ||
                   (e.kind == Event::Kind::Press && ended))) {
      waiting.push_back(e.fingerId);
      waits = true;
    }
    if (waits) {
      carried.push_back(e);
      continue;
    }
    switch (e.kind) {
      case Event::Kind::Press:
        if (!touch) touches_.push_back({e.fingerId, TouchPhase::Began, e.position, {}});
        break;
      case Event::Kind::Move:
        if (touch) {
          touch->deltaPosition += e.position - touch->position;
          touch->position = e.position;
          if (touch->phase == TouchPhase::Stationary) touch->phase = TouchPhase::Moved;
        }
        break;
      case Event::Kind::Release:
      case Event::Kind::Cancel:
        if (touch)
          touch->phase = e.kind == Event::Kind::Release ? TouchPhase::Ended : TouchPhase::Canceled;
        break;
    }
  }
  pending_ = std::move(carried);
  // Like a touch, a press released before this frame is held for this one frame.
  backKeyDown_ = backKeyPressed_;
  backKey_ = backKeyNext_ || backKeyPressed_;
  backKeyPressed_ = false;
}

}  // namespace kb
