/*
 * Hands one finished message to an SMTP server through curl. SendSmtp checks the addresses and
 * host, gives the curl handle the login, the envelope and its options, and starts the transfer,
 * during which Feed copies the message out in pieces as curl asks for them. The recipient list and
 * Source are used by pointer, so they must outlive the transfer.
 */
#include "engine/net/SmtpSend.h"

#include <algorithm>
#include <cstring>

#include "engine/net/CurlHandle.h"

namespace kb {

namespace {

struct Source {
  const std::string* text;
  std::size_t offset = 0;
};

std::size_t Feed(char* buffer, std::size_t size, std::size_t count, void* user) {
  auto* source = static_cast<Source*>(user);
  // The smaller of the room in the buffer and the text left. Once the whole text is sent this is
  // 0, which tells curl that the upload is finished.
  const std::size_t n = std::min(size * count, source->text->size() - source->offset);
  std::memcpy(buffer, source->text->data() + source->offset, n);
  source->offset += n;
  return n;
}

// An address goes into an SMTP command line as it is: nothing that could end or bend it.
bool IsPlainAddress(const std::string& address) {
  if (address.empty() || address.find('@') == std::string::npos) return false;
  // The first test covers CR and LF, which would end the command line, as well as the space; a
  // bracket would close the address early.
  return std::none_of(address.begin(), address.end(), [](unsigned char c) {
    return c <= ' ' || c == 0x7f || c == '<' || c == '>';
  });
}

// Frees the list on whichever return is taken; freeing a null list does nothing.
struct RecipientList {
  curl_slist* list = nullptr;
  ~RecipientList() { curl_slist_free_all(list); }
};

}  // namespace

SmtpResult SendSmtp(const SmtpSettings& settings, const std::string& from, const std::string& to,
                    const std::string& message) {
  SmtpResult result;
  if (!IsPlainAddress(from) || !IsPlainAddress(to) || settings.host.empty()) {
    result.error = "the mail settings are incomplete";
    return result;
  }
  CurlHandle handle = MakeCurlHandle(settings.timeoutMs, settings.caFile);
  if (!handle) {
    result.error = "no network handle";
    return result;
  }
  CURL* h = handle.get();
  const std::string url = "smtp://" + settings.host + ":" + std::to_string(settings.port);
  const std::string mailFrom = "<" + from + ">";
  RecipientList recipients;
  recipients.list = curl_slist_append(nullptr, ("<" + to + ">").c_str());
  Source source{&message};
  curl_easy_setopt(h, CURLOPT_URL, url.c_str());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "smtp");
  curl_easy_setopt(h, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
  curl_easy_setopt(h, CURLOPT_USERNAME, settings.user.c_str());
  curl_easy_setopt(h, CURLOPT_PASSWORD, settings.password.c_str());
  curl_easy_setopt(h, CURLOPT_MAIL_FROM, mailFrom.c_str());
  curl_easy_setopt(h, CURLOPT_MAIL_RCPT, recipients.list);
  curl_easy_setopt(h, CURLOPT_READFUNCTION, Feed);
  curl_easy_setopt(h, CURLOPT_READDATA, &source);
  // Upload mode makes curl send a mail, reading its text through Feed.
  curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
  const CURLcode rc = curl_easy_perform(h);
  if (rc != CURLE_OK) {
    result.error = curl_easy_strerror(rc);
    return result;
  }
  result.ok = true;
  return result;
}

}  // namespace kb
