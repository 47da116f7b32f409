#include "qwms/classWriters/iStorageSessionClassWriter.h"

#include <array>
#include <atomic>

#include "qwkvra/status/store.h"
#include "qwmarlet/raise.h"

namespace nQWMS100 {

using nQWKVRF100::raise;

namespace {

void raiseNoSuchObject(tStatus2& status) {
  if (status.isNotFatal()) raise(status, kErrorStoreObjectMissing);
}

struct tWriterRow {
  std::atomic<tStorageClass> storageClass{tStorageClass::None};
  std::atomic<const iStorageSessionClassWriter*> writer{nullptr};
};

constexpr std::size_t kWriterRows = 20;
std::array<tWriterRow, kWriterRows> gWriters;

}  // namespace

void tStorageSessionClassWriterNULLImplementation::setName(tStorageSessionWriterWithLock&, const tSSGUID&,
                                                           const tCaseInsensitiveWString&,
                                                           tStatus2& status) const {
  raiseNoSuchObject(status);
}

void tStorageSessionClassWriterNULLImplementation::updateForRenamedObject(
    tStorageSessionWriterWithLock&, const tSSGUID&, const tCaseInsensitiveWString&,
    const tCaseInsensitiveWString&, std::uint32_t, tStatus2& status) const {
  raiseNoSuchObject(status);
}

void tStorageSessionClassWriterNULLImplementation::autoSelectSimulationFlag(tStorageSessionWriterWithLock&,
                                                                            const tSSGUID&,
                                                                            tStatus2& status) const {
  raiseNoSuchObject(status);
}

const iStorageSessionClassWriter& getClassWriterForStorageClass(tStorageClass storageClass,
                                                                const tStatus2& status) {
  static const tStorageSessionClassWriterNULLImplementation kNullWriter;
  if (status.isFatal()) return kNullWriter;
  for (const tWriterRow& row : gWriters)
    if (row.storageClass.load() == storageClass)
      if (const iStorageSessionClassWriter* writer = row.writer.load()) return *writer;
  return kNullWriter;
}

[[gnu::section(".text.startup")]] void registerClassWriter(tStorageClass storageClass,
                                                           const iStorageSessionClassWriter* writer) {
  for (tWriterRow& row : gWriters)
    if (row.storageClass.load() == storageClass) {
      if (!writer || !row.writer.load()) row.writer.store(writer);
      return;
    }
  if (!writer) return;
  for (tWriterRow& row : gWriters)
    if (!row.writer.load()) {
      row.writer.store(writer);
      row.storageClass.store(storageClass);
      return;
    }
}

}  // namespace nQWMS100
