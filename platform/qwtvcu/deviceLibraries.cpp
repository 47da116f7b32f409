#include "qwtvcu/deviceLibraries.h"

#include <mutex>
#include <utility>
#include <vector>

#include "qwosku/deviceLoader.h"
#include "qwtvcu/raise.h"

namespace nQWTVC100 {
namespace {

struct tUsedLibraries {
  std::mutex lock;
  std::vector<std::pair<std::string, nQWOSK100::tLibraryHandle>> loaded;
};

tUsedLibraries& used() {
  // Never destroyed: the library's unload runs after the process's static objects have gone.
  static tUsedLibraries& libraries = *new tUsedLibraries;
  return libraries;
}

}  // namespace

void useDeviceLibrary(const std::string& name, tStatus2& status) {
  if (status.isFatal() || name.empty()) return;
  std::lock_guard guard(used().lock);
  for (const auto& [loadedName, library] : used().loaded)
    if (loadedName == name) return;
  std::int32_t code = 0;
  nQWOSK100::tLibraryHandle library = nQWOSK100::loadDeviceLibrary(name.c_str(), &code);
  if (code != 0) raise(status, code);
  if (library) used().loaded.emplace_back(name, library);
}

void unloadDeviceLibraries() {
  std::vector<std::pair<std::string, nQWOSK100::tLibraryHandle>> loaded;
  {
    std::lock_guard guard(used().lock);
    loaded.swap(used().loaded);
  }
  for (auto each = loaded.rbegin(); each != loaded.rend(); ++each) {
    std::int32_t code = 0;
    nQWOSK100::unloadDeviceLibrary(each->second, &code);
  }
}

}  // namespace nQWTVC100
