#pragma once

/// Device identifiers of the driver services: a device's GUID together with its configured name, which the
/// manager reads from this machine's hardware configuration (the devices of the configuration store).
/// Thread-safe. Every operation merges into a long status and does nothing when it holds an error.

#include <cstdint>
#include <string>

#include "qwosku/types.h"
#include "qwsdxu/tStatus2.h"

namespace nQWHXT100 {

class tDeviceIdentifier {
 public:
  tDeviceIdentifier() = default;
  explicit tDeviceIdentifier(const tSSGUID& guid) : _guid(guid) {}

  const tSSGUID& getGUID() const { return _guid; }
  void setGUID(const tSSGUID& guid) { _guid = guid; }
  const std::u16string& getDeviceName() const { return _deviceName; }
  void setDeviceName(std::u16string name) { _deviceName = std::move(name); }

 private:
  tSSGUID _guid;
  std::u16string _deviceName;
};

class tDeviceIdentifierManager {
 public:
  static tDeviceIdentifierManager& getInstance();

  /// Fills in the configured name of the device with the identifier's GUID, as this machine's hardware
  /// configuration holds it; -88720 for a GUID of no configured device (the name is then left as it was).
  void completeIdentifierFromGUID(tDeviceIdentifier& identifier, std::int32_t* status) const;

 private:
  tDeviceIdentifierManager() = default;
};

}  // namespace nQWHXT100

namespace nQWHXT120 {

using nQWHXT100::tDeviceIdentifier;

class tDeviceIdentifierManager {
 public:
  /// Withdraws a device that is no longer configured: a driver that registered for it is not found any
  /// more. An identifier that nothing registered is harmless.
  static void unregisterDeviceIdentifier(const tDeviceIdentifier& identifier, nQWSDX100::tStatus2& status);
};

}  // namespace nQWHXT120
