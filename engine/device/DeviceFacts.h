#pragma once
// Facts of the device the game runs on, as the simulated BIOS shows them: the processor's
// name, frequency and logical processors, and the memory size. The system's answer comes
// from the operating system (/proc/cpuinfo and sysconf on Linux); tests put in their own.

#include <memory>
#include <string>

namespace kb {

class DeviceFacts {
 public:
  virtual ~DeviceFacts() = default;
  virtual std::string ProcessorName() const = 0;
  virtual int ProcessorMHz() const = 0;  // 0 when unknown
  virtual int LogicalProcessors() const = 0;
  virtual long long MemoryMB() const = 0;

  // The facts in use: the system's unless a test has put others in.
  static const DeviceFacts& Current();
  // Null restores the system's.
  static void Use(std::unique_ptr<DeviceFacts> facts);
};

// What the operating system reports.
class SystemDeviceFacts final : public DeviceFacts {
 public:
  std::string ProcessorName() const override;
  int ProcessorMHz() const override;
  int LogicalProcessors() const override;
  long long MemoryMB() const override;
};

// The value of the first "key : value" line of /proc/cpuinfo-style text whose key is `key`.
std::string CpuInfoValue(const std::string& text, const std::string& key);

}  // namespace kb
