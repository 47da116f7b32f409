#pragma once

/// The device attributes that every device client answers: bus resources of the device from the hardware
/// configuration, refused for devices on a bus that has none, and every other attribute from the driver,
/// with the firmware attributes from the driver's firmware interfaces as the last resort. The device
/// client fills it once after construction. Runs on the caller's thread.

#include "qwdcl/deviceClientInterfaces.h"

namespace nZYS {
class IzysStorage;
}
namespace nQWHXT120 {
class iDriverClient;
}
namespace nQWTVC100 {
class tTVCConfiguration;
}

namespace nQWDCL100 {

class tOSKAttributes final : public iDeviceAttributes {
  QW_CLASS(tOSKAttributes, iDeviceAttributes)
 public:
  tOSKAttributes() = default;
  ~tOSKAttributes() override;
  tOSKAttributes(const tOSKAttributes&) = delete;
  tOSKAttributes& operator=(const tOSKAttributes&) = delete;

  /// Not owned; null for a client of the older driver interface.
  void setDriverClient(nQWHXT120::iDriverClient* driver) { _driver = driver; }
  void setDevice(const tSSGUID& device) { _device = device; }
  /// Keeps one reference of its own.
  void setStorage(nZYS::IzysStorage* storage);

  void getAttribute(tAttributeID& attribute, const std::u16string& qualifier, nQWAVL100::iValue& value,
                    tStatus2& status) override;

 private:
  void _getFromDriver(tAttributeID attribute, const std::u16string& qualifier, nQWAVL100::iValue& value,
                      tStatus2& status);
  bool _getFirmwareAttribute(tAttributeID attribute, nQWAVL100::iValue& value, tStatus2& status);

  nQWHXT120::iDriverClient* _driver = nullptr;
  tSSGUID _device{};
  nZYS::IzysStorage* _storage = nullptr;
};

/// Owns a hardware-configuration instance for a scope: reverts it when changes are pending, then
/// finalizes it, merging failures into the owner status.
class tTVCConfigurationHolder {
 public:
  tTVCConfigurationHolder(nQWTVC100::tTVCConfiguration* instance, tStatus2& owner)
      : _instance(instance), _owner(owner) {}
  ~tTVCConfigurationHolder() { release(); }
  tTVCConfigurationHolder(const tTVCConfigurationHolder&) = delete;
  tTVCConfigurationHolder& operator=(const tTVCConfigurationHolder&) = delete;

  nQWTVC100::tTVCConfiguration* get() const { return _instance; }
  void setChangesPending(bool pending) { _changesPending = pending; }
  void release();

 private:
  nQWTVC100::tTVCConfiguration* _instance;
  tStatus2& _owner;
  bool _changesPending = false;
};

}  // namespace nQWDCL100
