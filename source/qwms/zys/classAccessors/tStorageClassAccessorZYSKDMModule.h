#pragma once

/// The class accessor of the modules in signal-conditioning carriers in the configuration store. A stored
/// module is a device instance of the hardware configuration, a module in one slot of its carrier's
/// configuration, and its store object with the name.

#include "qwms/zys/classAccessors/tStorageClassAccessorZYSHardware.h"

namespace nQWMS100 {

class tStorageClassAccessorZYSKDMModule final : public tStorageClassAccessorZYSHardware {
 public:
  constexpr tStorageClassAccessorZYSKDMModule() = default;
  void appendObjects(const tZYSAccessorContext& context, tObjectIDNamePairAdder& adder,
                     tStatus2& status) const override;
  std::uint32_t isType(const tZYSAccessorContext& context, const tSSGUID& classID,
                       tStatus2& status) const override;
  void getProperties(const tZYSAccessorContext& context, const tSSGUID& object, tPropertyBag& bag,
                     tStatus2& status) const override;
  tStorageClass getStorageClass(tStatus2& status) const override;
  /// A module never changes its type, carrier or slot (-229750), and a bag without the product type 1585
  /// is refused, before anything is written.
  tSSGUID setProperties(const tZYSAccessorContext& context, const tSSGUID& object, const tPropertyBag& bag,
                        tStatus2& status) const override;
  /// A module of the bag's type in the slot of the carrier that the bag names; taken out again when
  /// writing fails.
  tSSGUID addObject(const tZYSAccessorContext& context, const tPropertyBag& bag,
                    tStatus2& status) const override;
  void deleteObject(const tZYSAccessorContext& context, const tSSGUID& object,
                    tStatus2& status) const override;
};

}  // namespace nQWMS100
