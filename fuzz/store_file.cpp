// The store file: any bytes as this machine's store, opened as its clients open it. A file that does not
// open is kept as it was; one that opens answers a query, takes a new device and reads it back after a
// save.

#include <algorithm>
#include <string>

#include "harness.h"
#include "os/loader.h"
#include "zys/interfaces.h"

using namespace nZYS;

namespace {

constexpr tSSGUID kDeviceClass{0xFD0CEC60, 0x8263, 0x383F, {0xD0, 0xAF, 0xC3, 0x36, 0x97, 0x15, 0x49, 0x9C}};
constexpr tSSGUID kPCIProduct{0xC1991D10, 0xC495, 0x5EF1, {0xA2, 0x12, 0x5B, 0xF7, 0x1E, 0xD1, 0x4A, 0x12}};
constexpr tTag kName = 0xB8C00032;

template <class T>
struct tRef {
  T* p = nullptr;
  tRef() = default;
  tRef(const tRef&) = delete;
  ~tRef() {
    if (p) p->release();
  }
  T** out() { return &p; }
  void** any() { return reinterpret_cast<void**>(&p); }
};

tGetConfiguration entry() {
  static tGetConfiguration found = [] {
    std::string error;
    nOS::tLibrary library = nOS::loadLibrary("zys.dll", error);
    if (!library) nFuzz::fail(error.c_str(), __FILE__, __LINE__);
    return reinterpret_cast<tGetConfiguration>(nOS::findSymbol(library, "zysGetConfiguration", error));
  }();
  return found;
}

tResult open(tRef<IzysStorage>& storage) {
  tRef<IzysConfiguration> configuration;
  tResult result = entry()(nullptr, 0, configuration.out());
  if (failed(result)) return result;
  return configuration.p->queryInterface(kIIDStorage, storage.any());
}

/// The names of the devices, in the order the store gives them; false when the query fails.
bool deviceNames(IzysStorage& storage, std::vector<std::u16string>& names) {
  tRef<IzysQuery> query;
  if (failed(storage.createQuery(kDeviceClass, kQueryWithDerived, 0, query.out()))) return false;
  tRef<IzysIDEnumerator> found;
  if (failed(storage.runQuery(query.p, found.out()))) return false;
  tSSGUID batch[kBatchSize];
  for (std::uint32_t count = 0; found.p->next(kBatchSize, batch, &count) == kOK && count;) {
    for (std::uint32_t at = 0; at < count; ++at) {
      tRef<IzysObject> device;
      if (failed(storage.getObject(batch[at], device.out()))) continue;
      char16_t* text = nullptr;
      if (!failed(device.p->getText(kName, &text)) && text) names.emplace_back(text);
      zysTaskMemFree(text);
    }
  }
  return true;
}

std::filesystem::path storeFile() { return nFuzz::home() / "zys" / "local.zys"; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::filesystem::create_directories(storeFile().parent_path());
  for (const char* suffix : {"-wal", "-shm", "-journal"})
    std::filesystem::remove(storeFile().string() + suffix);
  nFuzz::writeFile(storeFile(), std::span(data, size));
  {
    tRef<IzysStorage> storage;
    if (failed(open(storage))) {
      QW_FUZZ_EXPECT(nFuzz::readFile(storeFile()) == nFuzz::tBytes(data, data + size));
      return 0;
    }
    std::vector<std::u16string> names;
    if (!deviceNames(*storage.p, names)) return 0;
    tRef<IzysObject> device;
    if (failed(storage.p->createObject(kPCIProduct, 1, device.out()))) return 0;
    if (failed(device.p->setText(kName, u"Fuzzed device"))) return 0;
    if (failed(storage.p->save(0, nullptr))) return 0;
  }
  tRef<IzysStorage> again;
  QW_FUZZ_EXPECT(!failed(open(again)));
  std::vector<std::u16string> names;
  QW_FUZZ_EXPECT(deviceNames(*again.p, names));
  QW_FUZZ_EXPECT(std::find(names.begin(), names.end(), u"Fuzzed device") != names.end());
  return 0;
}

void writeSeeds() {
  {
    tRef<IzysStorage> storage;
    if (failed(open(storage))) nFuzz::fail("no store", __FILE__, __LINE__);
    for (const char16_t* name : {u"Dev1", u"Gerät 2"}) {
      tRef<IzysObject> device;
      storage.p->createObject(kPCIProduct, 1, device.out());
      device.p->setText(kName, name);
    }
    if (failed(storage.p->save(0, nullptr))) nFuzz::fail("not saved", __FILE__, __LINE__);
  }
  // Wait until the store's connections are gone, so that the file alone holds what was saved.
  tRef<IzysStorage> reopened;
  open(reopened);
  nFuzz::seed("two-devices.zys", nFuzz::readFile(storeFile()));
}
