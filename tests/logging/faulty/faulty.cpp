// The streaming data file library with what tests ask of it besides: property writes that fail with a
// status of the test's choosing, a sector size of the test's choosing, and a count of object paths freed
// that it did not hold.

#include <map>
#include <mutex>
#include <string>

#define VdsPropSetU_NT VdsPropSetU_NT_Whole
#define VdsMemFree_NT VdsMemFree_NT_Whole
#define VdsGetDskSctrSizeFromPathU_NT VdsGetDskSctrSizeFromPathU_NT_Whole
#include "vdsf/files.cpp"
#undef VdsPropSetU_NT
#undef VdsMemFree_NT
#undef VdsGetDskSctrSizeFromPathU_NT

namespace {

struct tFaults {
  std::mutex lock;
  std::map<std::string, std::int32_t> properties;
  std::uint64_t unheldFrees = 0;
  bool sectorSizeSet = false;
  std::uint32_t sectorSize = 0;
};

tFaults& faults() {
  static tFaults kept;
  return kept;
}

}  // namespace

extern "C" {

/// From now on every write of the property `name` answers `status` and writes nothing.
void vdsfFailProperty(const char* name, std::int32_t status) {
  std::lock_guard guard(faults().lock);
  faults().properties[name] = status;
}

/// From now on every disk reports `size` as its sector size.
void vdsfReportSectorSize(std::uint32_t size) {
  std::lock_guard guard(faults().lock);
  faults().sectorSizeSet = true;
  faults().sectorSize = size;
}

void vdsfClearFaults() {
  std::lock_guard guard(faults().lock);
  faults().properties.clear();
  faults().unheldFrees = 0;
  faults().sectorSizeSet = false;
}

std::uint64_t vdsfUnheldFrees() {
  std::lock_guard guard(faults().lock);
  return faults().unheldFrees;
}

std::int32_t VdsPropSetU_NT(std::uint64_t file, std::uint64_t object, const char* name, std::int32_t type,
                            const void* value) {
  {
    std::lock_guard guard(faults().lock);
    auto failing = faults().properties.find(name ? name : "");
    if (failing != faults().properties.end()) return failing->second;
  }
  return VdsPropSetU_NT_Whole(file, object, name, type, value);
}

std::int32_t VdsGetDskSctrSizeFromPathU_NT(const char* path, std::uint32_t* sectorSize) {
  {
    std::lock_guard guard(faults().lock);
    if (faults().sectorSizeSet && sectorSize) {
      *sectorSize = faults().sectorSize;
      return nVDSF::kVdsOK;
    }
  }
  return VdsGetDskSctrSizeFromPathU_NT_Whole(path, sectorSize);
}

std::int32_t VdsMemFree_NT(std::uint64_t memory) {
  std::int32_t result = VdsMemFree_NT_Whole(memory);
  if (result == nVDSF::kVdsBadHandle) {
    std::lock_guard guard(faults().lock);
    ++faults().unheldFrees;
  }
  return result;
}

}  // extern "C"
