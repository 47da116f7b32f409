#pragma once

/// The reads that the three switch readers share. Each works with a status of its own unless it takes
/// one, so that a name that names nothing is no failure.

#include "qwkvra/storageClasses.h"
#include "qwms/access/tStorageSessionReaderWithLock.h"
#include "qwms/classReaders/hardwareClassReaders.h"
#include "qwms/classReaders/iStorageSessionClassReader.h"
#include "qwms/classReaders/readerSupport.h"

namespace nQWMS100::nSwitchReaderSupport {

/// The object of the class that bears the name; the null GUID when none does or it cannot be asked.
inline tSSGUID findByName(const tStorageSessionReaderWithLock& view, tStorageClass storageClass,
                          const tCaseInsensitiveWString& name) {
  tStatus2 own;
  tSSGUID found{};
  view.getObjectGUIDFromName(storageClass, name, found, own);
  return own.isFatal() ? tSSGUID{} : found;
}

/// The stored objects of the class, in index order.
inline tGUIDList objectsOf(const tStorageSessionReaderWithLock& view, tStorageClass storageClass,
                           tStatus2& status) {
  tGUIDList objects;
  if (status.isNotFatal()) view.appendObjectsForStorageClass(storageClass, objects, status);
  return objects;
}

/// A text of the object into the status given.
inline tCaseInsensitiveWString readText(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                        tAttributeID attribute, tStatus2& status) {
  tCaseInsensitiveWString text;
  view.getAttributeString(object, attribute, text, status);
  return text;
}

/// An unsigned setting read with a status of its own; 0 when absent or unreadable.
inline std::uint32_t readFlag(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                              tAttributeID attribute) {
  tStatus2 own;
  const std::uint32_t value = view.getAttributeU32(object, attribute, own);
  return own.isFatal() ? 0 : value;
}

/// The class of a switch object as the illegal-state checks resolve it, from its product type alone (a
/// stored class GUID is not consulted): a missing product type is a finding on the description, as are
/// the reasons the shared resolution gives; failures of the check go on the status.
inline tSSGUID resolveClassIDForDestinationCheck(const tStorageSessionClassReaderHardware& reader,
                                                 const tStorageSessionReaderWithLock& view,
                                                 const tSSGUID& object, tStatus2& description,
                                                 tStatus2& status) {
  const tHardwareClass& kind = reader.hardwareClass();
  tSSGUID classID;
  const tCaseInsensitiveWString productType = readText(view, object, kind.productTypeAttribute, description);
  if (nReaderSupport::isMissing(description))
    nReaderSupport::putRequiredMissing(description, kind.productTypeAttribute);
  if (description.isFatal()) return classID;
  const std::uint32_t simulated = reader.isSimulatedOrIVISimulated(view, object, status);
  if (status.isNotFatal())
    tStorageSessionClassReaderBase::checkDestinationSupportsClass(kind.storageClass, productType, 0,
                                                                  static_cast<std::int32_t>(simulated), view,
                                                                  classID, description, status);
  return classID;
}

}  // namespace nQWMS100::nSwitchReaderSupport
