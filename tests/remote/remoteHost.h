#pragma once

// The far host of the tests across processes: a child process of the same test program whose
// remote-call server listens on 127.0.0.2 (a loopback address that the library counts as another host)
// on a free port, which it tells the parent. The parent's clients then reach that port, while the parent's
// own server takes a port of its own.

#include <sys/resource.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "os/paths.h"
#include "os/registry.h"
#include "support/childProcess.h"

namespace nTest {

inline constexpr const char* kRemoteHostAddress = "127.0.0.2";

/// In the child, before anything registers a listener.
inline void listenAsRemoteHost() {
  ::setenv("QWKVRF_RPC_ADDRESS", kRemoteHostAddress, 1);
  ::setenv("QWKVRF_RPC_PORT", "0", 1);
}

/// Leaves the process `mebibytes` MiB of address space beyond what it holds now: room for a few more
/// threads' stacks and no more.
inline void leaveAddressSpace(unsigned long mebibytes) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmSize:", 0) == 0) {
      const rlimit limit{std::stoul(line.substr(7)) * 1024 + (mebibytes << 20), RLIM_INFINITY};
      ::setrlimit(RLIMIT_AS, &limit);
    }
}

inline std::string narrowText(const std::u16string& text) { return {text.begin(), text.end()}; }

class tRemoteHost {
 public:
  /// Starts the role, which first sends "<initialisation code> <port>".
  explicit tRemoteHost(const std::string& role, const std::vector<std::string>& arguments = {}) {
    // The far host is known to this machine's driver as a host of this platform.
    std::ifstream installed(nOS::registryFile());
    std::string text((std::istreambuf_iterator<char>(installed)), std::istreambuf_iterator<char>());
    std::ofstream(nOS::homeFolder() / "registry") << text << "\n[Software\\Quorwell\\Pravex\\Hosts\\"
                                                  << kRemoteHostAddress << "]\nPlatform = dword: 3\n";
    _child = std::make_unique<tChild>(role, arguments);
    std::istringstream first(_child->receive());
    first >> initializeCode >> port;
    ::setenv("QWKVRF_RPC_FAR_PORT", std::to_string(port).c_str(), 1);
  }
  ~tRemoteHost() { ::unsetenv("QWKVRF_RPC_FAR_PORT"); }

  void send(const std::string& line) { _child->send(line); }
  std::string receive() { return _child->receive(); }
  tChild& child() { return *_child; }

  std::int32_t initializeCode = -1;
  int port = 0;

 private:
  std::unique_ptr<tChild> _child;
};

}  // namespace nTest
