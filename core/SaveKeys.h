#pragma once
// Saved keys are literal words and decimal integers run together, in the order the key family
// gives them ("2SSDInstall: 1" is SSD slot 2 on table 1). Every family is built with MakeKey,
// so no code joins key text by hand.

#include <concepts>
#include <string>
#include <string_view>

namespace kb {

namespace detail {
inline void AppendKeyPart(std::string& key, std::string_view word) { key += word; }
inline void AppendKeyPart(std::string& key, const char* word) { key += word; }
inline void AppendKeyPart(std::string& key, const std::string& word) { key += word; }
template <std::integral I>
  requires(!std::same_as<I, bool> && !std::same_as<I, char>)
void AppendKeyPart(std::string& key, I number) {
  key += std::to_string(number);
}
}  // namespace detail

template <class... Parts>
std::string MakeKey(const Parts&... parts) {
  std::string key;
  (detail::AppendKeyPart(key, parts), ...);
  return key;
}

// The index of the laptop's keys (its sticker surface, its simulated system): no table or
// shelf has it, so none of them shares a key with the laptop.
inline constexpr int kLaptopIndex = 66828572;

// The stock of an item: its item key followed by "ItemCount".
inline std::string StockKey(std::string_view itemKey) { return MakeKey(itemKey, "ItemCount"); }

}  // namespace kb
