/*
 * Answers questions about the machine from Linux's /proc and /sys files and from sysconf. Current
 * returns the facts installed with Use, or else one shared SystemDeviceFacts, which reads its
 * sources again on each call.
 */
#include "engine/device/DeviceFacts.h"

#include <unistd.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <thread>

namespace kb {

namespace {

std::unique_ptr<DeviceFacts>& Override() {
  static std::unique_ptr<DeviceFacts> facts;
  return facts;
}

// A file that cannot be opened gives an empty string, which the callers treat as no answer.
std::string ReadFile(const char* path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Trimmed(std::string text) {
  const auto first = text.find_first_not_of(" \t");
  const auto last = text.find_last_not_of(" \t\r");
  return first == std::string::npos ? std::string{} : text.substr(first, last - first + 1);
}

}  // namespace

const DeviceFacts& DeviceFacts::Current() {
  static const SystemDeviceFacts system;
  if (Override()) return *Override();
  return system;
}

// Destroys the facts installed before, so references to them must not be kept across this call.
// Null brings back the system's own.
void DeviceFacts::Use(std::unique_ptr<DeviceFacts> facts) { Override() = std::move(facts); }

// Returns the first line whose whole key matches, so "model" does not match "model name". A line
// "cpu MHz : 2400.000" gives "2400.000" for "cpu MHz".
std::string CpuInfoValue(const std::string& text, const std::string& key) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    const auto colon = line.find(':');
    if (colon != std::string::npos && Trimmed(line.substr(0, colon)) == key) return Trimmed(line.substr(colon + 1));
  }
  return {};
}

std::string SystemDeviceFacts::ProcessorName() const {
  const std::string info = ReadFile("/proc/cpuinfo");
  // x86 names the model; ARM boards often only name the hardware or the processor.
  for (const char* key : {"model name", "Model", "Hardware", "Processor"})
    if (std::string name = CpuInfoValue(info, key); !name.empty()) return name;
  return "Unknown";
}

int SystemDeviceFacts::ProcessorMHz() const {
  // The highest frequency the processor may run at, else the one it reports now.
  const std::string max = Trimmed(ReadFile("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq"));
  long long kHz = 0;
  // The file holds kHz, so 3600000 gives 3600. Parsing stops at the trailing newline, which
  // Trimmed leaves in place.
  if (std::from_chars(max.data(), max.data() + max.size(), kHz).ec == std::errc{} && kHz > 0)
    return static_cast<int>(kHz / 1000);
  const std::string mhz = CpuInfoValue(ReadFile("/proc/cpuinfo"), "cpu MHz");
  double value = 0;
  // A missing or unreadable value gives 0.
  if (std::from_chars(mhz.data(), mhz.data() + mhz.size(), value).ec != std::errc{}) return 0;
  return static_cast<int>(std::lround(value));
}

int SystemDeviceFacts::LogicalProcessors() const {
  const long online = sysconf(_SC_NPROCESSORS_ONLN);
  return online > 0 ? static_cast<int>(online) : static_cast<int>(std::thread::hardware_concurrency());
}

long long SystemDeviceFacts::MemoryMB() const {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGE_SIZE);
  if (pages <= 0 || pageSize <= 0) return 0;
  // Widened before multiplying, so the product does not overflow where long has 32 bits: 4194304
  // pages of 4096 bytes give 16384.
  return static_cast<long long>(pages) * pageSize / (1024 * 1024);
}

}  // namespace kb
