#pragma once

/// Device-client factories and the device clients over the stream runtime's driver clients. A device's
/// class may name a factory class of its own (class attribute 12198); otherwise the default factory makes
/// the device's driver client through the driver broker and wraps it in the client of its interface
/// version. No state and no locks of their own; every object is used by one request at a time.

#include <memory>
#include <string>

#include "qwdcl/deviceClientInterfaces.h"
#include "qwdcl/tOSKAttributes.h"
#include "qwkpwu/driverBroker.h"
#include "qwosku/deviceTree.h"

namespace nQWDCL100 {

namespace nDeviceClient {

/// The factory that the device's class names, else the default one; owned by the caller, who gives it
/// back with destroyDeviceClientFactory. A failed look-up of the name is never reported.
iDeviceClientFactory* createDeviceClientFactory(nQWMS100::iStorageSession& session, const tSSGUID& device,
                                                tStatus2& status);
void destroyDeviceClientFactory(iDeviceClientFactory* factory, tStatus2& status);
/// The factory class named by the device's class; empty when it names none.
void getDeviceClientFactoryClassName(nQWMS100::iStorageSession& session, const tSSGUID& device,
                                     std::string& name, tStatus2& status);

}  // namespace nDeviceClient

namespace nDeviceClassLookup {

/// The class of a device of the platform's device tree: by its product number, else by its vendor number
/// and the low half of its product number, else the modular-chassis class for a device of kind "zmod".
/// 1 when a class was found; 0 with the status untouched otherwise.
std::uint32_t findClassIDFromOskDevicePtr(const nQWOSK100::iDevice* device, tSSGUID& classID,
                                          tStatus2& status);

}  // namespace nDeviceClassLookup

/// Gives a factory back through its class at the end of the scope, under a status of its own.
class tDeviceClientFactoryPtr {
 public:
  explicit tDeviceClientFactoryPtr(iDeviceClientFactory* factory = nullptr) : _factory(factory) {}
  ~tDeviceClientFactoryPtr();
  tDeviceClientFactoryPtr(const tDeviceClientFactoryPtr&) = delete;
  tDeviceClientFactoryPtr& operator=(const tDeviceClientFactoryPtr&) = delete;
  iDeviceClientFactory* get() const { return _factory; }
  iDeviceClientFactory* operator->() const { return _factory; }

 private:
  iDeviceClientFactory* _factory;
};

class tHXTDeviceClientFactory final : public iDeviceClientFactory {
  QW_CLASS(tHXTDeviceClientFactory, iDeviceClientFactory)
 public:
  iDeviceClient* createDeviceClient(nQWMS100::iStorageSession* session, const tSSGUID& device,
                                    tStatus2& status) override;
  /// Itself for "nQWDCL100::iDeviceClientFactory"; otherwise null and -50256.
  tObject* getInterface(const tClass& type, tStatus2& status) override;

  /// Turns a failed driver-client creation (`driverStatus`) into the error that says why.
  static void reportDriverClientFailure(const tSSGUID& device, nQWMS100::iStorageSession* session,
                                        const tStatus2& driverStatus, tStatus2& status);
};

/// What both device clients share: the driver client they own and the attributes they answer.
template <class tDriver>
class tHXTDeviceClientBase : public iDeviceClient {
 public:
  ~tHXTDeviceClientBase() override;

  void selfTest(tStatus2& status) override {
    if (status.isNotFatal() && _driver) _driver->selfTest(status);
  }
  void reset(tStatus2& status) override {
    if (status.isNotFatal() && _driver) _driver->reset(status);
  }

  /// Owned from here on: destroyed through the driver broker with the client.
  void setDriverClient(tDriver* driver) { _driver = driver; }
  tDriver* getDriverClient() const { return _driver; }
  tOSKAttributes& attributes() { return _attributes; }

 protected:
  /// The client itself or its attributes; null when the class is neither.
  tObject* _ownInterface(const tClass& type);

  tDriver* _driver = nullptr;
  tOSKAttributes _attributes;
};

/// The device client over a driver client of interface version 1.2.
class tHXT120DeviceClient final : public tHXTDeviceClientBase<nQWHXT120::iDriverClient> {
  QW_CLASS(tHXT120DeviceClient, iDeviceClient)
 public:
  /// Any class but its own and the attributes' is the driver client's to answer.
  tObject* getInterface(const tClass& type, tStatus2& status) override;
};

/// The device client over a driver client of interface version 1.0, which offers no interfaces.
class tHXT100DeviceClient final : public tHXTDeviceClientBase<nQWHXT100::iDriverClient> {
  QW_CLASS(tHXT100DeviceClient, iDeviceClient)
 public:
  tObject* getInterface(const tClass& type, tStatus2& status) override;
};

}  // namespace nQWDCL100
