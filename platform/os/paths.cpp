/*
 * Turns paths written with backslashes and in any letter case into paths for a case-sensitive file
 * system, and works out the installation's folders. translatePath rewrites the text first, then
 * walks it component by component, asking findIgnoringCase only where the exact name is absent.
 * systemFolder and dataFolder derive from libraryFolder, which is worked out once, while
 * homeFolder reads the environment on each call.
 */
#include "os/paths.h"

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <system_error>
#include <vector>

namespace {

// Only `text` is folded, so `end` must be given in lower case.
bool endsWithIgnoringCase(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && nOS::foldCase(text.substr(text.size() - end.size())) == end;
}

/// The entry of `folder` whose name equals `name` ignoring case, or empty.
std::string findIgnoringCase(const std::filesystem::path& folder, const std::string& name) {
  std::error_code error;
  // A folder is listed in no fixed order, so all matches are gathered and the smallest taken;
  // "Data" and "data" side by side then give "Data" each time.
  std::vector<std::string> matches;
  std::string wanted = nOS::foldCase(name);
  // A relative path starts with an empty result, which has to be listed as ".".
  for (std::filesystem::directory_iterator it(folder.empty() ? "." : folder, error), end; !error && it != end;
       it.increment(error)) {
    std::string candidate = it->path().filename().string();
    if (nOS::foldCase(candidate) == wanted) matches.push_back(std::move(candidate));
  }
  if (matches.empty()) return {};
  return *std::min_element(matches.begin(), matches.end());
}

}  // namespace

std::string nOS::foldCase(std::string_view text) {
  std::string folded(text);
  for (char& c : folded)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return folded;
}

std::filesystem::path nOS::translatePath(std::string_view path) {
  std::string text(path);
  std::replace(text.begin(), text.end(), '\\', '/');
  // Without a slash find_last_of gives npos, and adding 1 wraps it to 0, the start of the text.
  std::size_t nameStart = text.find_last_of('/') + 1;
  // "bin/Foo.dll" has nameStart 4 and becomes "bin/libFoo.so"; a name that is just ".dll" has
  // nothing before the ending and stays.
  if (endsWithIgnoringCase(text, ".dll") && text.size() - nameStart > 4)
    text = text.substr(0, nameStart) + "lib" + text.substr(nameStart, text.size() - nameStart - 4) + ".so";

  std::filesystem::path written(text);
  std::filesystem::path result = written.root_path();
  bool matching = true;
  std::error_code error;
  for (const std::filesystem::path& part : written.relative_path()) {
    std::string name = part.string();
    // Once a component has matched nothing, the folder for the later ones does not exist, so no
    // more lookups are made.
    if (matching && !name.empty() && name != "." && name != ".." &&
        !std::filesystem::exists(result / part, error)) {
      std::string found = findIgnoringCase(result, name);
      if (found.empty())
        matching = false;
      else
        name = found;
    }
    result /= name;
  }
  return result;
}

const std::filesystem::path& nOS::libraryFolder() {
  static const std::filesystem::path folder = [] {
    // The address of a function in this module leads dladdr to the file the module was loaded
    // from.
    Dl_info info{};
    if (!dladdr(reinterpret_cast<const void*>(&nOS::libraryFolder), &info) || !info.dli_fname)
      return std::filesystem::current_path();
    return std::filesystem::weakly_canonical(info.dli_fname).parent_path();
  }();
  return folder;
}

const std::filesystem::path& nOS::systemFolder() { return libraryFolder(); }

std::filesystem::path nOS::dataFolder() { return (libraryFolder().parent_path() / "share" / "qwkvrf"); }

std::filesystem::path nOS::homeFolder() {
  // A variable that is set but empty counts as not set.
  if (const char* home = std::getenv("QWKVRF_HOME"); home && *home) return home;
  if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state)
    return std::filesystem::path(state) / "qwkvrf";
  const char* user = std::getenv("HOME");
  return std::filesystem::path(user ? user : "/tmp") / ".local" / "state" / "qwkvrf";
}

std::string nOS::hostName() {
  char name[256] = {};
  return gethostname(name, sizeof name - 1) == 0 ? std::string(name) : std::string();
}
