#pragma once
// SDL's events as the game's input: fingers as touches (each gets the lowest free finger id
// while it is down), the left mouse button as one more finger, WASD and the arrows as the
// joystick, Escape and the phone's back button as the back key, and typing into the widget
// that has the text focus. Positions become pixels from the bottom left of the drawing area.

#include <SDL.h>

#include <map>

#include "engine/scene/World.h"

namespace kb {

class InputTranslator {
 public:
  explicit InputTranslator(World& world) : world_(world) {}

  // `windowSize` is in SDL's window units, `drawableSize` in pixels; they differ on
  // high-density screens.
  void Handle(const SDL_Event& event, Vector2 windowSize, Vector2 drawableSize);

  // Fingers and the mouse let go, as when the window loses the focus.
  void ReleaseAll();

 private:
  int TakeFingerId();
  void Key(SDL_Scancode key, bool down, bool repeat);
  void UpdateJoystick();

  World& world_;
  std::map<SDL_FingerID, int> fingers_;  // SDL's finger to the game's finger id
  bool mouseDown_ = false;
  int mouseFinger_ = 0;
  bool left_ = false, right_ = false, up_ = false, down_ = false;
};

}  // namespace kb
