/*
 * Sends typed text and text set from code alike through Set, which cuts, compares, shows and then
 * notifies. Focus is held by the UiSystem: the field only asks for it or gives it up, and focused_
 * follows in OnFocus and OnBlur.
 */
#include "engine/ui/InputField.h"

#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Utf8.h"

namespace kb {

void InputField::Fields(FieldVisitor& v) {
  SelectableFields(v);
  v.Field("text", text_);
  v.Field("characterLimit", characterLimit);
  v.Field("textComponent", textComponent);
  v.Field("placeholder", placeholder);
  v.Field("onValueChanged", onValueChanged);
  v.Field("onEndEdit", onEndEdit);
  v.Method("SetText", this, &InputField::SetText);
}

void InputField::Set(std::string_view text, bool notify) {
  if (characterLimit > 0) text = FirstCharacters(text, static_cast<std::size_t>(characterLimit));
  // Typing into a full field ends here: with a limit of 3, "abcd" is cut back to "abc", and no
  // event is raised.
  if (text == text_) return;
  text_ = std::string(text);
  ShowText();
  if (notify) onValueChanged.Invoke(Argument(text_));
}

void InputField::Focus() {
  if (IsInteractable() && !focused_) GetWorld()->GetService<UiSystem>().SetFocus(this);
}

void InputField::ReleaseFocus() {
  // The check keeps a field without the focus from taking it away from another.
  if (focused_) GetWorld()->GetService<UiSystem>().SetFocus(nullptr);
}

void InputField::OnBlur() {
  // Cleared before the event, so a listener that switches this field off does not release the
  // focus a second time.
  focused_ = false;
  onEndEdit.Invoke(Argument(text_));
}

void InputField::InsertText(std::string_view typed) {
  if (focused_) SetText(text_ + std::string(typed));
}

void InputField::Backspace() {
  if (focused_) SetText(std::string(WithoutLastCharacter(text_)));
}

void InputField::Submit() { ReleaseFocus(); }

void InputField::OnEnable() {
  Selectable::OnEnable();
  // Text filled in through Fields does not pass through Set, so the label and placeholder are
  // brought up to date here.
  ShowText();
}

void InputField::OnDisable() {
  ReleaseFocus();
  Selectable::OnDisable();
}

void InputField::ShowText() {
  if (Text* label = textComponent.Get()) label->text = text_;
  if (Graphic* hint = placeholder.Get()) hint->SetEnabled(text_.empty());
}

}  // namespace kb
