#pragma once
// The player's money, saved under "Balance".

#include <string>

#include "core/Inventory.h"
#include "engine/scene/Component.h"

namespace kb {


// Money as the label shows it: rounded to cents (midpoint to even), no trailing zeros, "$"
// after it: 1500$, 12.5$, 0.12$ for 0.125.
std::string FormatBalance(float value);
// The same amount without the "$": prices and totals are shown to the cent this way, as a
// sum of float prices read back in its shortest form may be 161.95999.
std::string FormatMoney(float value);

class Balance final : public Component {
  KB_COMPONENT(Balance)
 public:
  static inline Ref<Balance> instance;
  static constexpr std::string_view kBalanceKey = "Balance";

  Ref<Inventory> InventoryScript;
  float BalanceValue = 0;
  float StartBalance = 0;
  // The label's text and visibility; the screen's money label shows them.
  std::string BalanceText;
  bool BalanceTextVisible = true;

  // Adds `modify` (negative to pay); the shop checks the balance before paying.
  void ModifyBalance(float modify);
  // Reads the saved value again, after a change of the saved game was refused.
  void Reload();
  void RefreshLabel();
  // Goes up whenever the label's text or visibility may have changed, so labels that show
  // it redraw only then.
  unsigned Revision() const { return revision_; }

  void Fields(FieldVisitor& v) override {
    v.Field("InventoryScript", InventoryScript);
    v.Field("StartBalance", StartBalance);
    v.Method("ModifyBalance", this, &Balance::ModifyBalance);
  }

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  unsigned revision_ = 0;
};

}  // namespace kb
