#pragma once

/// What a writer of the system's configuration store needs from the configuration-store back end and the
/// device layers around a save: the client update of the store, and the wait for the driver of a device
/// that a save added. Those layers plug one implementation in at start-up; without one, saves send no
/// update and wait for no driver. (The device configuration synchronizers are reached through the
/// device-client maker of nDeviceConfigurationSynchronizationUtils.)

#include <cstdint>
#include <set>

#include "qwosku/types.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMS100 {

using nQWSDX100::tStatus2;

class iStorageAccessor;

class iSystemStoreSaveServices {
 public:
  virtual ~iSystemStoreSaveServices() = default;
  /// Takes the configuration-store accessor's own lock and tells the store's clients which devices changed.
  virtual void sendClientUpdateRequest(iStorageAccessor& store, const std::set<tSSGUID>& objects,
                                       tStatus2& status) = 0;
  /// Waits at most `milliseconds` for the driver of the stored device to load: the stored object's GUID is
  /// first translated into the device GUID that the hardware configuration knows.
  virtual void waitForDeviceDriverToLoad(iStorageAccessor& store, const tSSGUID& object,
                                         std::uint32_t milliseconds, tStatus2& status) = 0;
};

/// The services stay owned by their caller; null withdraws them.
void setSystemStoreSaveServices(iSystemStoreSaveServices* services);
iSystemStoreSaveServices* getSystemStoreSaveServices();

}  // namespace nQWMS100
