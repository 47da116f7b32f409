#pragma once

/// The class accessor of devices in the configuration store, and the device functions that the other
/// hardware accessors use. Modules, chassis, switches, field devices and boot loaders derive from the
/// device class but belong to their own accessors.

#include <vector>

#include "qwms/zys/classAccessors/tStorageClassAccessorZYSHardware.h"

namespace nQWMS100 {

class tStorageClassAccessorZYSDevice final : public tStorageClassAccessorZYSHardware {
 public:
  constexpr tStorageClassAccessorZYSDevice() = default;
  void appendObjects(const tZYSAccessorContext& context, tObjectIDNamePairAdder& adder,
                     tStatus2& status) const override;
  std::uint32_t isType(const tZYSAccessorContext& context, const tSSGUID& classID,
                       tStatus2& status) const override;
  void getProperties(const tZYSAccessorContext& context, const tSSGUID& object, tPropertyBag& bag,
                     tStatus2& status) const override;
  tStorageClass getStorageClass(tStatus2& status) const override;
  /// Never changes the class (10688 must name the stored one, else -229750) and refuses a bag without the
  /// name 9553 (-201266) before anything is written.
  tSSGUID setProperties(const tZYSAccessorContext& context, const tSSGUID& object, const tPropertyBag& bag,
                        tStatus2& status) const override;
  /// A product instance of the class 10688, or a networked device for a class on the network bus; removed
  /// again when writing the bag fails.
  tSSGUID addObject(const tZYSAccessorContext& context, const tPropertyBag& bag,
                    tStatus2& status) const override;
  void deleteObject(const tZYSAccessorContext& context, const tSSGUID& object,
                    tStatus2& status) const override;
};

/// A class of the device storage class that no more specific accessor takes.
std::uint32_t isZYSDeviceClass(const tURL& url, const tSSGUID& classID, tStatus2& status);
std::uint32_t isZYSDeviceObject(const tZYSAccessorContext& context, const tSSGUID& object, tStatus2& status);
/// The devices whose name tag is `name`, in the store's order.
void findZYSDevicesForName(const tZYSAccessorContext& context, const tCaseInsensitiveWString& name,
                           std::vector<tSSGUID>& devices, tStatus2& status);
/// The first of them; the null GUID for an empty name or when there is none.
tSSGUID findZYSDeviceForName(const tZYSAccessorContext& context, const tCaseInsensitiveWString& name,
                             tStatus2& status);
/// The capability object of that class that the device carries; empty when it has none.
IzysObjectEZPtr capabilityObject(nZYS::IzysObject* device, const tSSGUID& capabilityClass, tStatus2& status);
/// A null text reads as an empty entry. -50004 for a missing object.
void getZYSStringVectorProperty(nZYS::IzysObject* object, nZYS::tTag tag,
                                std::vector<tCaseInsensitiveWString>& value, tStatus2& status);
void setZYSStringVectorProperty(nZYS::IzysObject* object, nZYS::tTag tag,
                                const std::vector<tCaseInsensitiveWString>& value, tStatus2& status);

}  // namespace nQWMS100
