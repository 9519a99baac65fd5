/*
 * Checks the widgets that hold a value: sliders, toggles, input fields and colour pickers. Change
 * events are recorded as text in heard, so a test can compare both how many came and what they
 * carried. Some tests call the setters directly, others tap, drag or type through the UI.
 * Recording starts after a widget has been set up, which keeps the setup's own changes out of the
 * list.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/ColorPicker.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace kb::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class UiValues : public UiTest {
 public:
  // Every argument `event` carries goes into `heard`, as text.
  void Record(ActionList& event) {
    event.Add([this](const Argument& a) { heard.push_back(a.Describe()); });
  }

  // The slider is 200 units wide around the canvas's centre, which the touch tests use to work out
  // the expected values.
  Slider* MakeSlider(float min, float max, bool whole) {
    GameObject* object = Panel("Slider", canvasObject, {0, 0}, {200, 20});
    auto* slider = object->AddComponent<Slider>();
    slider->SetMinValue(min);
    slider->SetMaxValue(max);
    slider->SetWholeNumbers(whole);
    return slider;
  }

  // A limit of 0 means no limit. The typed text and the hint are shown by two child widgets, which
  // the field is pointed to here.
  InputField* MakeField(int limit) {
    GameObject* object = Panel("Field", canvasObject, {0, 0}, {200, 30});
    auto* field = object->AddComponent<InputField>();
    field->characterLimit = limit;
    field->textComponent = Widget("Text", object, {}, {})->AddComponent<Text>();
    field->placeholder = Widget("Hint", object, {}, {})->AddComponent<Text>();
    return field;
  }

  std::vector<std::string> heard;
};

// A widget's setter for one of two values, with or without its change event.
struct ValueCase {
  const char* name;
  // make builds the widget, starts recording its event and returns the setter; the setter picks
  // between two values with which and between the loud and the quiet call with notify.
  std::function<std::function<void(int which, bool notify)>(UiValues&)> make;
};

// One sequence of calls runs against four widgets. Of its five calls the first and the last raise
// an event. The third changes the value quietly, so the fourth finds it already set and stays
// silent.
TEST_F(UiValues, SettersRaiseTheChangeEventOnlyOnChangeAndNeverWithoutNotify) {
  const ValueCase cases[] = {
      {"slider",
       [](UiValues& t) {
         Slider* s = t.MakeSlider(0, 10, false);
         t.Record(s->onValueChanged);
         return [s](int which, bool notify) {
           notify ? s->SetValue(which ? 7.0f : 3.0f) : s->SetValueWithoutNotify(which ? 7.0f : 3.0f);
         };
       }},
      {"toggle",
       [](UiValues& t) {
         Toggle* s = t.Panel("Toggle", t.canvasObject, {}, {20, 20})->AddComponent<Toggle>();
         // Put in a known state first, so that setting it to on is a real change.
         s->SetIsOnWithoutNotify(false);
         t.Record(s->onValueChanged);
         return [s](int which, bool notify) {
           notify ? s->SetIsOn(which == 1) : s->SetIsOnWithoutNotify(which == 1);
         };
       }},
      {"input field",
       [](UiValues& t) {
         InputField* s = t.MakeField(0);
         t.Record(s->onValueChanged);
         return [s](int which, bool notify) {
           notify ? s->SetText(which ? "b" : "a") : s->SetTextWithoutNotify(which ? "b" : "a");
         };
       }},
      {"colour picker",
       [](UiValues& t) {
         ColorPicker* s = t.Panel("Picker", t.canvasObject, {}, {100, 100})->AddComponent<ColorPicker>();
         t.Record(s->onColorChanged);
         const Color colours[] = {{1, 0, 0, 1}, {0, 0, 1, 0.5f}};
         // The colours are captured by value because the local array is gone by the time the
         // returned setter runs.
         return [s, colours](int which, bool notify) {
           notify ? s->SetColor(colours[which]) : s->SetColorWithoutNotify(colours[which]);
         };
       }},
  };
  for (const ValueCase& c : cases) {
    SCOPED_TRACE(c.name);
    heard.clear();
    const auto set = c.make(*this);
    set(1, true);   // a change
    set(1, true);   // the same again
    set(0, false);  // quietly back
    set(0, true);   // no change from there
    set(1, true);   // a change
    // An assert, since the next line reads both entries and would run past the end of a shorter
    // list.
    ASSERT_EQ(heard.size(), 2u);
    // Both events come from setting value 1, so they must carry the same text.
    EXPECT_EQ(heard[0], heard[1]);
  }
}

// A range, the value to set and the value the slider must hold afterwards.
struct ClampCase {
  float min, max;
  bool whole;
  float set, expected;
};

TEST_F(UiValues, SliderValuesStayInRangeAndRoundToWholeNumbers) {
  const ClampCase cases[] = {
      {0, 10, false, 15, 10}, {0, 10, false, -1, 0},  {-5, 5, false, 0.25f, 0.25f},
      {0, 10, true, 3.4f, 3}, {0, 10, true, 3.6f, 4}, {0, 10, true, 2.5f, 2},  // halves to even
  };
  for (const ClampCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.set << " in " << c.min << ".." << c.max
                                    << (c.whole ? " whole" : ""));
    Slider* slider = MakeSlider(c.min, c.max, c.whole);
    slider->SetValue(c.set);
    EXPECT_FLOAT_EQ(slider->Value(), c.expected);
    // Removed at once, so the sliders of the earlier cases do not pile up on the canvas.
    world.DestroyImmediate(slider->Owner());
  }
}

// The value has to follow the range: 8 no longer fits under 5, so it drops to 5 and listeners hear
// of it. Normalized it is then 5 / 5 = 1.
TEST_F(UiValues, ANarrowerRangeMovesTheValueWithItsEvent) {
  Slider* slider = MakeSlider(0, 10, false);
  slider->SetValue(8);
  Record(slider->onValueChanged);
  slider->SetMaxValue(5);
  EXPECT_FLOAT_EQ(slider->Value(), 5);
  EXPECT_THAT(heard, ElementsAre("5"));
  EXPECT_FLOAT_EQ(slider->NormalizedValue(), 1);
}

TEST_F(UiValues, TouchingASliderSetsItsValueAndMovesFillAndHandle) {
  Slider* slider = MakeSlider(0, 10, true);
  // The fill area is stretched over the whole slider, so the fill's width can be read as a share
  // of 200.
  GameObject* fillArea = Widget("Fill Area", slider->Owner(), {}, {0, 0});
  RectOf(fillArea).anchorMin = {0, 0};
  RectOf(fillArea).anchorMax = {1, 1};
  slider->fillRect = Widget("Fill", fillArea, {}, {0, 0})->GetComponent<RectTransform>();
  slider->handleRect = Widget("Handle", slider->Owner(), {}, {10, 20})->GetComponent<RectTransform>();
  Record(slider->onValueChanged);

  // The slider spans x -100 to 100 from the centre: 3/4 of the way is 7.5, rounded to 8.
  Tap(Screen({50, 0}));
  EXPECT_FLOAT_EQ(slider->Value(), 8);
  // 8 of 10 is 0.8, and 0.8 × 200 = 160. The handle is placed by its anchor at the same 0.8.
  EXPECT_FLOAT_EQ(RectOf(slider->fillRect->Owner()).Width(), 160);
  EXPECT_EQ(slider->handleRect->anchorMin, (Vector2{0.8f, 0}));

  // A slider drags at once, with no threshold, and holds at its ends.
  Input& input = world.GetInput();
  // A quarter of the way is 2.5, which rounds to the even 2. The move by 4 pixels gives 54 / 200 ×
  // 10 = 2.7, so 3, and would be lost under the 10-pixel drag threshold. The move to -300 is past
  // the left end and holds at 0.
  input.PressTouch(0, Screen({-50, 0}));
  Frame();
  input.MoveTouch(0, Screen({-46, 0}));
  Frame();
  input.MoveTouch(0, Screen({-300, 0}));
  Frame();
  input.ReleaseTouch(0);
  Frame();
  EXPECT_THAT(heard, ElementsAre("8", "2", "3", "0"));
}

// Three toggles stand side by side at x -100, 0 and 100, with the first one on. Each event is
// recorded with its toggle's number, so the order between toggles can be checked.
TEST_F(UiValues, TogglesInAGroupKeepOneOn) {
  auto* group = canvasObject->AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  for (int i = 0; i < 3; ++i) {
    GameObject* object = Panel("Toggle" + std::to_string(i), canvasObject, {-100.0f + 100 * i, 0}, {40, 40});
    auto* toggle = object->AddComponent<Toggle>();
    toggle->graphic = Widget("Check", object, {}, {20, 20})->AddComponent<Image>();
    // The state is set before the toggle joins the group and before the listener is added, so the
    // setup leaves heard empty.
    toggle->SetIsOnWithoutNotify(i == 0);
    toggle->SetGroup(group);
    toggle->onValueChanged.Add(
        [this, i](const Argument& a) { heard.push_back(std::to_string(i) + "=" + a.Describe()); });
    toggles.push_back(toggle);
  }
  Tap(Screen({100, 0}));
  // The toggle that was on reports its switch-off before the new one reports that it is on.
  EXPECT_THAT(heard, ElementsAre("0=False", "2=True"));
  EXPECT_FALSE(toggles[0]->graphic->Enabled());
  EXPECT_TRUE(toggles[2]->graphic->Enabled());

  // The one that is on stays on, unless the group allows none.
  heard.clear();
  Tap(Screen({100, 0}));
  EXPECT_TRUE(toggles[2]->IsOn());
  group->allowSwitchOff = true;
  Tap(Screen({100, 0}));
  // A single entry shows that the earlier tap, while switching off was not allowed, raised no
  // event.
  EXPECT_THAT(heard, ElementsAre("2=False"));
}

TEST_F(UiValues, InputFieldsHoldToTheirCharacterLimit) {
  InputField* field = MakeField(4);
  Record(field->onValueChanged);
  field->SetText("keyboard");
  EXPECT_EQ(field->GetText(), "keyb");
  // The accented letters take two bytes each in UTF-8, so a limit counted in bytes would cut after
  // the second one.
  field->SetText("éèêëe");  // characters, not bytes
  EXPECT_EQ(field->GetText(), "éèêë");
  EXPECT_EQ(field->textComponent->text, "éèêë");

  // Typing waits for the focus, then stops at the limit.
  field->SetTextWithoutNotify("");
  heard.clear();
  field->InsertText("x");
  EXPECT_EQ(field->GetText(), "");
  field->Focus();
  field->InsertText("ab");
  // Two places are left, so cd goes in and ef is dropped. The g after it changes nothing and
  // raises no event, which leaves three events for the five edits.
  field->InsertText("cdef");
  field->InsertText("g");
  field->Backspace();
  EXPECT_EQ(field->GetText(), "abc");
  EXPECT_THAT(heard, ElementsAre("\"ab\"", "\"abcd\"", "\"abc\""));
}

// Ends an edit in two ways, by submitting and by tapping elsewhere, and expects one onEndEdit for
// each.
TEST_F(UiValues, EditingEndsOnSubmitOrWhenTheFocusMovesAway) {
  InputField* field = MakeField(0);
  std::vector<std::string> ended;
  field->onEndEdit.Add([&](const Argument& a) { ended.push_back(a.Describe()); });
  EXPECT_TRUE(field->placeholder->Enabled());

  Tap(Screen({0, 0}));
  EXPECT_TRUE(field->IsFocused());
  // Goes through the UI system, which passes the text to the focused field. The hint disappears as
  // soon as there is text.
  Ui().InsertText("hi");
  EXPECT_FALSE(field->placeholder->Enabled());
  Ui().Submit();
  EXPECT_FALSE(field->IsFocused());

  // The text from the first edit is still there and the new character is added behind it, giving
  // hi! at the end of the second edit.
  Tap(Screen({0, 0}));
  Ui().InsertText("!");
  Tap(Screen({0, 200}));  // on nothing
  EXPECT_EQ(Ui().Focused(), nullptr);
  EXPECT_THAT(ended, ElementsAre("\"hi\"", "\"hi!\""));
}

}  // namespace
}  // namespace kb::test
