#include "qwtvcu/deviceLibraries.h"

#include <mutex>
#include <utility>
#include <vector>

#include "qwosku/deviceLoader.h"
#include "qwtvcu/capabilities.h"
#include "qwtvcu/raise.h"
#include "zyscatalogue/tCatalogue.h"

namespace nQWTVC100 {
namespace {

/// Set when the list goes at the process's exit: the framework library's unload, which comes later, then
/// finds no library left to stop.
bool gListGone = false;

struct tUsedLibraries {
  std::mutex lock;
  std::vector<std::pair<std::string, nQWOSK100::tLibraryHandle>> loaded;
  ~tUsedLibraries() { gListGone = true; }
};

/// Null once the list has gone.
tUsedLibraries* used() {
  static tUsedLibraries libraries;
  return gListGone ? nullptr : &libraries;
}

}  // namespace

void useDeviceLibrary(const std::string& name, tStatus2& status) {
  tUsedLibraries* libraries = used();
  if (status.isFatal() || name.empty() || !libraries) return;
  std::lock_guard guard(libraries->lock);
  for (const auto& [loadedName, library] : libraries->loaded)
    if (loadedName == name) return;
  std::int32_t code = 0;
  nQWOSK100::tLibraryHandle library = nQWOSK100::loadDeviceLibrary(name.c_str(), &code);
  if (code != 0) raise(status, code);
  if (library) libraries->loaded.emplace_back(name, library);
}

void useDeviceLibraryOfClass(const tSSGUID& classID, tStatus2& status) {
  if (status.isFatal()) return;
  const tStatDevCapHierarchyTable* table = getStatDevCapHierarchyTableInstance(status);
  if (table) useDeviceLibrary(table->catalogue().deviceLibrary(classID), status);
}

void unloadDeviceLibraries() {
  tUsedLibraries* libraries = used();
  if (!libraries) return;
  std::vector<std::pair<std::string, nQWOSK100::tLibraryHandle>> loaded;
  {
    std::lock_guard guard(libraries->lock);
    loaded.swap(libraries->loaded);
  }
  for (auto each = loaded.rbegin(); each != loaded.rend(); ++each) {
    std::int32_t code = 0;
    nQWOSK100::unloadDeviceLibrary(each->second, &code);
  }
}

}  // namespace nQWTVC100
