/*
 * Keeps one process-wide maker pointer and builds each storage through it.
 */
#include "qwms/accessors/iResourceStorage.h"

#include <atomic>

#include "qwkvra/status/general.h"
#include "qwmarlet/raise.h"

namespace nQWMS100 {

namespace {
std::atomic<iResourceStorageMaker*> gMaker{nullptr};
}

[[gnu::section(".text.startup")]] void setResourceStorageMaker(iResourceStorageMaker* maker) {
  gMaker.store(maker);
}

std::unique_ptr<iResourceStorage> makeResourceStorage(tStatus2& status) {
  if (status.isFatal()) return nullptr;
  // Loaded once, so the null test and the call use the same pointer even when another thread
  // replaces the maker in between.
  iResourceStorageMaker* maker = gMaker.load();
  if (!maker) {
    nQWKVRF100::raise(status, kErrorUnsupported);
    return nullptr;
  }
  std::unique_ptr<iResourceStorage> storage = maker->makeResourceStorage(status);
  if (status.isFatal()) return nullptr;
  return storage;
}

}  // namespace nQWMS100
