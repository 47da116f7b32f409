#pragma once

// The streaming data file libraries that tests bind: the real one, one that lacks an entry point and one
// with faults to order, put where the registry names the shared folder.

#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "os/loader.h"
#include "os/paths.h"
#include "support/home.h"

namespace nLogTest {

inline std::filesystem::path realLibrary() { return nOS::dataFolder() / "vdsf" / "libvdsf.so"; }
inline std::filesystem::path partialLibrary() { return nOS::libraryFolder() / "libvdsf_partial.so"; }
inline std::filesystem::path faultyLibrary() { return nOS::libraryFolder() / "libvdsf_faulty.so"; }

/// Names a folder of the test's home as the shared folder in the registry and puts `library` there as
/// the file library; returns the file that the binding will load.
inline std::filesystem::path registerSharedFolder(const std::filesystem::path& library) {
  namespace fs = std::filesystem;
  fs::path shared = nTest::home() / "Shared Files";
  fs::create_directories(shared / "vdsf");
  fs::copy_file(library, shared / "vdsf" / "libvdsf.so", fs::copy_options::overwrite_existing);
  std::ofstream(nTest::home() / "registry")
      << "[SOFTWARE\\Quorwell\\Common\\Installer]\nQWSHAREDDIR64 = string: \"" << shared.string() << "\"\n";
  return shared / "vdsf" / "libvdsf.so";
}

/// Lets no file of this process grow beyond `bytes`: a write beyond fails as on a full disk, without a
/// signal.
inline bool limitFileSizes(rlim_t bytes) {
  std::signal(SIGXFSZ, SIG_IGN);
  const rlimit limit{bytes, bytes};
  return setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

/// Ends a process whose log file may have failed to close on a full disk. HDF5 keeps the records of such a
/// file and never frees them: the process ends without the exit handlers that would count them as lost.
[[noreturn]] inline void endAfterAFullDisk() { std::_Exit(0); }

}  // namespace nLogTest
