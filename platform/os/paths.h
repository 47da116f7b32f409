#pragma once

/// Where things are, and how a path that callers write (backslashes, "name.dll", folder names in any case)
/// becomes a path on this system. Every file, folder and loading call of the platform goes through
/// translatePath.

#include <filesystem>
#include <string>
#include <string_view>

namespace nOS {

/// Backslashes become slashes, a last component "name.dll" becomes "libname.so", and each component that
/// does not exist as written is matched against its folder ignoring case (the first match in sorted order
/// wins). Components from the first one that matches nothing on are kept as written.
std::filesystem::path translatePath(std::string_view path);

/// The folder that holds the platform libraries and libqwkvrfu.so.
const std::filesystem::path& libraryFolder();
/// The system folder, where libraries that callers expect among the system's own are found: the library
/// folder, which holds the platform libraries.
const std::filesystem::path& systemFolder();
/// Read-only data installed with the libraries: <library folder>/../share/qwkvrf.
std::filesystem::path dataFolder();
/// Writable state: $QWKVRF_HOME, else $XDG_STATE_HOME/qwkvrf, else ~/.local/state/qwkvrf. Read anew each
/// time, so that a test may move it.
std::filesystem::path homeFolder();

/// This machine's host name; empty when the system does not give one.
std::string hostName();

/// Folds ASCII letters to lower case; other bytes stay as they are.
std::string foldCase(std::string_view text);

}  // namespace nOS
