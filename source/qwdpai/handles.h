#pragma once

/// What every function of the configuration client interface does with its raw arguments: the null-handle
/// rule, text copies and the delivery of results to adders.

#include <string>
#include <vector>

#include "qwkvra/rows.h"
#include "qwkvra/status/general.h"
#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwmarlet/raise.h"
#include "qwmel/interfaces/iItemAdder.h"
#include "qwms/session/tLivePointers.h"
#include "qwosku/types.h"

namespace nQWMS100 {
class tStorageSessionReaderWithLock;
class tStorageSessionWriterWithLock;
}  // namespace nQWMS100

namespace nQWDPAI100::nHandles {

/// The readers and writers that beginReadOperation and beginWriteOperation handed out and that were not
/// ended yet. A writer is in both sets, since a writer is accepted wherever a reader is.
using tOpenReaders = nQWMS100::tLivePointers<nQWMS100::tStorageSessionReaderWithLock>;
using tOpenWriters = nQWMS100::tLivePointers<nQWMS100::tStorageSessionWriterWithLock>;

/// True for a null handle, after raising -50004 unless the status holds an error already.
template <class Handle>
bool isMissing(const Handle* handle, nQWSDX100::tStatus2& status) {
  if (handle) return false;
  if (status.isNotFatal()) nQWKVRF100::raise(status, kErrorMissingObject);
  return true;
}

/// True, after raising -50004 unless the status holds an error already, for a null reader or writer and for
/// one that is not open: never handed out, ended already, or a handle of another kind (a session, or a
/// reader given as a writer). Such a handle is recognised by its address alone and never followed.
bool isMissing(const nQWMS100::tStorageSessionReaderWithLock* reader, nQWSDX100::tStatus2& status);
bool isMissing(const nQWMS100::tStorageSessionWriterWithLock* writer, nQWSDX100::tStatus2& status);

/// Names the object of a call by the text of its GUID, and the attribute asked for when there is one, in a
/// bare -201233 that the call leaves: the store's refusal says nothing of what was asked (a GUID item would
/// read as a device's name). An error held before the call is left as it was. Lives on the caller's stack.
class tNamingMissingObject {
 public:
  tNamingMissingObject(const tSSGUID& object, nQWSDX100::tStatus2& status, tAttributeID attribute = 0)
      : _object(object), _status(status), _attribute(attribute), _heldError(status.isFatal()) {}
  ~tNamingMissingObject();
  tNamingMissingObject(const tNamingMissingObject&) = delete;
  tNamingMissingObject& operator=(const tNamingMissingObject&) = delete;

 private:
  const tSSGUID& _object;
  nQWSDX100::tStatus2& _status;
  tAttributeID _attribute;
  bool _heldError;
};

/// The text of a caller's NUL-ended string; a null pointer is the empty text.
inline std::u16string copyText(const char16_t* text) {
  return text ? std::u16string(text) : std::u16string();
}
inline nQWKVRS100::tCaseInsensitiveWString copyName(const char16_t* text) {
  return nQWKVRS100::tCaseInsensitiveWString(copyText(text));
}

/// Hands each element to the adder, testing the status before each one.
template <class Item, class T>
void deliverEach(const std::vector<T>& items, iItemAdder<Item>& adder, nQWSDX100::tStatus2& status) {
  for (const T& item : items) {
    if (status.isFatal()) return;
    if constexpr (std::is_same_v<Item, const char16_t*>)
      adder.add(item.c_str(), status);
    else
      adder.add(static_cast<const Item&>(item), status);
  }
}

}  // namespace nQWDPAI100::nHandles
