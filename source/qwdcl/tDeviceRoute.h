#pragma once

/// A device's factory and client over a session for the length of one call, and the client's interfaces
/// by class.

#include <memory>

#include "qwdcl/deviceClients.h"
#include "qwkvra/status/general.h"
#include "qwmarlet/raise.h"
#include "qwobku/tObject.h"

namespace nQWDCL100 {

/// The device's interface of that class; null, with -89000 when the client's object is not one.
template <class T>
T* askInterface(iDeviceClient* client, tStatus2& status) {
  if (status.isFatal() || !client) return nullptr;
  nQWOBK100::tLongStatus ignored = 0;
  nQWOBK100::tObject* object = client->getInterface(T::staticGetClass(ignored), status);
  auto* found = nQWOBK100::classCast<T>(object);
  if (!found && status.isNotFatal()) nQWKVRF100::raise(status, kErrorWrongClass);
  return found;
}

/// The device's factory and client over a session, given back at the end of the scope.
class tDeviceRoute {
 public:
  tDeviceRoute(nQWMS100::iStorageSession* session, const tSSGUID& device, tStatus2& status) {
    if (status.isFatal() || !session) return;
    _factory = std::make_unique<tDeviceClientFactoryPtr>(
        nDeviceClient::createDeviceClientFactory(*session, device, status));
    if (status.isNotFatal() && _factory->get())
      _client.reset(_factory->get()->createDeviceClient(session, device, status));
  }
  iDeviceClient* client() const { return _client.get(); }

 private:
  // The client goes before its factory.
  std::unique_ptr<tDeviceClientFactoryPtr> _factory;
  std::unique_ptr<iDeviceClient> _client;
};

}  // namespace nQWDCL100
