#pragma once

/// Records of the stream runtime that experts hand to a task: one control request to one primitive, and
/// the environment a primitive runs in.

#include <cstdint>
#include <string>

namespace nQWHXT100 {

/// One control request {primitive ID, control code} to one primitive of a task's runtime.
struct tControlOperation {
  std::uint32_t primitiveID = 0xFFFFFFFF;
  std::uint32_t controlCode = 0;
  friend bool operator==(const tControlOperation&, const tControlOperation&) = default;
};

/// Where a primitive runs: an environment kind (1 user mode, 2 kernel mode) on a host; an empty host is
/// the local machine.
class tEnvironmentID {
 public:
  tEnvironmentID() = default;
  tEnvironmentID(std::uint32_t kind, std::int32_t* status);
  tEnvironmentID(std::uint32_t kind, const char* hostName, std::int32_t* status);

  std::uint32_t getKind() const { return _kind; }
  const std::string& getHostname() const { return _hostName; }
  void setHostname(const char* hostName, std::int32_t* status);

  friend bool operator==(const tEnvironmentID&, const tEnvironmentID&) = default;

 private:
  std::uint32_t _kind = 0;
  std::string _hostName;
};

}  // namespace nQWHXT100
