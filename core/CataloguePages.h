#pragma once
// The catalogue's fixed pages. The inventory's brand looks and the description lines read a
// part's record by the page the part is listed on, so these positions are part of the content.

namespace kb {

inline constexpr int kToolsPage = 0;
inline constexpr int kCasePartsPage = 2;
inline constexpr int kCasesPage = 3;
inline constexpr int kMotherboardsPage = 4;
inline constexpr int kProcessorsPage = 5;
inline constexpr int kGraphicsCardsPage = 6;
inline constexpr int kMemoryPage = 7;
inline constexpr int kCoolersPage = 8;
inline constexpr int kFansPage = 9;
inline constexpr int kDrivesPage = 10;
inline constexpr int kPowerSuppliesPage = 11;

}  // namespace kb
