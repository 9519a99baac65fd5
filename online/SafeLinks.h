#pragma once
// Checks for addresses that arrive from outside (the remote configuration): only absolute
// https addresses to hosts named in an allow-list, of bounded length, with nothing in them
// that a browser, a shell or a log line would read differently.

#include <string>
#include <string_view>
#include <vector>

namespace kb {

inline constexpr std::size_t kMaxLinkLength = 2048;

// The host of an absolute https address with its port where one is given ("host:8443"),
// lower-cased; empty when it is not such an address. Allow-lists name hosts in this form.
std::string HttpsHost(std::string_view url);

// Empty when `url` may be used; otherwise why not.
std::string RefuseLink(std::string_view url, const std::vector<std::string>& allowedHosts);

// Printable ASCII only, at most `maxLength` characters: for texts shown as they came.
std::string PlainText(std::string_view text, std::size_t maxLength);

}  // namespace kb
