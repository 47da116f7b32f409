#pragma once

/// Device identifiers of the driver services: a device's GUID together with its configured name. The
/// manager completes an identifier from its GUID by asking the device directories that the libraries
/// holding the device configuration have registered, in the order of registration. Thread-safe.
/// Every operation merges into a long status and does nothing when it holds an error.

#include <cstdint>
#include <string>

#include "qwosku/types.h"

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

/// Knows the configured devices; implemented by the libraries that hold the device configuration.
class iDeviceDirectory {
 public:
  /// The name of the device with `guid`; false when the directory does not know it.
  virtual bool findDeviceName(const tSSGUID& guid, std::u16string& name) const = 0;

 protected:
  ~iDeviceDirectory() = default;
};

class tDeviceIdentifierManager {
 public:
  static tDeviceIdentifierManager& getInstance();

  /// Fills in the name of the device with the identifier's GUID; -88720 for a GUID that no directory
  /// knows (the name is then left as it was).
  void completeIdentifierFromGUID(tDeviceIdentifier& identifier, std::int32_t* status) const;

  /// A directory registered twice is asked once; it must stay alive until it is unregistered.
  void registerDirectory(const iDeviceDirectory* directory, std::int32_t* status);
  /// -50004 for a directory that is not registered.
  void unregisterDirectory(const iDeviceDirectory* directory, std::int32_t* status);

 private:
  tDeviceIdentifierManager() = default;
};

}  // namespace nQWHXT100
