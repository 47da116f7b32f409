#include "qwdcl/sessionStore.h"

#include "qwkvra/status/general.h"
#include "qwmarlet/raise.h"
#include "qwms/session/tStorageSession.h"
#include "qwms/zys/zysStore.h"

namespace nQWDCL100 {
namespace {

const nQWMS100::tStorageSession* storageSession(nQWMS100::iStorageSession* session, tStatus2& status) {
  if (!session) {
    nQWKVRF100::raise(status, kErrorMissingObject);
    return nullptr;
  }
  auto* found = dynamic_cast<const nQWMS100::tStorageSession*>(session);
  if (!found) nQWKVRF100::raise(status, kErrorInvalidArgument);
  return found;
}

}  // namespace

nZYS::IzysStorage* getStorageForSession(nQWMS100::iStorageSession* session, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  const nQWMS100::tStorageSession* found = storageSession(session, status);
  if (!found) return nullptr;
  nZYS::IzysStorage* storage = nQWMS100::tZYSStorageBroker::createStorage(found->getPrimaryURL(), status);
  if (!storage && status.isNotFatal()) nQWKVRF100::raise(status, kErrorMissingObject);
  return storage;
}

void getHostForSession(nQWMS100::iStorageSession* session, std::string& host, tStatus2& status) {
  if (status.isFatal()) return;
  const nQWMS100::tStorageSession* found = storageSession(session, status);
  if (found) found->getPrimaryURL().getIPv4NetworkAddressPortion(host, status);
}

}  // namespace nQWDCL100
