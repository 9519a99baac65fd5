#pragma once
// The simulated operating system's saved keys: the prefix followed by the screen's save ID.
// The laptop's screen has its own ID; a table monitor's screen uses its table's index, so
// the keys stay with the table when a computer is carried elsewhere.

#include <string>
#include <string_view>

#include "core/SaveKeys.h"

namespace kb {

class GameObject;
class TableBase;

inline constexpr int kLaptopSaveId = kLaptopIndex;
inline constexpr std::string_view kOsUserName = "OS_UserName_";
inline constexpr std::string_view kOsUserIcon = "OS_UserIcon_";
inline constexpr std::string_view kOsWallpaper = "OS_Wallpaper_";
inline constexpr std::string_view kOsLockscreen = "OS_Lockscreen_";
// Shown where no name is stored.
inline constexpr std::string_view kDefaultUserName = "User";

inline std::string OsKey(std::string_view prefix, int saveId) { return std::string(prefix) + std::to_string(saveId); }

// The save ID of the screen `object` belongs to: its monitor's table index, else the laptop's.
int ScreenSaveId(const GameObject& object);
// The table whose monitor shows `object`; none on the laptop.
TableBase* ScreenTable(const GameObject& object);

}  // namespace kb
