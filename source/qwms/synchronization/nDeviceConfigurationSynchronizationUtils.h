#pragma once

/// Device-specific rules that bring a device's stored configuration in line when it is saved. The rules
/// live in the device's driver library: its device client offers an iDeviceConfigurationSynchronizer. The
/// storage layer reaches device clients through the maker that the device-client layer plugs in at
/// start-up; without one no device has a synchronizer.

#include <cstdint>
#include <memory>
#include <vector>

#include "qwms/session/iStorageSession.h"
#include "qwobku/tObject.h"
#include "qwosku/types.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMS100 {

using nQWSDX100::tStatus2;

class tStorageSessionReaderWithLock;
class tStorageSessionWriterWithLock;

/// Both operations receive the caller's status, so that their errors reach the caller; each edits the
/// configuration through what it is given.
class iDeviceConfigurationSynchronizer : public virtual nQWOBK100::tObject {
  QW_CLASS(iDeviceConfigurationSynchronizer, nQWOBK100::tObject)

 public:
  virtual void synchronizeSession(iStorageSession* session, tStatus2& status) = 0;
  virtual void synchronizeWriter(tStorageSessionWriterWithLock& writer, tStatus2& status) = 0;
};

/// A device library's own test of whether a stored object is in an illegal state.
class iDeviceSpecificStorageStateCheck : public virtual nQWOBK100::tObject {
  QW_CLASS(iDeviceSpecificStorageStateCheck, nQWOBK100::tObject)

 public:
  /// An illegal state goes to `result`; failures of the check to `status`.
  virtual void checkStorageState(tStorageSessionReaderWithLock& reader, const tSSGUID& object,
                                 tStatus2& result, tStatus2& status) = 0;
};

/// The resources that a device library sends with client updates of the configuration store. This library
/// declares it for the others and never calls it.
class iVANTClientUpdateResourceProvider : public virtual nQWOBK100::tObject {
  QW_CLASS(iVANTClientUpdateResourceProvider, nQWOBK100::tObject)

 public:
  virtual std::uint32_t getNumberOfResources(tStatus2& status) = 0;
  virtual void getResourceID(std::uint32_t index, tSSGUID& resource, tStatus2& status) = 0;
  virtual std::uint32_t getResourceKind(std::uint32_t index, tStatus2& status) = 0;
  virtual void getResourceData(std::uint32_t index, std::vector<std::uint8_t>& data, tStatus2& status) = 0;
};

/// A device client as the storage layer uses it.
class iDeviceClientForStorage {
 public:
  virtual ~iDeviceClientForStorage() = default;
  /// The object of the class that the client offers, owned by the client; null when it has none.
  virtual nQWOBK100::tObject* getInterface(const nQWOBK100::tClass& interfaceClass, tStatus2& status) = 0;
};

class iDeviceClientFactoryForStorage {
 public:
  virtual ~iDeviceClientFactoryForStorage() = default;
  virtual std::unique_ptr<iDeviceClientForStorage> createDeviceClient(iStorageSession* session,
                                                                      const tSSGUID& device,
                                                                      tStatus2& status) = 0;
};

using tDeviceClientFactoryMaker = std::unique_ptr<iDeviceClientFactoryForStorage> (*)(
    iStorageSession* session, const tSSGUID& device, tStatus2& status);
/// Null withdraws the maker. Returns the maker that was in place.
tDeviceClientFactoryMaker setDeviceClientFactoryMaker(tDeviceClientFactoryMaker maker);

namespace nDeviceConfigurationSynchronizationUtils {

/// 1 when the device's client offered a synchronizer and it ran on the session; 0 otherwise, without an
/// error of its own. The synchronizer's failures are in the status.
std::uint32_t runDeviceConfigurationSynchronizer(iStorageSession* session, tSSGUID device, tStatus2& status);
/// The same during a writer's save: the client is made for the writer's private session and the
/// synchronizer edits through the writer.
std::uint32_t runDeviceConfigurationSynchronizerForSession(tStorageSessionWriterWithLock& writer,
                                                           const tSSGUID& device, tStatus2& status);

}  // namespace nDeviceConfigurationSynchronizationUtils

/// The broker registrations of the three interfaces.
void registerSynchronizationInterfaces();
void withdrawSynchronizationInterfaces();

}  // namespace nQWMS100
