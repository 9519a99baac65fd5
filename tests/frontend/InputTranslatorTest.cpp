/*
 * Feeds hand-made SDL events to the translator and checks what the world's input then reports:
 * touches, joystick, back key and typed text. Small helpers each fill one event and pass it
 * through Send, which gives the same window and drawing sizes every time. Touches are read after a
 * frame has run, while the joystick and the field's text are read straight after the event. Steps
 * within a test build on each other, since held keys and fingers stay down until released.
 */
#include "frontend/input/InputTranslator.h"

#include <gtest/gtest.h>

#include "engine/ui/InputField.h"
#include "engine/ui/UiSystem.h"

namespace kb {
namespace {

// A 400×300 window drawn at twice its resolution, as on a high-density screen.
class InputTranslatorTest : public ::testing::Test {
 protected:
  void Send(SDL_Event event) { translator.Handle(event, {400, 300}, {800, 600}); }
  void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union, so only the member that belongs to this type may be filled.
    if (type == SDL_MOUSEMOTION) {
      e.motion = {type, 0, 0, which, 0, x, y, 0, 0};
    } else {
      e.button.type = type;
      e.button.which = which;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    Send(e);
  }
  // SDL gives finger positions as shares of the window, 0 to 1 from the top left, not in window
  // units.
  void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.tfinger.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    Send(e);
  }
  void Key(SDL_Scancode key, bool down) {
    SDL_Event e{};
    e.key.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = key;
    Send(e);
  }
  // The touches as the next frame reads them.
  const std::vector<TouchPoint>& Frame() {
    world.Frame(1.0 / 60);
    return world.GetInput().Touches();
  }

  // Declared before the translator, which is built from it and must be destroyed first.
  World world;
  InputTranslator translator{world};
};

TEST_F(InputTranslatorTest, TheMouseIsAFingerInPixelsFromTheBottomLeft) {
  Mouse(SDL_MOUSEBUTTONDOWN, 100, 50);
  ASSERT_EQ(Frame().size(), 1u);
  EXPECT_EQ(world.GetInput().Touches()[0].fingerId, 0);
  // (100, 50) doubles to (200, 100), and y is then counted from the bottom: 600 - 100 = 500.
  EXPECT_EQ(world.GetInput().Touches()[0].position, (Vector2{200, 500}));
  Mouse(SDL_MOUSEMOTION, 110, 60);
  EXPECT_EQ(Frame()[0].position, (Vector2{220, 480}));
  Mouse(SDL_MOUSEBUTTONUP, 110, 60);
  EXPECT_EQ(Frame()[0].phase, TouchPhase::Ended);
  Mouse(SDL_MOUSEMOTION, 0, 0);  // moving without the button touches nothing
  EXPECT_TRUE(Frame().empty());
}

TEST_F(InputTranslatorTest, FingersTakeTheLowestFreeIdsAndTheirMouseCopiesAreIgnored) {
  Finger(SDL_FINGERDOWN, 77, 0.25f, 0.25f);
  Finger(SDL_FINGERDOWN, 78, 0.5f, 0.5f);
  // The same spot as the first finger: 100 / 400 and 75 / 300 are both 0.25.
  Mouse(SDL_MOUSEBUTTONDOWN, 100, 75, SDL_TOUCH_MOUSEID);
  const std::vector<TouchPoint>& touches = Frame();
  ASSERT_EQ(touches.size(), 2u);
  EXPECT_EQ(touches[0].fingerId, 0);
  EXPECT_EQ(touches[0].position, (Vector2{200, 450}));
  EXPECT_EQ(touches[1].fingerId, 1);

  Finger(SDL_FINGERUP, 77, 0.25f, 0.25f);
  // The first frame still lists the lifted finger as ended; the second drops it, which frees id 0.
  Frame();
  Frame();
  Finger(SDL_FINGERDOWN, 90, 1, 1);  // takes the id the first finger left
  Mouse(SDL_MOUSEBUTTONDOWN, 0, 0);  // and a real mouse the next one
  const std::vector<TouchPoint>& later = Frame();
  ASSERT_EQ(later.size(), 3u);
  const TouchPoint* newFinger = world.GetInput().FindTouch(0);
  ASSERT_NE(newFinger, nullptr);
  EXPECT_EQ(newFinger->position, (Vector2{800, 0}));
  EXPECT_NE(world.GetInput().FindTouch(2), nullptr);
}

TEST_F(InputTranslatorTest, KeysWalkAndGoBack) {
  Key(SDL_SCANCODE_W, true);
  Key(SDL_SCANCODE_D, true);
  EXPECT_EQ(world.GetInput().Joystick(), (Vector2{1, 1}));
  Key(SDL_SCANCODE_LEFT, true);
  // Left and D cancel out in x, while W still holds y at 1.
  EXPECT_EQ(world.GetInput().Joystick(), (Vector2{0, 1}));
  Key(SDL_SCANCODE_W, false);
  Key(SDL_SCANCODE_D, false);
  EXPECT_EQ(world.GetInput().Joystick(), (Vector2{-1, 0}));

  Key(SDL_SCANCODE_ESCAPE, true);
  Frame();
  EXPECT_TRUE(world.GetInput().BackKeyDown());
  Key(SDL_SCANCODE_ESCAPE, false);
  Frame();
  EXPECT_FALSE(world.GetInput().BackKey());

  SDL_Event lost{};
  lost.window.type = SDL_WINDOWEVENT;
  lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  // Left is still held here, so the joystick would stay at -1 if losing the focus did not release
  // it.
  Send(lost);
  EXPECT_EQ(world.GetInput().Joystick(), (Vector2{}));
}

TEST_F(InputTranslatorTest, TypingGoesToTheFocusedFieldAndKeepsTheLettersFromWalking) {
  GameObject* object = world.CreateObject("Field");
  auto* field = object->AddComponent<InputField>();
  SDL_Event text{};
  text.text.type = SDL_TEXTINPUT;
  std::snprintf(text.text.text, sizeof(text.text.text), "%s", "ПК");
  Send(text);
  EXPECT_EQ(field->GetText(), "");  // nothing has the focus yet

  field->Focus();
  Send(text);
  Key(SDL_SCANCODE_W, true);
  EXPECT_EQ(world.GetInput().Joystick(), (Vector2{}));
  Key(SDL_SCANCODE_BACKSPACE, true);
  // Each of these letters takes two bytes in UTF-8, so backspace has to remove a whole letter, not
  // a byte.
  EXPECT_EQ(field->GetText(), "П");
  Key(SDL_SCANCODE_RETURN, true);
  EXPECT_FALSE(field->IsFocused());
}

}  // namespace
}  // namespace kb
