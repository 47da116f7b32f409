#pragma once

/// The class accessor of TEDS interfaces: the hardware configuration's TEDS carrier configurations, each
/// with its carrier product object, its communicator device and the sensor records of its channels.

#include "qwms/zys/classAccessors/tStorageClassAccessorZYSHardware.h"

namespace nQWMS100 {

class tStorageClassAccessorZYSTEDSInterface final : public tStorageClassAccessorZYSHardware {
 public:
  constexpr tStorageClassAccessorZYSTEDSInterface() = default;
  void appendObjects(const tZYSAccessorContext& context, tObjectIDNamePairAdder& adder,
                     tStatus2& status) const override;
  std::uint32_t isType(const tZYSAccessorContext& context, const tSSGUID& classID,
                       tStatus2& status) const override;
  /// Every channel of the class's count is listed, "None" where no sensor record hangs.
  void getProperties(const tZYSAccessorContext& context, const tSSGUID& object, tPropertyBag& bag,
                     tStatus2& status) const override;
  tStorageClass getStorageClass(tStatus2& status) const override;
  /// 9545 must name the carrier's own class (-229750); every value is read before anything is written.
  tSSGUID setProperties(const tZYSAccessorContext& context, const tSSGUID& object, const tPropertyBag& bag,
                        tStatus2& status) const override;
  /// A new carrier configuration of the class that 9545 names; deleted again when writing the bag fails.
  tSSGUID addObject(const tZYSAccessorContext& context, const tPropertyBag& bag,
                    tStatus2& status) const override;
  void deleteObject(const tZYSAccessorContext& context, const tSSGUID& object,
                    tStatus2& status) const override;
};

}  // namespace nQWMS100
