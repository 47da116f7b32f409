/*
 * Answers queries about the running process's symbols, source lines and modules through a C
 * interface, taking symbol names from the loader and lines from libdwfl. SymInitialize opens a
 * counted session, and the look-ups and SymLoadModuleEx fail with EBADF unless one is open. An
 * address is first matched to a registered module, and only then is the loader or the debug
 * information asked. Modules, debug information and options are shared process-wide under one
 * mutex. Failures return false or 0 and leave the reason in errno.
 */
#include "dbghelp/symbols.h"

#include <cxxabi.h>
#include <elfutils/libdwfl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "os/loader.h"

using namespace nQWDBGHELP100;

namespace {

// In the session's map neither size nor path is empty, because registerModule refuses both.
struct tRegisteredModule {
  std::uint64_t size = 0;
  std::string name;
  std::string path;
};

/// The debug information of the process's modules, read when a line is first asked for.
class tDebugLines {
 public:
  ~tDebugLines() { forget(); }
  /// The source line of the address; null where the module has no line table.
  const char* find(std::uint64_t address, int& line, std::uint64_t& lineAddress) {
    if (!_dwfl && !_report()) return nullptr;
    Dwfl_Module* module = dwfl_addrmodule(_dwfl, address);
    Dwfl_Line* source = module ? dwfl_module_getsrc(module, address) : nullptr;
    // On success libdwfl gives the line entry at or before the address, so an address inside a
    // statement still resolves.
    if (!source) return nullptr;
    Dwarf_Addr at = 0;
    const char* file = dwfl_lineinfo(source, &at, &line, nullptr, nullptr, nullptr);
    lineAddress = at;
    return file && line > 0 ? file : nullptr;
  }
  /// Modules come and go: the next look-up reads them anew.
  void forget() {
    if (_dwfl) dwfl_end(_dwfl);
    _dwfl = nullptr;
  }

 private:
  bool _report() {
    static char* debugInfoPath = nullptr;
    // Static because libdwfl keeps the pointer to the callbacks for as long as the handle lives.
    // The null debug path selects its default search path.
    static const Dwfl_Callbacks callbacks = {.find_elf = dwfl_linux_proc_find_elf,
                                             .find_debuginfo = dwfl_standard_find_debuginfo,
                                             .section_address = nullptr,
                                             .debuginfo_path = &debugInfoPath};
    _dwfl = dwfl_begin(&callbacks);
    if (!_dwfl) return false;
    dwfl_report_begin(_dwfl);
    const bool reported = dwfl_linux_proc_report(_dwfl, getpid()) == 0;
    // The report is ended even when reporting failed, since the end call stands first in the
    // condition. Dropping the handle then lets the next find() try again.
    if (dwfl_report_end(_dwfl, nullptr, nullptr) != 0 || !reported) {
      forget();
      return false;
    }
    return true;
  }

  Dwfl* _dwfl = nullptr;
};

struct tSession {
  // SymInitialize calls not yet matched by SymCleanup; zero means no session.
  std::uint32_t depth = 0;
  std::map<std::uint64_t, tRegisteredModule> modules;  ///< by base
  tDebugLines lines;
};

/// The session of this process, the only one that can be looked into, and the options. Never destroyed:
/// a caller may end its session while the process exits, after this library's statics would have gone.
struct tState {
  std::mutex lock;
  tSession session;
  std::uint32_t options = 0;
};
tState& state = *new tState;
std::mutex& lock = state.lock;
tSession& session = state.session;
std::uint32_t& options = state.options;

// Returns false so that callers can set errno and leave in one expression; those that return a
// base write "fail(reason), 0".
bool fail(int reason) {
  errno = reason;
  return false;
}

bool isThisProcess(tProcess process) { return process == static_cast<tProcess>(getpid()); }

/// Under the lock: the registered module that holds the address.
const std::pair<const std::uint64_t, tRegisteredModule>* moduleOf(std::uint64_t address) {
  // upper_bound gives the first base above the address, so the entry before it is the only
  // candidate, and the subtraction cannot wrap. With a module at 0x1000 of size 0x200, 0x11FF
  // gives offset 0x1FF and matches, while 0x1200 gives 0x200 and does not.
  auto after = session.modules.upper_bound(address);
  if (after == session.modules.begin()) return nullptr;
  const auto& candidate = *std::prev(after);
  return address - candidate.first < candidate.second.size ? &candidate : nullptr;
}

// Cuts the text to fit and ends it with a NUL: ten characters into a capacity of 4 leave three and
// the NUL.
void copyText(const std::string& text, char* buffer, std::size_t capacity) {
  if (!buffer || capacity == 0) return;
  std::size_t length = std::min(text.size(), capacity - 1);
  std::memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
}

// The demangler allocates its result with malloc, hence the free. "_Z3foov" becomes "foo()"; a
// name it rejects comes back unchanged.
std::string undecorated(const std::string& name) {
  int failure = 0;
  std::unique_ptr<char, decltype(&std::free)> plain(
      abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &failure), &std::free);
  return failure == 0 && plain ? std::string(plain.get()) : name;
}

// The caller holds the lock.
std::uint64_t registerModule(const std::string& path, const std::string& name, std::uint64_t base,
                             std::uint64_t size) {
  if (base == 0 || size == 0) return fail(EINVAL), 0;
  std::error_code ignored;
  if (path.empty() || !std::filesystem::is_regular_file(path, ignored)) return fail(ENOENT), 0;
  // A known base keeps its first entry and returns 0 with errno 0, which tells a repeat from a
  // real failure.
  if (session.modules.contains(base)) return fail(0), 0;
  session.modules[base] = {size, name.empty() ? std::filesystem::path(path).filename().string() : name, path};
  // Debug information read earlier does not cover the new module.
  session.lines.forget();
  return base;
}

}  // namespace

extern "C" {

bool SymInitialize(tProcess process, const char*, bool registerModules) {
  std::lock_guard hold(lock);
  if (!isThisProcess(process)) return fail(EBADF);
  ++session.depth;
  // Refused modules are skipped without failing the call, so errno may change even though true is
  // returned.
  if (registerModules)
    for (const nOS::tModule& module : nOS::listModules())
      registerModule(module.path, module.name, module.base, module.size);
  return true;
}

bool SymCleanup(tProcess process) {
  std::lock_guard hold(lock);
  if (!isThisProcess(process) || session.depth == 0) return fail(EBADF);
  // Only the outermost cleanup drops the modules; the options outlive the session.
  if (--session.depth == 0) {
    session.modules.clear();
    session.lines.forget();
  }
  return true;
}

std::uint32_t SymGetOptions() {
  std::lock_guard hold(lock);
  return options;
}

// Replaces the whole set and returns the new value, not the previous one.
std::uint32_t SymSetOptions(std::uint32_t wanted) {
  std::lock_guard hold(lock);
  return options = wanted;
}

std::uint64_t SymLoadModuleEx(tProcess process, void*, const char* imagePath, const char* moduleName,
                              std::uint64_t base, std::uint32_t size, void*, std::uint32_t) {
  std::lock_guard hold(lock);
  if (!isThisProcess(process) || session.depth == 0) return fail(EBADF), 0;
  // Null strings become empty: an empty path is refused with ENOENT, an empty name falls back to
  // the path's file name.
  return registerModule(imagePath ? imagePath : "", moduleName ? moduleName : "", base, size);
}

bool SymFromAddr(tProcess process, std::uint64_t address, std::uint64_t* displacement,
                 tSymbolRecord* symbol) {
  // The caller fills in recordSize and nameCapacity beforehand; a differing size means another
  // record layout. The record is written only once nothing can fail.
  if (!symbol || symbol->recordSize != sizeof(tSymbolRecord)) return fail(EINVAL);
  std::lock_guard hold(lock);
  if (!isThisProcess(process) || session.depth == 0) return fail(EBADF);
  const auto* module = moduleOf(address);
  nOS::tAddressInfo info;
  if (!module || !nOS::describeAddress(address, info) || info.symbol.empty()) return fail(ENOENT);
  copyText(options & kSymbolOptionUndecorateNames ? undecorated(info.symbol) : info.symbol, symbol->name,
           symbol->nameCapacity);
  symbol->address = info.symbolAddress;
  symbol->moduleBase = module->first;
  if (displacement) *displacement = address - info.symbolAddress;
  return true;
}

bool SymGetLineFromAddr64(tProcess process, std::uint64_t address, std::uint32_t* displacement,
                          tLineRecord* line) {
  if (!line || line->recordSize != sizeof(tLineRecord)) return fail(EINVAL);
  std::lock_guard hold(lock);
  if (!isThisProcess(process) || session.depth == 0) return fail(EBADF);
  if (!(options & kSymbolOptionLoadLines) || !moduleOf(address)) return fail(ENOENT);
  int number = 0;
  std::uint64_t lineAddress = address;
  const char* file = session.lines.find(address, number, lineAddress);
  if (!file) return fail(ENOENT);
  line->line = static_cast<std::uint32_t>(number);
  line->address = lineAddress;
  // Not a copy: the pointer dies when a new module is registered or the last session ends.
  line->fileName = file;
  if (displacement) *displacement = static_cast<std::uint32_t>(address - lineAddress);
  return true;
}

bool SymGetModuleInfo64(tProcess process, std::uint64_t address, tModuleRecord* record) {
  if (!record || record->recordSize != sizeof(tModuleRecord)) return fail(EINVAL);
  std::lock_guard hold(lock);
  if (!isThisProcess(process) || session.depth == 0) return fail(EBADF);
  const auto* module = moduleOf(address);
  if (!module) return fail(ENOENT);
  record->base = module->first;
  record->size = module->second.size;
  copyText(module->second.name, record->moduleName, sizeof record->moduleName);
  copyText(module->second.path, record->imagePath, sizeof record->imagePath);
  return true;
}

}  // extern "C"

// The entry points keep the shapes that callers find them by.
static_assert(std::is_same_v<decltype(&SymInitialize), tSymInitialize>);
// C linkage carries no parameter types, so a changed signature would still link; these checks stop
// the build instead.
static_assert(std::is_same_v<decltype(&SymCleanup), tSymCleanup>);
static_assert(std::is_same_v<decltype(&SymGetOptions), tSymGetOptions>);
static_assert(std::is_same_v<decltype(&SymSetOptions), tSymSetOptions>);
static_assert(std::is_same_v<decltype(&SymFromAddr), tSymFromAddr>);
static_assert(std::is_same_v<decltype(&SymGetLineFromAddr64), tSymGetLineFromAddr64>);
static_assert(std::is_same_v<decltype(&SymGetModuleInfo64), tSymGetModuleInfo64>);
static_assert(std::is_same_v<decltype(&SymLoadModuleEx), tSymLoadModuleEx>);
