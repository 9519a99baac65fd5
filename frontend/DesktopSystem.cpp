/*
 * Passes links and clipboard text to SDL, logging a warning when it fails.
 */
#include "frontend/DesktopSystem.h"

#include <SDL.h>

#include "engine/log/Log.h"

namespace kb {

void DesktopSystem::OpenURL(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) != 0) Log::Warning("The link did not open: " + std::string(SDL_GetError()));
}

void DesktopSystem::SetClipboardText(const std::string& text) {
  if (SDL_SetClipboardText(text.c_str()) != 0) Log::Warning("The clipboard refused the text: " + std::string(SDL_GetError()));
}

void DesktopSystem::Quit() {
  // Only queues the event; the window closes when its event loop reads it, so the current frame
  // still finishes.
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
}

}  // namespace kb
