#include "core/Balance.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include "core/Inventory.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"

namespace kb {

KB_REGISTER_COMPONENT(Balance);

namespace {

// Adds one to the decimal digits (no sign, no point), carrying leftwards.
void Increment(std::string& digits) {
  for (std::size_t i = digits.size(); i-- > 0;) {
    if (digits[i] < '9') {
      ++digits[i];
      return;
    }
    digits[i] = '0';
  }
  digits.insert(digits.begin(), '1');
}

}  // namespace

// The float's shortest decimal form is the exact decimal it stands for; it is rounded on
// its digits, so 0.125 is a true midpoint and goes to 0.12. The digits come from the
// scientific form: fixed notation spells out every binary digit of a large value
// (123456792 for the float that reads back from 123456790).
std::string FormatBalance(float value) { return FormatMoney(value) + "$"; }

std::string FormatMoney(float value) {
  if (!std::isfinite(value)) return "0";
  char text[64];
  auto [end, ec] = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
  if (ec != std::errc()) return "0";
  std::string_view number(text, end);
  const bool negative = number.front() == '-';
  if (negative) number.remove_prefix(1);
  const std::size_t e = number.find('e');
  int exponent = 0;
  std::from_chars(number.data() + e + 1 + (number[e + 1] == '+'), number.data() + number.size(), exponent);
  std::string digits;
  for (char c : number.substr(0, e))
    if (c != '.') digits += c;
  // digits is d0 d1 d2 ... standing for d0.d1d2... times ten to the exponent.
  const long point = exponent + 1L;
  std::string whole, fraction;
  if (point <= 0) {
    whole = "0";
    fraction = std::string(static_cast<std::size_t>(-point), '0') + digits;
  } else if (static_cast<std::size_t>(point) >= digits.size()) {
    whole = digits + std::string(static_cast<std::size_t>(point) - digits.size(), '0');
  } else {
    whole = digits.substr(0, static_cast<std::size_t>(point));
    fraction = digits.substr(static_cast<std::size_t>(point));
  }
  fraction.resize(std::max<std::size_t>(fraction.size(), 2), '0');
  std::string kept = whole + fraction.substr(0, 2);
  const std::string rest = fraction.substr(2);
  const bool aboveHalf = !rest.empty() && (rest[0] > '5' || (rest[0] == '5' && rest.find_first_not_of('0', 1) != std::string::npos));
  const bool exactlyHalf = !rest.empty() && rest[0] == '5' && rest.find_first_not_of('0', 1) == std::string::npos;
  if (aboveHalf || (exactlyHalf && (kept.back() - '0') % 2 == 1)) Increment(kept);
  whole = kept.substr(0, kept.size() - 2);
  fraction = kept.substr(kept.size() - 2);
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  std::string out = whole.empty() ? "0" : whole;
  if (!fraction.empty()) out += "." + fraction;
  if (negative && out != "0") out = "-" + out;
  return out;
}

void Balance::OnCreate() {
  instance = this;
  Reload();
}

void Balance::Reload() {
  BalanceValue = GetWorld()->Prefs().GetFloat(kBalanceKey, StartBalance);
  RefreshLabel();
}

void Balance::OnStart() {
  Inventory* inventory = InventoryScript ? InventoryScript.Get() : Inventory::instance.Get();
  if (inventory && inventory->Creative) BalanceTextVisible = false;
  ++revision_;
}

void Balance::ModifyBalance(float modify) {
  if (!std::isfinite(modify)) {
    Log::Warning("ModifyBalance: " + std::to_string(modify) + " is not an amount of money");
    return;
  }
  BalanceValue += modify;
  GetWorld()->Prefs().SetFloat(kBalanceKey, BalanceValue);
  RefreshLabel();
}

void Balance::RefreshLabel() {
  BalanceText = FormatBalance(BalanceValue);
  ++revision_;
}

}  // namespace kb
