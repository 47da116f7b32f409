#include "support/installationWithout.h"

#include <cstdio>
#include <filesystem>

#include "os/paths.h"
#include "support/home.h"

namespace nTest {

std::vector<std::string> runWithoutLibrary(const std::string& library, const std::string& role) {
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
