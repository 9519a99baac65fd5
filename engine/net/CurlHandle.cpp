/*
 * Builds a libcurl easy handle with the shared timeout and certificate settings, owned by the
 * returned pointer.
 */
#include "engine/net/CurlHandle.h"

namespace kb {

CurlHandle MakeCurlHandle(long timeoutMs, const std::string& caFile) {
  CurlHandle handle(curl_easy_init());
  if (!handle) return handle;
  CURL* h = handle.get();
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  // An empty path leaves libcurl's default certificate authorities in place.
  if (!caFile.empty()) curl_easy_setopt(h, CURLOPT_CAINFO, caFile.c_str());
  return handle;
}

}  // namespace kb
