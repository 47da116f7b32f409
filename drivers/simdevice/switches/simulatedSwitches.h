#pragma once

/// The simulated switches: a device-client factory whose clients keep a switch carrier's card list in
/// line when the configuration is saved, and the storage-state check of simulated switch devices. The
/// rules are described in docs/switches.md. Stateless; every object serves one request at a time.

#include <span>

#include "qwdcl/deviceClientInterfaces.h"
#include "qwms/synchronization/nDeviceConfigurationSynchronizationUtils.h"

namespace nQWSIMDEV100 {

using nQWSDX100::tStatus2;

/// Writes the carrier's card list (12119): the names of its cards in slot order. A card whose slot the
/// carrier does not have fails the save.
class tSimulatedCarrierSynchronizer final : public nQWMS100::iDeviceConfigurationSynchronizer {
  QW_CLASS(tSimulatedCarrierSynchronizer, nQWMS100::iDeviceConfigurationSynchronizer)
 public:
  void setCarrier(const tSSGUID& carrier) { _carrier = carrier; }
  void synchronizeSession(nQWMS100::iStorageSession* session, tStatus2& status) override;
  void synchronizeWriter(nQWMS100::tStorageSessionWriterWithLock& writer, tStatus2& status) override;

 private:
  tSSGUID _carrier{};
};

/// The client of one simulated carrier, or of a switch device in it: it offers the synchronizer and nothing
/// else.
class tSimulatedSwitchClient final : public nQWDCL100::iDeviceClient {
  QW_CLASS(tSimulatedSwitchClient, nQWDCL100::iDeviceClient)
 public:
  explicit tSimulatedSwitchClient(const tSSGUID& carrier) : _device(carrier) {
    _synchronizer.setCarrier(carrier);
  }
  /// Tests the relays of the switch device, or of every switch device of the carrier.
  void selfTest(tStatus2& status) override;
  /// Opens every relay of the switch device, or of every switch device of the carrier, through the
  /// immediate switch service, and returns once they have settled; refused while a running scan holds
  /// one of them.
  void reset(tStatus2& status) override;
  /// The synchronizer for its class; otherwise null and -50256.
  tObject* getInterface(const nQWOBK100::tClass& type, tStatus2& status) override;

 private:
  tSSGUID _device{};
  tSimulatedCarrierSynchronizer _synchronizer;
};

class tSimulatedSwitchClientFactory final : public nQWDCL100::iDeviceClientFactory {
  QW_CLASS(tSimulatedSwitchClientFactory, nQWDCL100::iDeviceClientFactory)
 public:
  nQWDCL100::iDeviceClient* createDeviceClient(nQWMS100::iStorageSession* session, const tSSGUID& device,
                                               tStatus2& status) override;
  tObject* getInterface(const nQWOBK100::tClass& type, tStatus2& status) override;
};

/// Every card of a simulated switch device carries the device's topology (6461).
class tSimulatedSwitchStateCheck final : public nQWMS100::iDeviceSpecificStorageStateCheck {
  QW_CLASS(tSimulatedSwitchStateCheck, nQWMS100::iDeviceSpecificStorageStateCheck)
 public:
  void checkStorageState(nQWMS100::tStorageSessionReaderWithLock& reader, const tSSGUID& device,
                         tStatus2& result, tStatus2& status) override;
};

/// Opens every relay of the switch device `object`, or of every switch device with a card in the carrier
/// `object`, through the immediate switch service, and returns once they have settled; nothing for another
/// object. While a running scan holds one of the switches, -229640 naming it and the scan's task, and no
/// relay opens.
void openRelaysOfSwitches(const tSSGUID& object, tStatus2& status);

/// Reads every relay of the switch device `object`, or of every switch device with a card in the carrier
/// `object`, through the immediate switch service, which fails a switch that it cannot operate; nothing
/// for another object.
void testRelaysOfSwitches(const tSSGUID& object, tStatus2& status);

void enrollSwitchClasses();
void withdrawSwitchClasses();

}  // namespace nQWSIMDEV100
