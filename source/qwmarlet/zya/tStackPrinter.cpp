#include "qwmarlet/zya/tStackPrinter.h"

#include <cerrno>
#include <new>
#include <optional>

#include "os/loader.h"
#include "os/threads.h"
#include "qwkvra/status/errorText.h"
#include "qwkvra/status/general.h"
#include "qwmarlet/zya/nString.h"

namespace nQWKVRF100::nQWMARLET_1_0 {
namespace {

constexpr const char* kSymbolLibrary = "dbghelp.dll";
constexpr std::uint32_t kSymbolOptionsWanted =
    nQWDBGHELP100::kSymbolOptionUndecorateNames | nQWDBGHELP100::kSymbolOptionDeferredLoads |
    nQWDBGHELP100::kSymbolOptionLoadLines | nQWDBGHELP100::kSymbolOptionNoPrompts;
constexpr std::uint32_t kSymbolNameCapacity = 2000;

/// A module whose symbols cannot be registered for one of these reasons is passed over.
bool isTolerableLoadFailure(int error) { return error == 0 || error == EBADF || error == ENOENT; }

std::optional<tStackPrinter> errorReportPrinter;
std::optional<tStackPrinter> jsonDocumentPrinter;

template <class Function>
void bind(const nQWAOSK000::tLibraryRecord& library, const char* name, Function& function,
          tStatusRecord& status) {
  tStatusRecord lookUp;
  function = reinterpret_cast<Function>(nQWAOSK000::getLibrarySymbolIntoStatus(library, name, lookUp));
  if (!function) raise(status, kErrorInvalidArgument);
}

}  // namespace

[[gnu::section(".text.startup")]] tStackPrinter::tStackPrinter() {
  _lock.reset(new (std::nothrow) std::mutex);
  if (!_lock) raise(_status, kErrorMemoryFull);
}

tStackPrinter::~tStackPrinter() {
  if (!_lock) return;
  std::lock_guard hold(*_lock);
  if (_symCleanup && _initialized) _symCleanup(nOS::currentProcessId());
  _cache.clear();
}

void tStackPrinter::printStack(const std::vector<std::uint64_t>& addresses, std::vector<std::string>& lines,
                               tStatusRecord& status) {
  nQWAOSK000::copyStatus(status, _status);
  if (status.isFatal() || !_lock) return;
  std::lock_guard hold(*_lock);

  std::size_t count = addresses.size();
  while (count > 0 && addresses[count - 1] == 0) --count;
  if (count == 0) return raise(status, kErrorUnsupported);

  const nQWDBGHELP100::tProcess process = nOS::currentProcessId();
  _initializeSymbols(process, status);
  for (std::size_t at = 0; at < count; ++at) {
    const std::uint64_t address = addresses[at];
    auto cached = _cache.find(address);
    std::string printed;
    if (cached != _cache.end()) {
      printed = cached->second;
    } else {
      std::string function = "???", file = "unknown", line = "0";
      _resolveAddress(process, address, function, file, line, status);
      printed = file + " (" + line + "): " + function;
      try {
        _cache.emplace(address, printed);
      } catch (const std::bad_alloc&) {
        _cacheFailed = true;
      }
    }
    try {
      lines.push_back(std::move(printed));
    } catch (const std::bad_alloc&) {
      raise(status, kErrorOutOfMemory);
    }
  }
}

void tStackPrinter::_bindSymbolFunctions(tStatusRecord& status) {
  if (status.isFatal() || _bound) return;
  if (!_library.loaded) {
    tStatusRecord load;
    nQWAOSK000::loadLibraryIntoStatus(kSymbolLibrary, _library, load);
    if (!_library.loaded) return;
  }
  bind(_library, "SymCleanup", _symCleanup, status);
  bind(_library, "SymFromAddr", _symFromAddr, status);
  bind(_library, "SymGetLineFromAddr64", _symGetLineFromAddr64, status);
  bind(_library, "SymInitialize", _symInitialize, status);
  bind(_library, "SymGetOptions", _symGetOptions, status);
  bind(_library, "SymSetOptions", _symSetOptions, status);
  bind(_library, "SymGetModuleInfo64", _symGetModuleInfo64, status);
  bind(_library, "SymLoadModuleEx", _symLoadModuleEx, status);
  _bound = !status.isFatal();
}

void tStackPrinter::_initializeSymbols(nQWDBGHELP100::tProcess process, tStatusRecord& status) {
  if (status.isFatal() || _initialized) return;
  _bindSymbolFunctions(status);
  if (status.isFatal() || !_bound) return;
  if (!_symInitialize(process, nullptr, false)) return raise(status, kErrorInvalidArgument);
  _symSetOptions(_symGetOptions() | kSymbolOptionsWanted);

  for (const nOS::tModule& module : nOS::listModules()) {
    errno = 0;
    if (_symLoadModuleEx(process, nullptr, module.path.c_str(), module.name.c_str(), module.base,
                         static_cast<std::uint32_t>(module.size), nullptr, 0) != 0)
      continue;
    if (!isTolerableLoadFailure(errno)) {
      raise(status, kErrorInvalidArgument);
      break;
    }
  }
  if (!status.isFatal())
    _initialized = true;
  else
    _symCleanup(process);  // the next print starts again
}

void tStackPrinter::_resolveAddress(nQWDBGHELP100::tProcess process, std::uint64_t address,
                                    std::string& function, std::string& file, std::string& line,
                                    const tStatusRecord& status) {
  if (status.isFatal() || !_initialized) return;
  char name[kSymbolNameCapacity] = {};
  nQWDBGHELP100::tSymbolRecord symbol;
  symbol.name = name;
  symbol.nameCapacity = kSymbolNameCapacity;
  std::uint64_t displacement = 0;
  if (_symFromAddr(process, address, &displacement, &symbol)) {
    function = name;
  } else {
    nQWDBGHELP100::tModuleRecord module;
    if (_symGetModuleInfo64(process, address, &module)) function = module.moduleName;
  }

  nQWDBGHELP100::tLineRecord source;
  std::uint32_t lineDisplacement = 0;
  if (_symGetLineFromAddr64(process, address, &lineDisplacement, &source) && source.fileName) {
    file = source.fileName;
    char digits[16];
    nString::formatInto(digits, sizeof digits, "%d", static_cast<int>(source.line));
    line = digits;
  }
}

tStackPrinter* tStackPrinter::forErrorReport() { return errorReportPrinter ? &*errorReportPrinter : nullptr; }
tStackPrinter* tStackPrinter::forJSONErrorDocument() {
  return jsonDocumentPrinter ? &*jsonDocumentPrinter : nullptr;
}

[[gnu::section(".text.startup")]] void tStackPrinter::buildProcessPrinters() {
  errorReportPrinter.emplace();
  jsonDocumentPrinter.emplace();
}

void tStackPrinter::destroyProcessPrinters() {
  jsonDocumentPrinter.reset();
  errorReportPrinter.reset();
}

}  // namespace nQWKVRF100::nQWMARLET_1_0
