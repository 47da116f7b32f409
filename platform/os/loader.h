#pragma once

/// Loading libraries and finding their entry points.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace nOS {

using tLibrary = void*;

/// Loads the library at `path` (translated by translatePath). A bare name is looked for in libraryFolder()
/// first, then where the system looks. Null on failure, with the system's reason in `error`.
tLibrary loadLibrary(std::string_view path, std::string& error);
/// Null when the library lacks `name`, with the reason in `error`.
void* findSymbol(tLibrary library, const char* name, std::string& error);
/// Gives back one load; the library goes when the last one is given back.
bool unloadLibrary(tLibrary library);

/// A module mapped into the process: the program or a shared library.
struct tModule {
  std::string path;  ///< the image's file; the program's own file for the program
  std::string name;  ///< the file name without its folder
  std::uintptr_t base = 0;
  std::size_t size = 0;  ///< from the lowest to the highest byte of the module's loaded segments
};

/// The modules of the process as they are now, the program first.
std::vector<tModule> listModules();

/// What the loader knows of an address: its module, and the nearest exported symbol at or below it
/// (empty when the loader knows none).
struct tAddressInfo {
  std::string modulePath;
  std::uintptr_t moduleBase = 0;
  std::string symbol;  ///< as the module exports it, not demangled
  std::uintptr_t symbolAddress = 0;
};

/// False when the address lies in no module.
bool describeAddress(std::uintptr_t address, tAddressInfo& info);

/// The system's text for an errno value.
std::string errorText(int error);
/// Writes one line of trace text to the debugging output (standard error).
void debugOutput(std::string_view text);

}  // namespace nOS
