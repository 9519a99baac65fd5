#pragma once
// An easy handle that cleans up after itself, with the settings every request of the game
// shares: no signals (requests run on a worker thread), certificates always checked.

#include <curl/curl.h>

#include <memory>
#include <string>

namespace kb {

struct CurlCleanup {
  void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
using CurlHandle = std::unique_ptr<CURL, CurlCleanup>;

// Null when libcurl cannot make a handle.
CurlHandle MakeCurlHandle(long timeoutMs, const std::string& caFile);

}  // namespace kb
