/*
 * Opens and closes the panel by switching its object on and off. The panel's active state is the
 * only record of being open, so switching it from elsewhere changes IsOpen too.
 */
#include "engine/ui/Drawer.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

namespace kb {

void Drawer::Fields(FieldVisitor& v) {
  v.Field("panel", panel);
  v.Field("toggle", toggle);
  v.Method("Toggle", this, &Drawer::Toggle);
  v.Method("SetOpen", this, &Drawer::SetOpen);
}

bool Drawer::IsOpen() const { return panel && panel->ActiveSelf(); }

void Drawer::Toggle() { SetOpen(!IsOpen()); }

void Drawer::SetOpen(bool open) {
  // On a landscape screen the panel is activated even when asked to close, so Toggle cannot hide
  // it there.
  if (panel) panel->SetActive(open || !ShowsPortrait());
}

void Drawer::OnStart() {
  if (!panel) return;
  // The buttons may outlive the drawer, so the callback holds a Ref and checks it before use.
  const Ref<Drawer> self(this);
  for (Button* button : panel->GetComponentsInChildren<Button>(true))
    button->onClick.Add([self] {
      if (self && self->ShowsPortrait()) self->SetOpen(false);
    });
}

// Open over its neighbours, the panel is drawn and touched above them.
void Drawer::ApplyOrientation(bool portrait) {
  if (toggle) toggle->SetActive(portrait);
  if (!panel) return;
  if (portrait) panel->SetAsLastSibling();
  panel->SetActive(!portrait);
}

}  // namespace kb
