/*
 * Forwards link, clipboard and quit requests to the current backend, logging each before the
 * backend acts; the clipboard text itself is not logged.
 */
#include "engine/platform/SystemServices.h"

#include "engine/log/Log.h"

namespace kb {

void SystemServices::SetBackend(std::unique_ptr<SystemBackend> backend) {
  // Keeps backend_ non-null, since the calls below dereference it unchecked.
  backend_ = backend ? std::move(backend) : std::make_unique<RecordingSystemBackend>();
}

void SystemServices::OpenURL(const std::string& url) {
  Log::Info("OpenURL: " + url);
  backend_->OpenURL(url);
}

void SystemServices::SetClipboardText(const std::string& text) {
  Log::Info("CopyToClipboard");
  backend_->SetClipboardText(text);
}

void SystemServices::Quit() {
  Log::Info("Quit");
  backend_->Quit();
}

}  // namespace kb
