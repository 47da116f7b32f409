#include "qwmas/task/systemStorageURL.h"

#include "qwkvra/status/general.h"
#include "qwmarlet/raise.h"
#include "qwms/session/tStorageSession.h"
#include "qwms/session/tStorageSessionBuilderAndBroker.h"

namespace nQWMSAI100 {

namespace {

using nQWKVRF100::raise;
using nQWMS100::tStorageSessionBuilderAndBroker;
using nQWMS100::tURL;
using nQWSDX100::tStatus2;

}  // namespace

bool readOfflineStoreHost(const tURL& url, std::u16string& host, tStatus2& status) {
  nQWMS100::iStorageSession* session = tStorageSessionBuilderAndBroker::getSession(url, status);
  if (auto* storage = dynamic_cast<nQWMS100::tStorageSession*>(session); storage && status.isNotFatal())
    storage->getZYSHostname(host, status);
  tStatus2 releasing;
  if (session) tStorageSessionBuilderAndBroker::releaseSession(session, releasing);
  return status.isNotFatal();
}

bool resolveSystemStorageURL(const tURL& url, tURL& resolved, tStatus2& status) {
  if (status.isFatal()) return false;
  if (!url.hasRecord()) {
    raise(status, kErrorInvalidArgument);
    return false;
  }
  switch (url.getBackingStoreType(status)) {
    case tURL::kConfigurationStore:
      return false;
    case tURL::kOfflineStore: {
      std::u16string host;
      if (!readOfflineStoreHost(url, host, status)) return false;
      nQWMS100::tZYSGlobalSystemStorageURL behind(host, status);
      if (status.isFatal() || !behind.hasRecord()) return false;
      resolved = behind;
      return true;
    }
    default: {
      nQWMS100::tLocalZYSGlobalSystemStorageURL local(status);
      if (status.isFatal()) return false;
      if (!local.hasRecord()) {
        raise(status, kErrorInvalidArgument);
        return false;
      }
      resolved = local;
      return true;
    }
  }
}

}  // namespace nQWMSAI100
