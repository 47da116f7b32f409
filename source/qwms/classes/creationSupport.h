#pragma once

/// What the creation operations of stored hardware share: the product facts of a class, the bag of a new
/// object and its one addObject. For this folder's sources.

#include "qwavl/tValue.h"
#include "qwms/access/tStorageSessionWriterWithLock.h"
#include "qwms/session/tURL.h"

namespace nQWMS100::nCreationSupport {

/// The facts of a class that every created product carries.
struct tProductFacts {
  std::uint32_t productNumber = 0;
  tCaseInsensitiveWString productType;
  std::int32_t busType = 0;
};

/// The storage URL of the view's session: -50004 without a session, -50150 for an empty one.
tURL sessionURL(const tStorageSessionReaderWithLock& view, tStatus2& status);
/// The product number and type at the URL's host, and the bus type when `withBus`.
tProductFacts readProductFacts(const tURL& url, const tSSGUID& classID, bool withBus, tStatus2& status);

/// Adds the value to the new object's bag while the status holds no error.
template <class T>
void put(tPropertyBag& bag, tAttributeID attribute, const T& value, tStatus2& status) {
  if (status.isNotFatal()) bag.insertValue(attribute, nQWAVL100::tValue<T>(value), status);
}

/// The bag goes to the writer as one new object; the all-zero GUID on any failure.
tSSGUID addProduct(tStorageSessionWriterWithLock& writer, tStorageClass storageClass, const tPropertyBag& bag,
                   tStatus2& status);

}  // namespace nQWMS100::nCreationSupport
