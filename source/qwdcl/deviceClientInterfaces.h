#pragma once

/// The interfaces through which the library talks to a device and its driver. A caller reaches one only
/// by asking the device client for its registered class (`iDeviceClient::getInterface`) and casting the
/// object it gets with `nQWOBK100::classCast`; a failed cast is -89000. Device drivers implement most of
/// them; operations named `reserved...` are called by no code of this library and belong to the drivers.

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "qwkvra/deviceAttributes.h"
#include "qwkvra/rows.h"
#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwobku/tObject.h"
#include "qwosku/types.h"
#include "qwsdxu/tStatus2.h"

namespace nQWAVL100 {
class iValue;
}
namespace nQWMS100 {
class tURL;
class iStorageSession;
}  // namespace nQWMS100

namespace nQWDCL100 {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWOBK100::tClass;
using nQWOBK100::tObject;
using nQWSDX100::tStatus2;

/// Whether a network device is reserved; not reserved also when the state cannot be read.
enum class tReservationStatus : std::int32_t {
  reservedByThisHost = kReservationByThisHost,
  notReserved = kReservationNone,
  reservedByAnotherHost = kReservationByAnotherHost,
};

class iDeviceClient : public virtual tObject {
  QW_CLASS(iDeviceClient, tObject)
 public:
  virtual void selfTest(tStatus2& status) = 0;
  virtual void reset(tStatus2& status) = 0;
  /// The client's object for the registered class, owned by the client; null when it has none.
  virtual tObject* getInterface(const tClass& type, tStatus2& status) = 0;
};

class iDeviceClientFactory : public virtual tObject {
  QW_CLASS(iDeviceClientFactory, tObject)
 public:
  /// The device's client, owned by the caller, who deletes it through its virtual destructor.
  virtual iDeviceClient* createDeviceClient(nQWMS100::iStorageSession* session, const tSSGUID& device,
                                            tStatus2& status) = 0;
  virtual tObject* getInterface(const tClass& type, tStatus2& status) = 0;
};

/// The qualifier is the part of an object name after the first "/" (a channel of the device); it is
/// empty for the device itself. The value is assigned on success.
class iDeviceAttributes : public virtual tObject {
  QW_CLASS(iDeviceAttributes, tObject)
 public:
  virtual void getAttribute(tAttributeID& attribute, const std::u16string& qualifier,
                            nQWAVL100::iValue& value, tStatus2& status) = 0;
};

class iReadableDeviceAttributes : public virtual iDeviceAttributes {
  QW_CLASS(iReadableDeviceAttributes, iDeviceAttributes)
};

class iWriteableDeviceAttributes : public virtual iDeviceAttributes {
  QW_CLASS(iWriteableDeviceAttributes, iDeviceAttributes)
 public:
  virtual void setAttribute(tAttributeID& attribute, const std::u16string& qualifier,
                            const nQWAVL100::iValue& value, tStatus2& status) = 0;
  virtual void resetAttribute(tAttributeID& attribute, const std::u16string& qualifier, tStatus2& status) = 0;
};

/// (API name, version text) pairs.
using tDeviceAPIList = std::vector<std::pair<std::u16string, std::u16string>>;

class iDeviceAPIInformation : public virtual tObject {
  QW_CLASS(iDeviceAPIInformation, tObject)
 public:
  virtual void initialize(const nQWMS100::tURL& url, const tSSGUID& deviceClass, tStatus2& status) = 0;
  /// Appends the device's pairs.
  virtual void getAPIs(tDeviceAPIList& apis, tStatus2& status) = 0;
};

class iNetworkDeviceController : public virtual tObject {
  QW_CLASS(iNetworkDeviceController, tObject)
 public:
  virtual std::uint32_t isReachable(std::uint32_t timeoutMilliseconds, tStatus2& status) = 0;
  virtual tReservationStatus getReservationStatus(std::uint32_t timeoutMilliseconds, tStatus2& status) = 0;
  virtual void reserve(std::uint32_t override, std::uint32_t timeoutMilliseconds, tStatus2& status) = 0;
  virtual void unreserve(std::uint32_t timeoutMilliseconds, tStatus2& status) = 0;
  virtual void reserved5(tStatus2& status) = 0;
};

class iNetworkDeviceController2 : public virtual iNetworkDeviceController {
  QW_CLASS(iNetworkDeviceController2, iNetworkDeviceController)
 public:
  virtual void refresh(tStatus2& status) = 0;
  virtual void reserved2(tStatus2& status) = 0;
};

class iImmediateRouting : public virtual tObject {
  QW_CLASS(iImmediateRouting, tObject)
 public:
  virtual void connectTerminals(const std::u16string& source, const std::u16string& destination,
                                std::uint32_t modifier, tStatus2& status) = 0;
  virtual void disconnectTerminals(const std::u16string& source, const std::u16string& destination,
                                   tStatus2& status) = 0;
  virtual void tristateOutputTerminal(const std::u16string& terminal, tStatus2& status) = 0;
};

class iDeviceFirmwareVersionProvider : public virtual tObject {
  QW_CLASS(iDeviceFirmwareVersionProvider, tObject)
 public:
  virtual void getFirmwareVersion(std::u16string& version, tStatus2& status) = 0;
};

class iDeviceFirmwareManager : public virtual tObject {
  QW_CLASS(iDeviceFirmwareManager, tObject)
 public:
  virtual void getFirmwareVersions(std::vector<tCaseInsensitiveWString>& versions, std::u16string& detail,
                                   tStatus2& status) = 0;
  virtual void reserved2(tStatus2& status) = 0;
  virtual std::uint32_t getFirmwareState(tStatus2& status) = 0;
  virtual void reserved4(tStatus2& status) = 0;
  virtual void reserved5(tStatus2& status) = 0;
};

/// Prepares an object to work on the configuration store of another host.
class iRemoteTargetSupportInitialization : public virtual tObject {
  QW_CLASS(iRemoteTargetSupportInitialization, tObject)
 public:
  virtual void initializeRemoteTarget(const nQWMS100::tURL& url, tStatus2& status) = 0;
};

/// Port names of modular-chassis synchronisation ports ("Mod1/port0"), ordered and unique without regard
/// to case.
using tSyncPortSet = std::set<tCaseInsensitiveWString>;

/// Lets the hardware detect how the synchronisation ports of modular-chassis modules are cabled. Device
/// libraries register one by the class name that a module's class gives (12315).
class iSyncConnectionsConfigurationStrategy : public virtual tObject {
  QW_CLASS(iSyncConnectionsConfigurationStrategy, tObject)
 public:
  /// Appends every detected connection among `ports` as two consecutive port names.
  virtual void detectConnections(const tSyncPortSet& ports, std::vector<tCaseInsensitiveWString>& connections,
                                 tStatus2& status) = 0;
  /// Makes a running detectConnections return early with an error. Called from another thread while
  /// detectConnections runs.
  virtual void abortDetection(tStatus2& status) = 0;
  /// An object of the strategy for the registered class, or null.
  virtual tObject* getInterface(const tClass& type, tStatus2& status) = 0;
};

/// The 1-Wire memory of the sensor on one TEDS channel of a device, named by the channel's index among the
/// device's TEDS channels. Memory is read and written from its first byte; `memorySize` is the size that
/// the sensor's family gives. The register and its lock exist in memories of family 0x14 only.
class iTEDSCommunicator : public virtual tObject {
  QW_CLASS(iTEDSCommunicator, tObject)
 public:
  virtual void readMemory(std::uint32_t channel, std::uint32_t byteCount, std::uint32_t memorySize,
                          std::uint8_t* buffer, tStatus2& status) = 0;
  virtual void writeMemory(std::uint32_t channel, std::uint32_t byteCount, std::uint32_t memorySize,
                           const std::uint8_t* buffer, tStatus2& status) = 0;
  /// The 8 bytes of the memory's ROM identifier; byte 0 is its family code.
  virtual void readRomID(std::uint32_t channel, std::uint8_t* romID, tStatus2& status) = 0;
  virtual void readRegister(std::uint32_t channel, std::uint8_t* bytes, tStatus2& status) = 0;
  virtual void writeRegister(std::uint32_t channel, const std::uint8_t* bytes, tStatus2& status) = 0;
  /// Non-zero when the register is locked and holds the basic TEDS.
  virtual std::uint32_t isRegisterLocked(std::uint32_t channel, tStatus2& status) = 0;
};

/// Interfaces of the drivers that this library registers for casts but never calls.
#define QW_DRIVER_ONLY_INTERFACE(name, count)                        \
  class name : public virtual tObject {                              \
    QW_CLASS(name, tObject)                                          \
   public:                                                           \
    virtual void reserved(std::uint32_t slot, tStatus2& status) = 0; \
  };
QW_DRIVER_ONLY_INTERFACE(iDeviceFinalizer, 1)
QW_DRIVER_ONLY_INTERFACE(iDeviceInitializer, 1)
QW_DRIVER_ONLY_INTERFACE(iDeviceTempSensor, 3)
QW_DRIVER_ONLY_INTERFACE(iFirmwareAction, 3)
QW_DRIVER_ONLY_INTERFACE(iLEDController, 3)
QW_DRIVER_ONLY_INTERFACE(iVarroLEDManagerHackFor141Only, 3)
QW_DRIVER_ONLY_INTERFACE(iDeviceFirmwareManager2, 4)
#undef QW_DRIVER_ONLY_INTERFACE

}  // namespace nQWDCL100
