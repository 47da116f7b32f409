#pragma once

/// The reads that the three switch readers share. Each works with a status of its own unless it takes
/// one, so that a name that names nothing is no failure.

#include "qwkvra/storageClasses.h"
#include "qwms/access/tStorageSessionReaderWithLock.h"
#include "qwms/classReaders/iStorageSessionClassReader.h"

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

}  // namespace nQWMS100::nSwitchReaderSupport
