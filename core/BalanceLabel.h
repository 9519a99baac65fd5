#pragma once
// A label that shows the player's money (`Balance`): on the HUD and in the shop. It is
// hidden in creative mode, where money plays no role.

#include "core/Balance.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

namespace kb {

class BalanceLabel final : public Component {
  KB_COMPONENT(BalanceLabel)
 public:
  Ref<Balance> BalanceScript;  // when not set, the game's balance
  Ref<Text> text;              // when not set, the label on the same object
  // What is hidden with the label in creative mode; when not set, the label's own object.
  Ref<GameObject> hideInCreative;

  void Fields(FieldVisitor& v) override {
    v.Field("BalanceScript", BalanceScript);
    v.Field("text", text);
    v.Field("hideInCreative", hideInCreative);
  }

 protected:
  void OnEnable() override { Refresh(); }
  void OnUpdate() override;

 private:
  void Refresh();

  unsigned shownRevision_ = 0;
};

}  // namespace kb
