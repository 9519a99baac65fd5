/*
 * Fetches one https URL into a string held by the response. HttpsGet sets up a curl handle, whose
 * transfer passes received data to Collect, which appends it to the body through the Sink until
 * the cap would be passed. Every failure path leaves an error text and an empty body.
 */
#include "engine/net/Https.h"

#include "engine/net/CurlHandle.h"

namespace kb {

namespace {

struct Sink {
  std::string* body;
  std::size_t maxBytes;
  bool tooLarge = false;
};

std::size_t Collect(char* data, std::size_t size, std::size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  const std::size_t n = size * count;
  if (sink->body->size() + n > sink->maxBytes) {
    sink->tooLarge = true;
    return 0;  // makes libcurl stop with a write error
  }
  sink->body->append(data, n);
  return n;
}

}  // namespace

HttpsResponse HttpsGet(const HttpsRequest& request) {
  HttpsResponse response;
  CurlHandle handle = MakeCurlHandle(request.timeoutMs, request.caFile);
  if (!handle) {
    response.error = "no network handle";
    return response;
  }
  CURL* h = handle.get();
  Sink sink{&response.body, request.maxBytes};
  curl_easy_setopt(h, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
  // Refuses at once when the server announces a larger size; Collect covers a length that was not
  // announced.
  curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBytes));
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &sink);
  const CURLcode rc = curl_easy_perform(h);
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &response.status);
  // Tested before rc, since a stop by Collect would otherwise be reported as a general write
  // error.
  if (sink.tooLarge || rc == CURLE_FILESIZE_EXCEEDED) {
    response.error = "larger than " + std::to_string(request.maxBytes) + " bytes";
  } else if (rc != CURLE_OK) {
    response.error = curl_easy_strerror(rc);
  } else if (response.status != 200) {
    response.error = "status " + std::to_string(response.status);
  } else {
    response.ok = true;
    return response;
  }
  response.body.clear();
  return response;
}

}  // namespace kb
