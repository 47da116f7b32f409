/*
 * Keeps a fixed table that maps storage classes to their readers and supplies the fallback reader
 * for classes that have none. registerClassReader fills or clears rows, and
 * getClassReaderForStorageClass scans them, handing out the registered pointer or the shared NULL
 * reader. The NULL reader's methods defined here funnel into raiseNoSuchObject, so a missing
 * reader shows up as an error on the operation status and not as a null pointer. Registrations
 * have to precede the look-ups that rely on them.
 */
#include "qwms/classReaders/iStorageSessionClassReader.h"

#include <array>
#include <atomic>

#include "qwkvra/status/store.h"
#include "qwmarlet/raise.h"

namespace nQWMS100 {

using nQWKVRF100::raise;

namespace {

// Raises only on a status that isn't fatal yet, so the first error of a chain of calls survives.
void raiseNoSuchObject(tStatus2& status) {
  if (status.isNotFatal()) raise(status, kErrorStoreObjectMissing);
}

// A row is empty (None, null), in use (class and reader) or withdrawn (class kept, reader null).
// The two fields are separate atomics, so a row isn't read or written as one unit.
struct tReaderRow {
  std::atomic<tStorageClass> storageClass{tStorageClass::None};
  std::atomic<const iStorageSessionClassReader*> reader{nullptr};
};

/// One row per storage class that has a reader: twenty at most.
constexpr std::size_t kReaderRows = 20;
// Constant-initialised, so registrations made from static initialisers elsewhere find the table
// ready.
std::array<tReaderRow, kReaderRows> gReaders;

}  // namespace

// Not pure, so readers without an answer inherit this one. The NULL reader does too: here it
// raises nothing and leaves the list as it was.
void iStorageSessionClassReader::getClassIDsForProperties(const tStorageSessionReaderWithLock&,
                                                          const tPropertyBag&, tGUIDList&, tStatus2&) const {}

void tStorageSessionClassReaderNULLImplementation::getClassIDForObject(const tStorageSessionReaderWithLock&,
                                                                       const tSSGUID&, tSSGUID&,
                                                                       tStatus2& status) const {
  raiseNoSuchObject(status);
}

void tStorageSessionClassReaderNULLImplementation::getName(const tStorageSessionReaderWithLock&,
                                                           const tSSGUID&, tCaseInsensitiveWString&,
                                                           tStatus2& status) const {
  raiseNoSuchObject(status);
}

void tStorageSessionClassReaderNULLImplementation::getParent(const tStorageSessionReaderWithLock&,
                                                             const tSSGUID&, tSSGUID&,
                                                             tStatus2& status) const {
  raiseNoSuchObject(status);
}

void tStorageSessionClassReaderNULLImplementation::getDependencies(const tStorageSessionReaderWithLock&,
                                                                   const tSSGUID&, tGUIDList&,
                                                                   tStatus2& status) const {
  raiseNoSuchObject(status);
}

void tStorageSessionClassReaderNULLImplementation::getChildren(const tStorageSessionReaderWithLock&,
                                                               const tSSGUID&, tGUIDList&,
                                                               tStatus2& status) const {
  raiseNoSuchObject(status);
}

// The 0 also comes back with the error, so only the status tells "not simulated" from "no such
// object".
std::uint32_t tStorageSessionClassReaderNULLImplementation::isSimulated(const tStorageSessionReaderWithLock&,
                                                                        const tSSGUID&,
                                                                        tStatus2& status) const {
  raiseNoSuchObject(status);
  return 0;
}

// The error goes to the second status; the unnamed first one, the description, gets no reason.
std::uint32_t tStorageSessionClassReaderNULLImplementation::isInIllegalState(
    const tStorageSessionReaderWithLock&, const tSSGUID&, tStatus2&, tStatus2& status) const {
  raiseNoSuchObject(status);
  return 0;
}

std::uint32_t tStorageSessionClassReaderNULLImplementation::isInIllegalStateForDestination(
    const tStorageSessionReaderWithLock&, const tSSGUID&, tStorageSessionReaderWithLock&, tStatus2&,
    tStatus2& status) const {
  raiseNoSuchObject(status);
  return 0;
}

std::uint32_t tStorageSessionClassReaderNULLImplementation::isInInvalidState(
    const tStorageSessionReaderWithLock&, const tSSGUID&, tStatus2&, tStatus2& status) const {
  raiseNoSuchObject(status);
  return 0;
}

// Matches from an earlier call stay in the list, so check the status before using them.
void tStorageSessionClassReaderNULLImplementation::getMatchingObjectsInDestination(
    const tStorageSessionReaderWithLock&, const tSSGUID&, tDefaultMatchSelectionContext,
    tStorageSessionReaderWithLock&, tGUIDList&, tSSGUID&, tStatus2& status) const {
  raiseNoSuchObject(status);
}

void tStorageSessionClassReaderNULLImplementation::getMatchingObjectInDestinationParent(
    const tStorageSessionReaderWithLock&, const tSSGUID&, tStorageSessionReaderWithLock&, const tSSGUID&,
    tSSGUID&, tStatus2& status) const {
  raiseNoSuchObject(status);
}

std::uint32_t tStorageSessionClassReaderNULLImplementation::isSimulatableInDestination(
    const tStorageSessionReaderWithLock&, const tSSGUID&, tStorageSessionReaderWithLock&,
    tStatus2& status) const {
  raiseNoSuchObject(status);
  return 0;
}

const iStorageSessionClassReader* getClassReaderForStorageClass(tStorageClass storageClass,
                                                                const tStatus2& status) {
  static const tStorageSessionClassReaderNULLImplementation kNullReader;
  // Callers can chain look-up and question without a test between: the NULL reader adds no second
  // error.
  if (status.isFatal()) return &kNullReader;
  // The pointer is loaded once, so the one tested is the one returned. A withdrawn row falls
  // through to the NULL reader.
  for (const tReaderRow& row : gReaders)
    if (row.storageClass.load() == storageClass)
      if (const iStorageSessionClassReader* reader = row.reader.load()) return reader;
  return &kNullReader;
}

[[gnu::section(".text.startup")]] void registerClassReader(tStorageClass storageClass,
                                                           const iStorageSessionClassReader* reader) {
  for (tReaderRow& row : gReaders)
    if (row.storageClass.load() == storageClass) {
      // With r1 registered, r2 is ignored; after null withdraws r1, r2 takes the same row.
      if (!reader || !row.reader.load()) row.reader.store(reader);
      return;
    }
  // Withdrawing an unknown class must not label a free row.
  if (!reader) return;
  for (tReaderRow& row : gReaders)
    if (!row.reader.load()) {
      // Reader before class: a look-up that sees the new class in an empty row also finds its
      // reader.
      row.reader.store(reader);
      row.storageClass.store(storageClass);
      return;
    }
}

}  // namespace nQWMS100
