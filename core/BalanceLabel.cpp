#include "core/BalanceLabel.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace kb {

KB_REGISTER_COMPONENT(BalanceLabel);

void BalanceLabel::OnUpdate() {
  const Balance* balance = BalanceScript ? BalanceScript.Get() : Balance::instance.Get();
  if (balance && balance->Revision() != shownRevision_) Refresh();
}

void BalanceLabel::Refresh() {
  const Balance* balance = BalanceScript ? BalanceScript.Get() : Balance::instance.Get();
  Text* label = text ? text.Get() : Owner()->GetComponent<Text>();
  if (!balance || !label) return;
  shownRevision_ = balance->Revision();
  label->SetText(balance->BalanceText);
  // Hiding the object itself would stop its updates, so only the text goes in that case.
  GameObject* hidden = hideInCreative ? hideInCreative.Get() : nullptr;
  if (hidden && hidden != Owner()) hidden->SetActive(balance->BalanceTextVisible);
  else label->SetEnabled(balance->BalanceTextVisible);
}

}  // namespace kb
