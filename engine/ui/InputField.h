#pragma once
// A one-line text field. A click gives it the focus; while focused it takes typed text at
// its end (the window, the runner and tests type through InsertText, Backspace and Submit,
// directly or through the UI's focus). Editing ends on Submit, when the focus moves to
// something else, or when the field is switched off; onEndEdit then gets the text.
// characterLimit (0: none) counts characters, for typed text and text set from code alike.

#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace kb {

class InputField final : public Selectable, public PointerClickHandler, public TextInputHandler {
  KB_COMPONENT(InputField)
 public:
  int characterLimit = 0;
  Ref<Text> textComponent;    // shows the text
  Ref<Graphic> placeholder;   // shown while the text is empty
  ActionList onValueChanged;  // with the new text, on every change
  ActionList onEndEdit;       // with the text, when editing ends

  void Fields(FieldVisitor& v) override;

  const std::string& GetText() const { return text_; }
  // Cut to the limit; raises onValueChanged only when the text changes.
  void SetText(const std::string& text) { Set(text, true); }
  void SetTextWithoutNotify(const std::string& text) { Set(text, false); }

  bool IsFocused() const { return focused_; }
  // Takes the focus when interactable.
  void Focus();

  void OnPointerClick(const PointerEvent&) override { Focus(); }
  WidgetStyle ThemeStyle() const override { return WidgetStyle::Field; }
  void OnFocus() override { focused_ = true; }
  void OnBlur() override;
  // Typing works only while focused.
  void InsertText(std::string_view typed) override;
  void Backspace() override;
  void Submit() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Set(std::string_view text, bool notify);
  void ShowText();
  void ReleaseFocus();

  std::string text_;
  bool focused_ = false;
};

}  // namespace kb
