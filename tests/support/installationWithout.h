#pragma once

// A copy of the installation that lacks one library, for tests of a client whose library is missing: the
// test program is copied into it and run there in a child role (childProcess.h), whose lines come back.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "os/paths.h"
#include "support/home.h"

namespace nTest {

/// Runs the test program in `role` from an installation under the test's home whose library folder holds
/// everything but `library` (a file name such as "libqwrtxapi.so"); the lines that the role sent. Inline,
/// for the programs that link the library.
inline std::vector<std::string> runWithoutLibrary(const std::string& library, const std::string& role) {
  namespace fs = std::filesystem;
  const fs::path root = home() / ("without-" + library);
  fs::create_directories(root / "bin");
  fs::create_directories(root / "lib");
  // Copies, not links: a library looks for the others beside the file it was loaded from.
  for (const fs::directory_entry& entry : fs::directory_iterator(nOS::libraryFolder()))
    if (entry.path().filename() != library)
      fs::copy_file(entry.path(), root / "lib" / entry.path().filename(),
                    fs::copy_options::overwrite_existing);
  fs::create_directory_symlink(nOS::libraryFolder().parent_path() / "share", root / "share");
  const fs::path program = root / "bin" / fs::read_symlink("/proc/self/exe").filename();
  fs::copy_file(fs::read_symlink("/proc/self/exe"), program, fs::copy_options::overwrite_existing);

  // The role's lines go to its channel, which is standard output here.
  const std::string command = "env -u LD_LIBRARY_PATH QW_TEST_CHILD_ROLE='" + role + "' '" +
                              program.string() + "' 3</dev/null 4>&1 2>/dev/null";
  std::vector<std::string> lines;
  FILE* output = popen(command.c_str(), "r");
  if (!output) return lines;
  char line[4096];
  while (std::fgets(line, sizeof line, output)) {
    std::string text(line);
    if (!text.empty() && text.back() == '\n') text.pop_back();
    lines.push_back(text);
  }
  pclose(output);
  return lines;
}

}  // namespace nTest
