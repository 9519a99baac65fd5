#pragma once
// What the game asks of the device beyond drawing and input: open a link in the system's
// browser, put text on the clipboard, quit. The window installs the desktop's own backend;
// until then (headless, in tests) a recording backend keeps what was asked, so scripts and
// tests can check it.

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/World.h"

namespace kb {

class SystemBackend {
 public:
  virtual ~SystemBackend() = default;
  virtual void OpenURL(const std::string& url) = 0;
  virtual void SetClipboardText(const std::string& text) = 0;
  virtual void Quit() = 0;
};

// Remembers every request and does nothing else.
class RecordingSystemBackend final : public SystemBackend {
 public:
  void OpenURL(const std::string& url) override { openedUrls.push_back(url); }
  void SetClipboardText(const std::string& text) override { clipboard = text; }
  void Quit() override { quitRequested = true; }

  std::vector<std::string> openedUrls;
  std::string clipboard;
  bool quitRequested = false;
};

class SystemServices final : public WorldService {
 public:
  explicit SystemServices(World&) : backend_(std::make_unique<RecordingSystemBackend>()) {}

  // Null puts a fresh recording backend back.
  void SetBackend(std::unique_ptr<SystemBackend> backend);
  SystemBackend& Backend() { return *backend_; }

  // Each logs what it does: "OpenURL: ", "CopyToClipboard", "Quit".
  void OpenURL(const std::string& url);
  void SetClipboardText(const std::string& text);
  void Quit();

 private:
  std::unique_ptr<SystemBackend> backend_;
};

}  // namespace kb
