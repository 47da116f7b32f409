#pragma once

/// Loading libraries and finding their entry points.

#include <string>
#include <string_view>

namespace nOS {

using tLibrary = void*;

/// Loads the library at `path` (translated by translatePath). A bare name is looked for in libraryFolder()
/// first, then where the system looks. Null on failure, with the system's reason in `error`.
tLibrary loadLibrary(std::string_view path, std::string& error);
/// Null when the library lacks `name`, with the reason in `error`.
void* findSymbol(tLibrary library, const char* name, std::string& error);
/// Gives back one load; the library goes when the last one is given back.
bool unloadLibrary(tLibrary library);

/// The system's text for an errno value.
std::string errorText(int error);
/// Writes one line of trace text to the debugging output (standard error).
void debugOutput(std::string_view text);

}  // namespace nOS
