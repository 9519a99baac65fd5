#pragma once
// Sends one finished message over SMTP, blocking: call it from a NetWorker job. STARTTLS is
// required (a server that does not offer it gets nothing, not even the login), and the
// server's certificate and host name are checked before the login is sent.

#include <string>

namespace kb {

struct SmtpSettings {
  std::string host;
  int port = 587;
  std::string user;
  std::string password;  // never logged
  std::string caFile;    // certificates to trust instead of the system's
  long timeoutMs = 10000;
};

struct SmtpResult {
  bool ok = false;  // the server accepted the message
  std::string error;
};

SmtpResult SendSmtp(const SmtpSettings& settings, const std::string& from, const std::string& to,
                    const std::string& message);

}  // namespace kb
