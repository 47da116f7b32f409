#pragma once

/// The symbol look-up library "dbghelp.dll": turns addresses of the running process into the names of their
/// functions and modules, from what the dynamic loader knows (exported symbols and mapped modules), and
/// into source files and lines from the modules' debug information, where they were built with it. A
/// caller starts a session for the process, registers the modules whose symbols it wants, looks addresses
/// up and ends the session; sessions of one process nest. Thread-safe.
///
/// The library is loaded by name and its entry points are found by name; the types below are their shapes.
/// A failing call returns false or 0 and leaves the reason in errno: 0 when a module was registered
/// already, EBADF when the process has no session or is not this one, ENOENT when a module's image or an
/// address's symbol, module or line is not known, EINVAL for a record of the wrong size.

#include <cstdint>

namespace nQWDBGHELP100 {

/// A process: its process ID.
using tProcess = std::uintptr_t;

/// Option bits of the symbol handler.
inline constexpr std::uint32_t kSymbolOptionUndecorateNames = 0x2;  ///< names of C++ functions as written
inline constexpr std::uint32_t kSymbolOptionDeferredLoads = 0x4;    ///< read a module's symbols on first use
inline constexpr std::uint32_t kSymbolOptionLoadLines = 0x10;       ///< look source lines up too
inline constexpr std::uint32_t kSymbolOptionNoPrompts = 0x200;      ///< never ask the user anything

/// A symbol: the caller sets `recordSize` to sizeof(tSymbolRecord) and gives a name buffer.
struct tSymbolRecord {
  std::uint32_t recordSize = sizeof(tSymbolRecord);
  std::uint32_t nameCapacity = 0;  ///< characters of `name`, the terminator included
  char* name = nullptr;            ///< cut to fit and always terminated
  std::uint64_t address = 0;       ///< where the symbol begins
  std::uint64_t moduleBase = 0;
};

/// A registered module: the caller sets `recordSize` to sizeof(tModuleRecord).
struct tModuleRecord {
  std::uint32_t recordSize = sizeof(tModuleRecord);
  std::uint64_t base = 0;
  std::uint64_t size = 0;
  char moduleName[256] = {};
  char imagePath[4096] = {};
};

/// A source line: the caller sets `recordSize` to sizeof(tLineRecord).
struct tLineRecord {
  std::uint32_t recordSize = sizeof(tLineRecord);
  std::uint32_t line = 0;
  std::uint64_t address = 0;
  const char* fileName = nullptr;
};

/// Starts (or nests) the session of the process. `searchPath` may be null; with `registerModules` every
/// module of the process is registered at once.
using tSymInitialize = bool (*)(tProcess process, const char* searchPath, bool registerModules);
/// Ends one level of the session; the last one forgets the registered modules.
using tSymCleanup = bool (*)(tProcess process);
using tSymGetOptions = std::uint32_t (*)();
/// Returns the options now in force.
using tSymSetOptions = std::uint32_t (*)(std::uint32_t options);
/// The function that contains `address`, in a registered module.
using tSymFromAddr = bool (*)(tProcess process, std::uint64_t address, std::uint64_t* displacement,
                              tSymbolRecord* symbol);
using tSymGetLineFromAddr64 = bool (*)(tProcess process, std::uint64_t address, std::uint32_t* displacement,
                                       tLineRecord* line);
/// The registered module that contains `address`.
using tSymGetModuleInfo64 = bool (*)(tProcess process, std::uint64_t address, tModuleRecord* module);
/// Registers a module of the process; `file`, `data` and `flags` are reserved (null and 0). Returns the
/// base, or 0 (errno 0 when the module was registered already).
using tSymLoadModuleEx = std::uint64_t (*)(tProcess process, void* file, const char* imagePath,
                                           const char* moduleName, std::uint64_t base, std::uint32_t size,
                                           void* data, std::uint32_t flags);

}  // namespace nQWDBGHELP100
