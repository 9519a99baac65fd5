/*
 * Vets addresses and texts from outside by plain character tests. RefuseLink checks length and
 * characters first, then has HttpsHost extract the host to look up; PlainText filters instead of
 * refusing.
 */
#include "online/SafeLinks.h"

#include <algorithm>
#include <cctype>

namespace kb {

namespace {
constexpr std::string_view kScheme = "https://";

bool IsHostCharacter(unsigned char c) { return std::isalnum(c) || c == '-' || c == '.' || c == ':'; }
}  // namespace

std::string HttpsHost(std::string_view url) {
  if (url.size() <= kScheme.size()) return {};
  std::string scheme(url.substr(0, kScheme.size()));
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  if (scheme != kScheme) return {};
  const std::string_view rest = url.substr(kScheme.size());
  const std::size_t end = rest.find_first_of("/?#");
  const std::string_view authority = rest.substr(0, end);
  // A user part ("allowed.host@other.host") would let an allowed name stand in front of another host.
  if (authority.empty() || !std::all_of(authority.begin(), authority.end(), IsHostCharacter)) return {};
  std::string host(authority);
  std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return std::tolower(c); });
  return host;
}

std::string RefuseLink(std::string_view url, const std::vector<std::string>& allowedHosts) {
  if (url.size() > kMaxLinkLength) return "longer than " + std::to_string(kMaxLinkLength) + " characters";
  if (std::any_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c >= 0x7f; }))
    return "holds spaces or control characters";
  const std::string host = HttpsHost(url);
  if (host.empty()) return "not an absolute https address";
  if (std::find(allowedHosts.begin(), allowedHosts.end(), host) == allowedHosts.end())
    return "host " + host + " is not allowed";
  return {};
}

// Dropped bytes do not count towards the limit: a, tab, b with maxLength 2 gives "ab".
std::string PlainText(std::string_view text, std::size_t maxLength) {
  std::string out;
  for (unsigned char c : text) {
    if (out.size() == maxLength) break;
    if (c >= ' ' && c < 0x7f) out += static_cast<char>(c);
  }
  return out;
}

}  // namespace kb
