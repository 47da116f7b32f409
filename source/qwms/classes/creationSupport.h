#pragma once

/// What the creation functions of the stored kinds share: the session's URL, a bag filled while the status
/// is clean, and the one addObject that gives the all-zero GUID on failure. For the sources of this folder.

#include "qwavl/tValue.h"
#include "qwms/access/tStorageSessionWriterWithLock.h"

namespace nQWMS100::nCreation {

/// The storage URL of the view's session: -50004 without a session, -50150 for an empty one.
inline tURL sessionURL(const tStorageSessionReaderWithLock& view, tStatus2& status) {
  tURL url;
  view.getHostURL(url, status);
  return url;
}

template <class T>
void put(tPropertyBag& bag, tAttributeID attribute, const T& value, tStatus2& status) {
  if (status.isNotFatal()) bag.insertValue(attribute, nQWAVL100::tValue<T>(value), status);
}

/// The bag goes to the writer as one new object; the all-zero GUID on any failure.
inline tSSGUID addProduct(tStorageSessionWriterWithLock& writer, tStorageClass storageClass,
                          const tPropertyBag& bag, tStatus2& status) {
  if (status.isFatal()) return {};
  const tSSGUID added = writer.addObject(storageClass, bag, status);
  return status.isFatal() ? tSSGUID{} : added;
}

}  // namespace nQWMS100::nCreation
