#include "qwdpai/handles.h"

#include "qwms/access/tStorageSessionWriterWithLock.h"

#include "qwkvra/status/store.h"
#include "qwkvra/usages/general.h"
#include "qwkvra/usages/storage.h"
#include "qwmarlet/reportItems.h"
#include "qwms/session/tURL.h"

namespace nQWDPAI100::nHandles {

namespace {

template <class Handle>
bool isNotOpen(const Handle* handle, nQWMS100::tLivePointers<Handle>& open, nQWSDX100::tStatus2& status) {
  if (handle && open.contains(handle)) return false;
  if (status.isNotFatal()) nQWKVRF100::raise(status, kErrorMissingObject);
  return true;
}

}  // namespace

bool isMissing(const nQWMS100::tStorageSessionReaderWithLock* reader, nQWSDX100::tStatus2& status) {
  return isNotOpen(reader, tOpenReaders::instance(), status);
}

bool isMissing(const nQWMS100::tStorageSessionWriterWithLock* writer, nQWSDX100::tStatus2& status) {
  return isNotOpen(writer, tOpenWriters::instance(), status);
}

tNamingMissingObject::~tNamingMissingObject() {
  if (_heldError || _status.code != kErrorStoreObjectMissing || _status.getDescription()) return;
  _status.clear();
  const std::u16string text = nQWMS100::formatGUID(_object);
  if (_attribute == 0) {
    nQWKVRF100::raise(_status, kErrorStoreObjectMissing, {{kUsageObjectName, std::u16string_view(text)}});
    return;
  }
  nQWKVRF100::raise(_status, kErrorStoreObjectMissing,
                    {{kUsageObjectName, std::u16string_view(text)},
                     {kUsageAttribute, nQWKVRF100::tPropertyID{_attribute}}});
}

}  // namespace nQWDPAI100::nHandles
