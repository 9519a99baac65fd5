/*
 * Turns SDL events into the game's input: fingers and the left mouse button become touches, keys
 * become a joystick, a back key or UI edits, and typed text goes to the UI. Handle converts
 * positions and passes key events to Key, which sets the direction flags and then the joystick. A
 * press stores its touch id, and later moves and releases look it up, so those of an unknown
 * finger are dropped. Losing the window's focus lets go of everything held.
 */
#include "frontend/input/InputTranslator.h"

#include "engine/ui/UiSystem.h"

namespace kb {

namespace {
bool IsTyping(World& world) { return world.GetService<UiSystem>().Focused() != nullptr; }
}  // namespace

// Gives the lowest id that neither a finger nor the pressed mouse holds: with 0 and 2 held, 1.
int InputTranslator::TakeFingerId() {
  for (int id = 0;; ++id) {
    bool used = mouseDown_ && mouseFinger_ == id;
    for (const auto& [sdl, game] : fingers_) used = used || game == id;
    if (!used) return id;
  }
}

void InputTranslator::Handle(const SDL_Event& event, Vector2 windowSize, Vector2 drawableSize) {
  Input& input = world_.GetInput();
  // Mouse positions come in window units from the top left; the game gets drawable pixels from the
  // bottom left. With a 640x360 window and a 1280x720 drawable, (100, 50) becomes (200, 720 - 100
  // = 620).
  auto fromWindow = [&](int x, int y) {
    const float sx = windowSize.x > 0 ? drawableSize.x / windowSize.x : 1;
    const float sy = windowSize.y > 0 ? drawableSize.y / windowSize.y : 1;
    return Vector2{static_cast<float>(x) * sx, drawableSize.y - static_cast<float>(y) * sy};
  };
  // SDL gives touches as fractions of the window: (0.25, 0.25) on a 1280x720 drawable is (320,
  // 540).
  auto fromTouch = [&](float x, float y) { return Vector2{x * drawableSize.x, (1 - y) * drawableSize.y}; };

  switch (event.type) {
    case SDL_FINGERDOWN: {
      if (fingers_.count(event.tfinger.fingerId)) break;
      const int id = TakeFingerId();
      fingers_[event.tfinger.fingerId] = id;
      input.PressTouch(id, fromTouch(event.tfinger.x, event.tfinger.y));
      break;
    }
    case SDL_FINGERMOTION:
      if (auto it = fingers_.find(event.tfinger.fingerId); it != fingers_.end())
        input.MoveTouch(it->second, fromTouch(event.tfinger.x, event.tfinger.y));
      break;
    case SDL_FINGERUP:
      if (auto it = fingers_.find(event.tfinger.fingerId); it != fingers_.end()) {
        // Moved first, so the release happens where the finger lifted.
        input.MoveTouch(it->second, fromTouch(event.tfinger.x, event.tfinger.y));
        input.ReleaseTouch(it->second);
        fingers_.erase(it);
      }
      break;
    // Touch screens also report each finger as a mouse; those copies are left out.
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || mouseDown_) break;
      // Taken before mouseDown_ is set, or the previous click's id would count as in use.
      mouseFinger_ = TakeFingerId();
      mouseDown_ = true;
      input.PressTouch(mouseFinger_, fromWindow(event.button.x, event.button.y));
      break;
    case SDL_MOUSEMOTION:
      // Hovering with no button held is not a touch.
      if (event.motion.which != SDL_TOUCH_MOUSEID && mouseDown_)
        input.MoveTouch(mouseFinger_, fromWindow(event.motion.x, event.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
      input.MoveTouch(mouseFinger_, fromWindow(event.button.x, event.button.y));
      input.ReleaseTouch(mouseFinger_);
      mouseDown_ = false;
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      Key(event.key.keysym.scancode, event.type == SDL_KEYDOWN, event.key.repeat != 0);
      break;
    case SDL_TEXTINPUT:
      world_.GetService<UiSystem>().InsertText(event.text.text);
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll();
      break;
    default:
      break;
  }
}

void InputTranslator::Key(SDL_Scancode key, bool down, bool repeat) {
  switch (key) {
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK:
      if (!repeat) world_.GetInput().SetBackKey(down);
      return;
    case SDL_SCANCODE_BACKSPACE:
      // Key repeat goes on deleting while the key is held; Enter below submits once per press.
      if (down) world_.GetService<UiSystem>().Backspace();
      return;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      if (down && !repeat) world_.GetService<UiSystem>().Submit();
      return;
    default:
      break;
  }
  // Letters typed into a text field are not steps; arrows still walk.
  const bool letter = key == SDL_SCANCODE_W || key == SDL_SCANCODE_A || key == SDL_SCANCODE_S || key == SDL_SCANCODE_D;
  // Just the press is swallowed. The release goes through, so a letter held when the field took
  // the focus does not keep the walk going.
  if (letter && down && IsTyping(world_)) return;
  if (key == SDL_SCANCODE_A || key == SDL_SCANCODE_LEFT) left_ = down;
  else if (key == SDL_SCANCODE_D || key == SDL_SCANCODE_RIGHT) right_ = down;
  else if (key == SDL_SCANCODE_W || key == SDL_SCANCODE_UP) up_ = down;
  else if (key == SDL_SCANCODE_S || key == SDL_SCANCODE_DOWN) down_ = down;
  else return;
  UpdateJoystick();
}

void InputTranslator::UpdateJoystick() {
  // Opposite keys cancel to 0; right and up are +1, so both together give (1, 1).
  auto axis = [](bool negative, bool positive) { return static_cast<float>(positive) - static_cast<float>(negative); };
  world_.GetInput().SetJoystick({axis(left_, right_), axis(down_, up_)});
}

void InputTranslator::ReleaseAll() {
  Input& input = world_.GetInput();
  // Without the focus, the matching key and button releases may not arrive, and a held key would
  // walk on.
  for (const auto& [sdl, id] : fingers_) input.ReleaseTouch(id, true);
  fingers_.clear();
  if (mouseDown_) input.ReleaseTouch(mouseFinger_, true);
  mouseDown_ = false;
  left_ = right_ = up_ = down_ = false;
  UpdateJoystick();
  input.SetBackKey(false);
}

}  // namespace kb
