#pragma once

// The far host of the tests across processes: a child process of the same test program whose
// remote-call server listens on 127.0.0.2 (a loopback address that the library counts as another host)
// on a free port, which it tells the parent. The parent's clients then reach that port, while the parent's
// own server takes a port of its own.

#include <dlfcn.h>
#include <linux/capability.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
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

/// Sets the process's limit of processes to the threads that it runs now and `more`.
inline bool setThreadLimit(unsigned long more) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("Threads:", 0) == 0) {
      rlimit limit{};
      if (::getrlimit(RLIMIT_NPROC, &limit) != 0) return false;
      limit.rlim_cur = std::stoul(line.substr(8)) + more;
      return limit.rlim_cur <= limit.rlim_max && ::setrlimit(RLIMIT_NPROC, &limit) == 0;
    }
  return false;
}

/// Where the process was started with the library that stands in for the limit of processes
/// (`preloadThreadBound`), lets it start `more` threads beyond those it runs now.
inline bool boundThreadsByStandIn(unsigned long more) {
  if (!::dlsym(RTLD_DEFAULT, "qwTestThreadBoundIsLoaded")) return false;
  return ::setenv("QWKVRF_TEST_THREAD_BOUND", std::to_string(more).c_str(), 1) == 0;
}

/// Lets the process start `more` threads beyond those it runs now, and refuses every later one as the
/// system refuses a thread to a user at its limit of processes. The limit counts every process of the
/// user and binds no administrator: an administrator's process becomes a user of its own (its id one no
/// other process has) that keeps the rights to reach every file and address that it reached before, and
/// none that lifts the limit; another user's process, which must have no other thread yet, enters a user
/// namespace of its own, where its threads alone count. Where neither can be done, the stand-in library,
/// when the process was started with it, refuses the threads. False where all of that fails.
inline bool limitThreads(unsigned long more) {
  if (::geteuid() != 0) {
    if (::unshare(CLONE_NEWUSER) != 0) return boundThreadsByStandIn(more);
    return setThreadLimit(more);
  }
  const uid_t user = 0x40000000u + static_cast<uid_t>(::getpid());
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct rights[_LINUX_CAPABILITY_U32S_3]{};
  for (int right : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER, CAP_FSETID, CAP_CHOWN, CAP_KILL,
                    CAP_IPC_OWNER, CAP_NET_BIND_SERVICE})
    rights[right / 32].effective |= 1u << (right % 32), rights[right / 32].permitted |= 1u << (right % 32);
  if (::prctl(PR_SET_KEEPCAPS, 1, 0, 0, 0) != 0 || ::setresuid(user, user, user) != 0)
    return boundThreadsByStandIn(more);
  if (::syscall(SYS_capset, &header, rights) != 0) return false;
  return setThreadLimit(more);
}

/// While it lives, the processes that this one starts load the library that stands in for the limit of
/// processes, which refuses nothing until a far host sets its bound. Not under the address sanitizer,
/// whose run-time library must come first.
class tThreadBoundPreload {
 public:
  tThreadBoundPreload() {
#if !defined(__SANITIZE_ADDRESS__) && defined(QW_THREAD_BOUND_LIBRARY)
    const char* before = std::getenv("LD_PRELOAD");
    if (before) _before = before;
    _had = before != nullptr;
    ::setenv("LD_PRELOAD", (_before.empty() ? "" : _before + " ").append(QW_THREAD_BOUND_LIBRARY).c_str(), 1);
    _set = true;
#endif
  }
  ~tThreadBoundPreload() {
    if (!_set) return;
    if (_had)
      ::setenv("LD_PRELOAD", _before.c_str(), 1);
    else
      ::unsetenv("LD_PRELOAD");
  }
  tThreadBoundPreload(const tThreadBoundPreload&) = delete;
  tThreadBoundPreload& operator=(const tThreadBoundPreload&) = delete;

 private:
  std::string _before;
  bool _had = false, _set = false;
};

/// The descriptors that a process holds open.
inline std::size_t openDescriptors(pid_t pid) {
  std::error_code error;
  std::size_t count = 0;
  for (auto it = std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error);
       !error && it != std::filesystem::directory_iterator(); it.increment(error))
    ++count;
  return count;
}

/// The threads that a process runs.
inline std::size_t runningThreads(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("Threads:", 0) == 0) return std::stoul(line.substr(8));
  return 0;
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
