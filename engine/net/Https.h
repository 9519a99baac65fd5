#pragma once
// One HTTPS GET, blocking: call it from a NetWorker job, never on the main thread. Only https
// is spoken, redirects are not followed, the server's certificate and host name are checked,
// and a body larger than the cap is cut off and refused.

#include <cstddef>
#include <string>

namespace kb {

struct HttpsRequest {
  std::string url;
  long timeoutMs = 10000;
  std::size_t maxBytes = 1 << 20;
  // Certificates to trust instead of the system's (a setting, for private servers and tests).
  std::string caFile;
};

struct HttpsResponse {
  bool ok = false;  // status 200 and the whole body within the cap
  long status = 0;
  std::string body;
  std::string error;  // why not ok, for the log
};

HttpsResponse HttpsGet(const HttpsRequest& request);

}  // namespace kb
