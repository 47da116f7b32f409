// The device clients as the storage layer reaches them, to run a device's configuration synchronizer.

#include <memory>

#include "qwdcl/classes.h"
#include "qwdcl/deviceClients.h"
#include "qwms/synchronization/nDeviceConfigurationSynchronizationUtils.h"

namespace nQWDCL100 {

namespace {

/// Owns a device client; it goes through its virtual destructor.
class tStorageDeviceClient final : public nQWMS100::iDeviceClientForStorage {
 public:
  explicit tStorageDeviceClient(iDeviceClient* client) : _client(client) {}
  tObject* getInterface(const tClass& interfaceClass, tStatus2& status) override {
    return _client->getInterface(interfaceClass, status);
  }

 private:
  std::unique_ptr<iDeviceClient> _client;
};

/// Owns a device-client factory; it goes back through its class.
class tStorageDeviceClientFactory final : public nQWMS100::iDeviceClientFactoryForStorage {
 public:
  explicit tStorageDeviceClientFactory(iDeviceClientFactory* factory) : _factory(factory) {}
  std::unique_ptr<nQWMS100::iDeviceClientForStorage> createDeviceClient(nQWMS100::iStorageSession* session,
                                                                        const tSSGUID& device,
                                                                        tStatus2& status) override {
    iDeviceClient* client = _factory->createDeviceClient(session, device, status);
    if (!client) return nullptr;
    return std::make_unique<tStorageDeviceClient>(client);
  }

 private:
  tDeviceClientFactoryPtr _factory;
};

std::unique_ptr<nQWMS100::iDeviceClientFactoryForStorage> makeFactory(nQWMS100::iStorageSession* session,
                                                                      const tSSGUID& device,
                                                                      tStatus2& status) {
  if (status.isFatal() || !session) return nullptr;
  iDeviceClientFactory* factory = nDeviceClient::createDeviceClientFactory(*session, device, status);
  if (!factory) return nullptr;
  return std::make_unique<tStorageDeviceClientFactory>(factory);
}

}  // namespace

[[gnu::section(".text.startup")]] void plugIntoStorage() {
  nQWMS100::setDeviceClientFactoryMaker(makeFactory);
}
void unplugFromStorage() { nQWMS100::setDeviceClientFactoryMaker(nullptr); }

}  // namespace nQWDCL100
