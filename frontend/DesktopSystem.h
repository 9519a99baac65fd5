#pragma once
// The desktop's own answers to the game's requests of the system: links open in the
// default browser, text goes to the clipboard, and quitting closes the window as the
// player's close button does.

#include "engine/platform/SystemServices.h"

namespace kb {

class DesktopSystem final : public SystemBackend {
 public:
  void OpenURL(const std::string& url) override;
  void SetClipboardText(const std::string& text) override;
  void Quit() override;
};

}  // namespace kb
