// The HDF5 log files: any file opened for appending, as a logging task reopens its log, and written to.
// A file that opens takes a group, a channel and their properties, and closes whole.

#include "harness.h"
#include "os/loader.h"
#include "os/paths.h"
#include "vdsf/vdsf.h"

using namespace nVDSF;

namespace {

constexpr std::uint32_t kOpenFlags = 0x300;

// The pointers stay null until library() binds them by name.
struct tEntryPoints {
  tVdsFileOpenExU_NT open = nullptr;
  tVdsFileClose_NT close = nullptr;
  tVdsCreateObjPathU_NT path = nullptr;
  tVdsObjCreateOrGetU_NT object = nullptr;
  tVdsObjExistsU_NT exists = nullptr;
  tVdsPropSetU_NT property = nullptr;
  tVdsMemFree_NT free = nullptr;
};

const tEntryPoints& library() {
  // The static local loads the library once, at the first call. Any failure aborts the process, so
  // callers never receive a table with a null entry.
  static const tEntryPoints entries = [] {
    std::string error;
    nOS::tLibrary loaded = nOS::loadLibrary((nOS::dataFolder() / "vdsf" / "libvdsf.so").string(), error);
    if (!loaded) nFuzz::fail(error.c_str(), __FILE__, __LINE__);
    // The cast takes its type from the member passed in, and nothing checks it against the symbol.
    // Each name below therefore has to be paired by hand with the member of the matching
    // signature.
    auto bind = [&](auto& entry, const char* name) {
      entry =
          reinterpret_cast<std::remove_reference_t<decltype(entry)>>(nOS::findSymbol(loaded, name, error));
      if (!entry) nFuzz::fail(name, __FILE__, __LINE__);
    };
    tEntryPoints bound;
    bind(bound.open, "VdsFileOpenExU_NT");
    bind(bound.close, "VdsFileClose_NT");
    bind(bound.path, "VdsCreateObjPathU_NT");
    bind(bound.object, "VdsObjCreateOrGetU_NT");
    bind(bound.exists, "VdsObjExistsU_NT");
    bind(bound.property, "VdsPropSetU_NT");
    bind(bound.free, "VdsMemFree_NT");
    return bound;
  }();
  return entries;
}

/// Adds the channel of the group with a text and a number; false at the first failure.
bool addChannel(std::uint64_t file, const char* group, const char* channel) {
  const tEntryPoints& vdsf = library();
  std::uint64_t path = 0;
  if (vdsf.path(&path, group, channel) != kVdsOK) return false;
  std::uint32_t present = 0;
  std::uint64_t object = 0;
  // The existence query has to succeed, but its answer is not used: the next call gets the object
  // or creates it.
  bool done = vdsf.exists(path, file, &present) == kVdsOK && vdsf.object(path, file, &object) == kVdsOK;
  // The path is freed here whether or not the calls succeeded. The properties below need only the
  // object's handle.
  vdsf.free(path);
  const double increment = 0.001;
  // The text is passed as the pointer itself, the number by its address. When `done` is false,
  // neither property is set and the zero handle is not used.
  return done && vdsf.property(file, object, "unit_string", kVdsTypeString, "V") == kVdsOK &&
         vdsf.property(file, object, "wf_increment", kVdsTypeF64, &increment) == kVdsOK;
}

// The target and the seeds share this one path, and each run of the target overwrites what the
// last one left there.
std::filesystem::path logFile() { return nFuzz::home() / "log.tdms"; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  nFuzz::writeFile(logFile(), std::span(data, size));
  std::uint64_t file = 0;
  if (library().open(logFile().c_str(), kVdsOpenExisting, kOpenFlags, kVdsFormatVersion, &file) != kVdsOK)
    return 0;
  // The result is ignored because a file that opens may still refuse the channel; what matters is
  // that it is closed afterwards in either case.
  addChannel(file, "Fuzzed group", "Dev1/ai0");
  library().close(file);
  return 0;
}

void writeSeeds() {
  std::uint64_t file = 0;
  if (library().open(logFile().c_str(), kVdsCreateOrReplace, kOpenFlags, kVdsFormatVersion, &file) != kVdsOK)
    nFuzz::fail("no log file", __FILE__, __LINE__);
  // The file is closed before it is read, so the seed is a finished log and not one still being
  // written.
  library().close(file);
  nFuzz::seed("empty.tdms", nFuzz::readFile(logFile()));
  // The log is reopened with the same mode and flags as in the target, so this seed follows the
  // path of appending to an existing file.
  library().open(logFile().c_str(), kVdsOpenExisting, kOpenFlags, kVdsFormatVersion, &file);
  // The second call passes null for both names, which sets the properties on an object that is
  // named by neither a group nor a channel.
  if (!addChannel(file, "Task 1", "Voltage") || !addChannel(file, nullptr, nullptr))
    nFuzz::fail("the log took no channel", __FILE__, __LINE__);
  library().close(file);
  nFuzz::seed("channel.tdms", nFuzz::readFile(logFile()));
}
