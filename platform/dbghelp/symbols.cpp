#include "dbghelp/symbols.h"

#include <cxxabi.h>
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

struct tRegisteredModule {
  std::uint64_t size = 0;
  std::string name;
  std::string path;
};

struct tSession {
  std::uint32_t depth = 0;
  std::map<std::uint64_t, tRegisteredModule> modules;  ///< by base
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

bool fail(int reason) {
  errno = reason;
  return false;
}

bool isThisProcess(tProcess process) { return process == static_cast<tProcess>(getpid()); }

/// Under the lock: the registered module that holds the address.
const std::pair<const std::uint64_t, tRegisteredModule>* moduleOf(std::uint64_t address) {
  auto after = session.modules.upper_bound(address);
  if (after == session.modules.begin()) return nullptr;
  const auto& candidate = *std::prev(after);
  return address - candidate.first < candidate.second.size ? &candidate : nullptr;
}

void copyText(const std::string& text, char* buffer, std::size_t capacity) {
  if (!buffer || capacity == 0) return;
  std::size_t length = std::min(text.size(), capacity - 1);
  std::memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
}

std::string undecorated(const std::string& name) {
  int failure = 0;
  std::unique_ptr<char, decltype(&std::free)> plain(
      abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &failure), &std::free);
  return failure == 0 && plain ? std::string(plain.get()) : name;
}

std::uint64_t registerModule(const std::string& path, const std::string& name, std::uint64_t base,
                             std::uint64_t size) {
  if (base == 0 || size == 0) return fail(EINVAL), 0;
  std::error_code ignored;
  if (path.empty() || !std::filesystem::is_regular_file(path, ignored)) return fail(ENOENT), 0;
  if (session.modules.contains(base)) return fail(0), 0;
  session.modules[base] = {size, name.empty() ? std::filesystem::path(path).filename().string() : name, path};
  return base;
}

}  // namespace

extern "C" {

bool SymInitialize(tProcess process, const char*, bool registerModules) {
  std::lock_guard hold(lock);
  if (!isThisProcess(process)) return fail(EBADF);
  ++session.depth;
  if (registerModules)
    for (const nOS::tModule& module : nOS::listModules())
      registerModule(module.path, module.name, module.base, module.size);
  return true;
}

bool SymCleanup(tProcess process) {
  std::lock_guard hold(lock);
  if (!isThisProcess(process) || session.depth == 0) return fail(EBADF);
  if (--session.depth == 0) session.modules.clear();
  return true;
}

std::uint32_t SymGetOptions() {
  std::lock_guard hold(lock);
  return options;
}

std::uint32_t SymSetOptions(std::uint32_t wanted) {
  std::lock_guard hold(lock);
  return options = wanted;
}

std::uint64_t SymLoadModuleEx(tProcess process, void*, const char* imagePath, const char* moduleName,
                              std::uint64_t base, std::uint32_t size, void*, std::uint32_t) {
  std::lock_guard hold(lock);
  if (!isThisProcess(process) || session.depth == 0) return fail(EBADF), 0;
  return registerModule(imagePath ? imagePath : "", moduleName ? moduleName : "", base, size);
}

bool SymFromAddr(tProcess process, std::uint64_t address, std::uint64_t* displacement,
                 tSymbolRecord* symbol) {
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

bool SymGetLineFromAddr64(tProcess process, std::uint64_t, std::uint32_t*, tLineRecord* line) {
  if (!line || line->recordSize != sizeof(tLineRecord)) return fail(EINVAL);
  std::lock_guard hold(lock);
  if (!isThisProcess(process) || session.depth == 0) return fail(EBADF);
  return fail(ENOENT);  // the loader keeps no source lines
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
static_assert(std::is_same_v<decltype(&SymCleanup), tSymCleanup>);
static_assert(std::is_same_v<decltype(&SymGetOptions), tSymGetOptions>);
static_assert(std::is_same_v<decltype(&SymSetOptions), tSymSetOptions>);
static_assert(std::is_same_v<decltype(&SymFromAddr), tSymFromAddr>);
static_assert(std::is_same_v<decltype(&SymGetLineFromAddr64), tSymGetLineFromAddr64>);
static_assert(std::is_same_v<decltype(&SymGetModuleInfo64), tSymGetModuleInfo64>);
static_assert(std::is_same_v<decltype(&SymLoadModuleEx), tSymLoadModuleEx>);
