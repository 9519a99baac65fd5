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

const Touch* Input::FindTouch(int fingerId) const {
  for (const Touch& t : touches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

Touch* Input::Find(int fingerId) {
  return const_cast<Touch*>(static_cast<const Input*>(this)->FindTouch(fingerId));
}

void Input::BeginFrame() {
  std::erase_if(touches_, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  for (const Event& e : pending_) {
    Touch* touch = Find(e.fingerId);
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
        // A touch pressed and released before a frame still shows as begun for one frame.
        if (touch && touch->phase != TouchPhase::Began)
          touch->phase = e.kind == Event::Kind::Release ? TouchPhase::Ended : TouchPhase::Canceled;
        break;
    }
  }
  // Releases of touches that only just began wait for the next frame.
  std::vector<Event> carried;
  for (const Event& e : pending_) {
    const Touch* touch = FindTouch(e.fingerId);
    if ((e.kind == Event::Kind::Release || e.kind == Event::Kind::Cancel) && touch &&
        touch->phase == TouchPhase::Began)
      carried.push_back(e);
  }
  pending_ = std::move(carried);
  backKeyBefore_ = backKey_;
  backKey_ = backKeyNext_;
}

}  // namespace kb
