#pragma once

/// Makes the device-client interfaces, the calibration interfaces that drivers offer through them, the
/// default factory and the device clients known to the broker by name, and forgets them again.

namespace nQWDCL100 {

void startUp();
void shutDown();

/// Lets the storage layer reach device clients, for the configuration synchronizers of devices.
void plugIntoStorage();
void unplugFromStorage();

}  // namespace nQWDCL100
