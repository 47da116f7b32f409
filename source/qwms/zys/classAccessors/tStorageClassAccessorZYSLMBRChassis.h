#pragma once

/// The class accessor of signal-conditioning chassis in the configuration store. A stored chassis is the
/// chassis configuration of the hardware configuration (whose GUID is the object's), its store object and
/// the chassis's product instance, which carries the class and the simulation states.

#include "qwms/zys/classAccessors/tStorageClassAccessorZYSHardware.h"

namespace nQWMS100 {

class tStorageClassAccessorZYSLMBRChassis final : public tStorageClassAccessorZYSHardware {
 public:
  constexpr tStorageClassAccessorZYSLMBRChassis() = default;
  void appendObjects(const tZYSAccessorContext& context, tObjectIDNamePairAdder& adder,
                     tStatus2& status) const override;
  std::uint32_t isType(const tZYSAccessorContext& context, const tSSGUID& classID,
                       tStatus2& status) const override;
  void getProperties(const tZYSAccessorContext& context, const tSSGUID& object, tPropertyBag& bag,
                     tStatus2& status) const override;
  tStorageClass getStorageClass(tStatus2& status) const override;
  /// Never changes the type or the simulation states (-229750) and refuses a bag without the
  /// communication mode 9531 (-201266), both before anything is written.
  tSSGUID setProperties(const tZYSAccessorContext& context, const tSSGUID& object, const tPropertyBag& bag,
                        tStatus2& status) const override;
  /// A chassis of the bag's type, phantom when the bag says simulated; removed again when writing fails.
  tSSGUID addObject(const tZYSAccessorContext& context, const tPropertyBag& bag,
                    tStatus2& status) const override;
  void deleteObject(const tZYSAccessorContext& context, const tSSGUID& object,
                    tStatus2& status) const override;
};

}  // namespace nQWMS100
