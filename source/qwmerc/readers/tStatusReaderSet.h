#pragma once

/// The readers of one report, one of each, and the choice among them by the description's class:
/// report items, driver-services device, JSON text, serialisable device, conflicting attributes,
/// serialisable generic items, a carried status, and the null reader for anything else.

#include <memory>

#include "qwmerc/readers/descriptionReaders.h"
#include "qwmerc/readers/tGenericStatusDescriptionRdr.h"

namespace nQWMERC100 {

/// The reader of JSON descriptions belongs to the json1 document, which plugs it in at start-up: a test of
/// the description's class and a factory whose readers the set owns.
struct tJSONReaderPlugIn {
  bool (*isJSONDescription)(const nQWSDX100::iStatus2Description& description);
  std::unique_ptr<iStatus2DescriptionReader> (*createReader)();
};
/// Null unplugs it; JSON descriptions then go to the null reader.
void setJSONReaderPlugIn(const tJSONReaderPlugIn* plugIn);

struct tStatusReaderSet {
  tDeviceGUIDStatusDescriptionReader deviceGUID;
  tConflictingAttributesStatusDescriptionReader conflictingAttributes;
  tGenericStatusDescriptionRdr generic;
  tStatus2DescriptionDeviceGUIDRdr driverDeviceGUID;
  tStatus2DescriptionRdr reportItems;
  std::unique_ptr<iStatus2DescriptionReader> json;  ///< null while none is plugged in
  tEmbeddedStatusDescriptionRdr embedded;
  tNullDescriptionRdr none;
};

/// Builds every reader with the base's initial settings.
std::unique_ptr<tStatusReaderSet> createStatusReaders();
/// The reader of the set for the description; the null reader for a null description.
iStatus2DescriptionReader& selectStatusReader(tStatusReaderSet& readers,
                                              const nQWSDX100::iStatus2Description* description);
/// 1 when some reader other than the null reader takes the description, else 0.
std::uint32_t recognizeReaderForDescriptionPtr(const nQWSDX100::iStatus2Description* description);

}  // namespace nQWMERC100
