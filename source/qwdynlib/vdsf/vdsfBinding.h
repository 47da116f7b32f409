#pragma once

/// The run-time binding of the streaming data file library ("vdsf.dll"): its path, found once through the
/// registry when it is first asked for, the operating-system kind handed to it, and its table of entry
/// points, bound on first use under one lock and kept until the library is unloaded. Any thread may bind;
/// users read the table without the lock once the bound flag is set.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "os/threads.h"

#include "vdsf/vdsf.h"

namespace nQWKVRF100 {

/// Room for the library's path.
inline constexpr std::size_t kVdsfPathBytes = 264;
/// Operating-system kinds handed to the library.
inline constexpr std::int32_t kOsKindRealTime = 1;
inline constexpr std::int32_t kOsKindDesktop = 2;

/// The kind, determined from the environment variable "OS" on the first call and kept.
std::int32_t getOsKind();
/// What the environment says now: kOsKindRealTime when "OS" begins with "PHARLAP" in any case.
std::int32_t determineOsKind();

/// Fills `path` for `kind`, clears the handle and the bound flag and makes the binding lock when there is
/// none. The first use of the process-wide path buffer fills it so, for the kind that start-up found.
void buildVdsfLibraryPath(char (&path)[kVdsfPathBytes], std::int32_t kind);
/// The process-wide path buffer, filled on its first use after start-up.
char (&vdsfLibraryPath())[kVdsfPathBytes];
/// 0 when the library is bound (now or before); -2519 when it cannot be loaded or lacks an entry point,
/// and then nothing stays loaded, so the next call tries again.
std::int32_t loadVdsfLibrary(const char* path);
/// Frees the library and clears handle and bound flag; -2531 when the system refuses to free it.
std::int32_t unloadVdsfLibrary();

/// True once every entry point is bound.
bool isVdsfBound();
/// The bound entry point of `slot`; null while the library is unbound.
void* vdsfEntryPoint(nVDSF::tEntryPoint slot);

/// Start-up: the operating-system kind, the lock and an empty map of file locks. Stop: frees the library, the
/// lock and every file lock.
void startVdsfBinding();
void stopVdsfBinding();

/// Holds the process-wide lock of one log file, named by its path, from construction to destruction, so
/// that the users of one file in this process take turns. Locks are made on the first use of a path and
/// kept until unload; any thread may use them. Outside start-up and stop nothing is locked.
class vdsFileLockGuard {
 public:
  explicit vdsFileLockGuard(const std::string& path);
  ~vdsFileLockGuard();
  vdsFileLockGuard(const vdsFileLockGuard&) = delete;
  vdsFileLockGuard& operator=(const vdsFileLockGuard&) = delete;

  class vdsFileLockManager {
   public:
    using vdsLockMap = std::map<std::string, std::unique_ptr<nOS::tCriticalSection>>;
    /// The lock of `path`, made when it has none; null outside start-up and stop.
    static nOS::tCriticalSection* lockFor(const std::string& path);
    /// How many paths have a lock.
    static std::size_t lockCount();
    static void start();
    static void stop();

   private:
    static vdsLockMap* _locks;
    static nOS::tCriticalSection* _mapLock;
  };

 private:
  nOS::tCriticalSection* _lock;
};

}  // namespace nQWKVRF100
