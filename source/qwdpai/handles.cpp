#include "qwdpai/handles.h"

#include "qwkvra/status/store.h"
#include "qwkvra/usages/general.h"
#include "qwkvra/usages/storage.h"
#include "qwmarlet/reportItems.h"
#include "qwms/session/tURL.h"

namespace nQWDPAI100::nHandles {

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
