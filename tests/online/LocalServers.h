/*
 * Starts real servers for a test and exchanges data with them through files. The constructor makes
 * a scratch folder, has openssl write the certificates into it, then forks a Python process that
 * reports its two ports over a pipe; this order matters, because the process is given the paths of
 * the finished files. Serve puts files into the web folder, while Mails and AuthSeen look at what
 * the process left in the mail folder. A failed start throws nothing and leaves the ports at 0, so
 * a test has to check Ready() first. The destructor ends the process before it deletes the folder.
 */
#pragma once
// Real servers on 127.0.0.1 for the online tests: a test certificate authority with a server
// certificate made by openssl, an HTTPS server for a folder of files, and an SMTP server with
// STARTTLS and AUTH that keeps what it accepts (tests/online/local_servers.py).

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace kb::test {

inline std::string Slurp(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct ServerOptions {
  // The names the server's certificate is valid for.
  std::string certificateNames = "IP:127.0.0.1,DNS:localhost";
  bool starttls = true;
};

class LocalServers {
 public:
  static constexpr const char* kUser = "reports@kitbench.test";
  static constexpr const char* kPassword = "s3cret-Pa55word";

  explicit LocalServers(const ServerOptions& options = {}) {
    // The process id keeps test programs running side by side apart, and the counter does the same
    // for several instances within one program.
    static int counter = 0;
    dir_ = std::filesystem::temp_directory_path() /
           ("kb-online-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(Root());
    std::filesystem::create_directories(MailDir());
    MakeCertificates(options.certificateNames);
    Start(options.starttls);
  }
  ~LocalServers() {
    if (toServer_) std::fclose(toServer_);
    // Waiting after the signal reaps the child and makes sure it no longer uses the folder removed
    // below.
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  LocalServers(const LocalServers&) = delete;
  LocalServers& operator=(const LocalServers&) = delete;

  // Both ports stay 0 unless Start read a complete READY line.
  bool Ready() const { return httpsPort_ > 0 && smtpPort_ > 0; }
  int HttpsPort() const { return httpsPort_; }
  int SmtpPort() const { return smtpPort_; }
  std::string CaFile() const { return (dir_ / "ca.pem").string(); }
  std::filesystem::path Root() const { return dir_ / "www"; }
  std::filesystem::path MailDir() const { return dir_ / "mail"; }
  std::string Url(const std::string& path) const {
    return "https://127.0.0.1:" + std::to_string(httpsPort_) + path;
  }
  void Serve(const std::string& name, const std::string& bytes) const {
    std::ofstream(Root() / name, std::ios::binary) << bytes;
  }
  // Every message the SMTP server accepted, in order.
  std::vector<std::string> Mails() const {
    std::vector<std::string> mails;
    // Numbering starts at 1 and the loop ends at the first missing number, so mail-3.eml is not
    // seen while mail-2.eml does not exist.
    for (int i = 1; std::filesystem::exists(MailDir() / ("mail-" + std::to_string(i) + ".eml")); ++i)
      mails.push_back(Slurp(MailDir() / ("mail-" + std::to_string(i) + ".eml")));
    return mails;
  }
  bool AuthSeen() const { return std::filesystem::exists(MailDir() / "auth-seen"); }

 private:
  void Run(const std::string& command) const {
    // Changing into the folder first lets the commands use bare file names. A failure is only
    // printed and construction goes on.
    const std::string line = "cd '" + dir_.string() + "' && " + command + " >/dev/null 2>&1";
    if (std::system(line.c_str()) != 0) std::fprintf(stderr, "failed: %s\n", command.c_str());
  }

  void MakeCertificates(const std::string& names) const {
    // The temporary stream closes at the end of this statement, so the file is complete before
    // openssl reads it.
    std::ofstream(dir_ / "ext.cnf") << "subjectAltName=" << names << "\n";
    const std::string key = "-newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes";
    // The authority signs itself; the server only gets a signing request, which the third command
    // signs with the authority's key. Clients that are given ca.pem can therefore check
    // server.pem.
    Run("openssl req -x509 " + key + " -keyout ca.key -out ca.pem -days 2 -subj /CN=KitbenchTestCA");
    Run("openssl req " + key + " -keyout server.key -out server.csr -subj /CN=kitbench-test");
    Run("openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial -out server.pem"
        " -days 2 -extfile ext.cnf");
  }

  void Start(bool starttls) {
    // Seen from the child, "in" becomes its standard input and "out" its standard output.
    int in[2], out[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(in[0], 0);
      ::dup2(out[1], 1);
      ::close(in[1]);
      ::close(out[0]);
      const std::string script = std::string(KB_SOURCE_DIR) + "/tests/online/local_servers.py";
      // These strings need names of their own: argv holds bare pointers into them, which must stay
      // valid until execv.
      const std::string cert = (dir_ / "server.pem").string(), key = (dir_ / "server.key").string();
      const std::string root = Root().string(), mail = MailDir().string();
      std::vector<const char*> argv = {"/usr/bin/python3", script.c_str(), "--cert", cert.c_str(),
                                       "--key", key.c_str(), "--root", root.c_str(), "--mail",
                                       mail.c_str(), "--user", kUser, "--password", kPassword};
      if (!starttls) argv.push_back("--no-starttls");
      // execv finds the end of the arguments by this null pointer.
      argv.push_back(nullptr);
      ::execv(argv[0], const_cast<char* const*>(argv.data()));
      ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    // Held open until the destructor, so the child's standard input does not reach its end while
    // the test runs.
    toServer_ = ::fdopen(in[1], "w");
    FILE* fromServer = ::fdopen(out[0], "r");
    char line[128] = {};
    // Blocks until the child prints a line or its output closes. "READY 8443 2525" sets the ports
    // to 8443 and 2525; if execv fails, the child exits, fgets returns null and both stay 0.
    if (std::fgets(line, sizeof line, fromServer)) std::sscanf(line, "READY %d %d", &httpsPort_, &smtpPort_);
    std::fclose(fromServer);
  }

  std::filesystem::path dir_;
  pid_t pid_ = -1;
  FILE* toServer_ = nullptr;
  int httpsPort_ = 0;
  int smtpPort_ = 0;
};

}  // namespace kb::test
