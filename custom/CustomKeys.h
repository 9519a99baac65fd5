#pragma once
// The saved keys of paint and stickers, with "|" after every number and around every name a
// number may sit next to, so no two parts or places share a key ("PaintableContent:1|12Top"
// cannot be read as table 11's part "2Top"). docs/content.md lists the forms.

#include <string>
#include <string_view>

#include "core/SaveKeys.h"

namespace kb {

// "PaintableContent:" + t + "|" + part key + ":HaveCustomPaint".
inline std::string PaintFlagKey(int table, std::string_view part) {
  return MakeKey("PaintableContent:", table, "|", part, ":HaveCustomPaint");
}
// "PaintableContent:" + t + "|" + part key + ":Color:" + colour name.
inline std::string PaintColorKey(int table, std::string_view part, std::string_view colorName) {
  return MakeKey("PaintableContent:", table, "|", part, ":Color:", colorName);
}

// t + "|" + surface name + "|StickersCount".
inline std::string StickerCountKey(int table, std::string_view surface) {
  return MakeKey(table, "|", surface, "|StickersCount");
}
// t + "|" + surface name + "|" + n + "|" + what ("StickerName", "StickerPosition",
// "StickerRotation", "StickerScale").
inline std::string StickerKey(int table, std::string_view surface, int position, std::string_view what) {
  return MakeKey(table, "|", surface, "|", position, "|", what);
}
inline constexpr std::string_view kStickerFields[] = {"StickerName", "StickerPosition", "StickerRotation",
                                                      "StickerScale"};

}  // namespace kb
