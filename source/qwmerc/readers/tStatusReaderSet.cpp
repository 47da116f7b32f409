/*
 * Chooses the reader that renders a status description, going by the description's class. A set is
 * built for one use, its JSON slot filled from the factory plugged in at that moment, and
 * selection returns a reference into that set, so the set must outlive the reader. The plug-in
 * pointer is the only state shared between sets, and it is atomic because it can be replaced while
 * sets exist.
 */
#include "qwmerc/readers/tStatusReaderSet.h"

#include <atomic>
#include <new>

#include "qwkpwu/tStatus2DescriptionDeviceGUID.h"
#include "qwmsl/tEmbeddedStatusStatusDescription.h"
#include "qwmsts/tConflictingAttributesStatusDescription.h"
#include "qwmsts/tDeviceGUIDStatusDescription.h"
#include "qwsdxu/tStatus2Description.h"

namespace nQWMERC100 {
namespace {

// Holds the address and not a copy, so the plugged-in structure must stay alive until another one,
// or null, is stored.
std::atomic<const tJSONReaderPlugIn*> jsonPlugIn{nullptr};

template <class D>
bool is(const nQWSDX100::iStatus2Description* description) {
  return nQWOBK100::classCast<D>(static_cast<const nQWOBK100::tObject*>(description)) != nullptr;
}

}  // namespace

[[gnu::section(".text.startup")]] void setJSONReaderPlugIn(const tJSONReaderPlugIn* plugIn) {
  jsonPlugIn.store(plugIn);
}

// Null when memory runs out, so callers must test the result before selecting from it.
std::unique_ptr<tStatusReaderSet> createStatusReaders() {
  try {
    auto readers = std::make_unique<tStatusReaderSet>();
    if (const tJSONReaderPlugIn* plugIn = jsonPlugIn.load(); plugIn && plugIn->createReader)
      readers->json = plugIn->createReader();
    return readers;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

iStatus2DescriptionReader& selectStatusReader(tStatusReaderSet& readers,
                                              const nQWSDX100::iStatus2Description* description) {
  // Must come first, since the class tests and the JSON test below work on an existing object.
  if (!description) return readers.none;
  if (is<nQWSDX100::tStatus2Description>(description)) return readers.reportItems;
  if (is<nQWHXT110::tStatus2DescriptionDeviceGUID>(description)) return readers.driverDeviceGUID;
  // The pointer is read anew here and may differ from the one that built the set. A set built
  // while nothing was plugged in has no JSON reader, hence the separate test of `readers.json`.
  if (const tJSONReaderPlugIn* plugIn = jsonPlugIn.load();
      readers.json && plugIn && plugIn->isJSONDescription && plugIn->isJSONDescription(*description))
    return *readers.json;
  if (is<nQWMSTS100::tDeviceGUIDStatusDescription>(description)) return readers.deviceGUID;
  if (is<nQWMSTS100::tConflictingAttributesStatusDescription>(description))
    return readers.conflictingAttributes;
  if (is<nQWMSTS100::tGenericStatusDescription>(description)) return readers.generic;
  if (is<nQWMSL100::tEmbeddedStatusStatusDescription>(description)) return readers.embedded;
  return readers.none;
}

// Runs the real selection on a throwaway set and compares addresses, so the answer cannot drift
// from what a report would use. Running out of memory also gives 0.
std::uint32_t recognizeReaderForDescriptionPtr(const nQWSDX100::iStatus2Description* description) {
  std::unique_ptr<tStatusReaderSet> readers = createStatusReaders();
  if (!readers) return 0;
  return &selectStatusReader(*readers, description) != &readers->none ? 1 : 0;
}

}  // namespace nQWMERC100
