#include "qwmsai/utilities/tSmartStorageSessionWithDelay.h"

#include "qwmas/experts/tDeviceExpertTree.h"
#include "qwms/session/tStorageSessionBuilderAndBroker.h"
#include "qwmsai/utilities/storageNames.h"

namespace nQWMSAI100 {

using nQWMS100::tStorageSessionBuilderAndBroker;
using nQWMS100::tURL;

tSmartStorageSessionWithDelay::tSmartStorageSessionWithDelay(const tCaseInsensitiveWString& url,
                                                             std::uint32_t useChosenURL,
                                                             std::uint32_t hostNamed, tStatus2& status) {
  if (status.isFatal()) return;
  nQWMAS100::tDeviceInitializationMgr::waitForDeviceSystemInitialization(status);
  const tURL named(url.view(), status);
  if (status.isFatal()) return;
  if (!useChosenURL) {
    _takePairedSession(named, status);
    return;
  }
  tURL chosen;
  chooseStorageURL(named, hostNamed != 0, chosen, status);
  if (status.isNotFatal()) _session = tStorageSessionBuilderAndBroker::getSession(chosen, status);
}

tSmartStorageSessionWithDelay::tSmartStorageSessionWithDelay(const tURL& url, tStatus2& status) {
  if (status.isFatal()) return;
  nQWMAS100::tDeviceInitializationMgr::waitForDeviceSystemInitialization(status);
  _takePairedSession(url, status);
}

void tSmartStorageSessionWithDelay::_takePairedSession(const tURL& url, tStatus2& status) {
  tURL behind;
  if (resolveSystemStorageURL(url, behind, status))
    _session = tStorageSessionBuilderAndBroker::getSession(url, behind, status);
  else if (status.isNotFatal())
    _session = tStorageSessionBuilderAndBroker::getSession(url, status);
  if (status.isFatal() && _session) {
    tStatus2 releasing;
    tStorageSessionBuilderAndBroker::releaseSession(_session, releasing);
    _session = nullptr;
  }
}

tSmartStorageSessionWithDelay::~tSmartStorageSessionWithDelay() {
  if (!_session) return;
  tStatus2 releasing;
  tStorageSessionBuilderAndBroker::releaseSession(_session, releasing);
}

}  // namespace nQWMSAI100
