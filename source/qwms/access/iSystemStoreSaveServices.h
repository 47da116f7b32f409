#pragma once

/// What a writer of the system's configuration store needs from the device layers around a save: the
/// device configuration synchronizers, the client update of the configuration store, the storage class of
/// a device class, and the wait for a device's driver. Those layers plug one implementation in at
/// start-up; without one, saves run no synchronizers, send no update and wait for no driver.

#include <cstdint>
#include <set>

#include "qwkvra/storageClasses.h"
#include "qwosku/types.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMS100 {

using nQWSDX100::tStatus2;

class iStorageAccessor;
class tStorageSessionWriterWithLock;
class tURL;

class iSystemStoreSaveServices {
 public:
  virtual ~iSystemStoreSaveServices() = default;
  /// Runs the device configuration synchronizer of the object through the writer, which is unrestricted
  /// meanwhile.
  virtual void runDeviceConfigurationSynchronizer(tStorageSessionWriterWithLock& writer,
                                                  const tSSGUID& object, tStatus2& status) = 0;
  /// Takes the configuration-store accessor's own lock and tells the store's clients which devices changed.
  virtual void sendClientUpdateRequest(iStorageAccessor& store, const std::set<tSSGUID>& objects,
                                       tStatus2& status) = 0;
  /// The storage class of the devices of a device class on the host (14794 when unknown).
  virtual tStorageClass getDeviceStorageClass(const tURL& host, const tSSGUID& classID, tStatus2& status) = 0;
  /// Waits at most `milliseconds` for the driver of the stored device to load.
  virtual void waitForDeviceDriverToLoad(iStorageAccessor& store, const tSSGUID& object,
                                         std::uint32_t milliseconds, tStatus2& status) = 0;
};

/// The services stay owned by their caller; null withdraws them.
void setSystemStoreSaveServices(iSystemStoreSaveServices* services);
iSystemStoreSaveServices* getSystemStoreSaveServices();

}  // namespace nQWMS100
