#pragma once
// A float as text: the shortest decimal that reads back as the same float, with '.' whatever
// the locale. Cards, saved values and script prints all show numbers this way.

#include <charconv>
#include <string>

namespace kb {

inline std::string FloatText(float value) {
  char text[32];  // roomier than any float's shortest text, so the conversion cannot fail
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

}  // namespace kb
