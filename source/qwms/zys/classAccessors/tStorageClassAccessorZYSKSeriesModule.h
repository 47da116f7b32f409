#pragma once

/// The class accessor of the modules of modular chassis in the configuration store. A module is a store
/// object and a module in one slot of one chassis of the hardware configuration; its class, chassis and
/// slot never change once it is added. It has no bus of its own.

#include "qwms/zys/classAccessors/tStorageClassAccessorZYSHardware.h"

namespace nQWMS100 {

class tStorageClassAccessorZYSKSeriesModule final : public tStorageClassAccessorZYSHardware {
 public:
  constexpr tStorageClassAccessorZYSKSeriesModule() = default;

  void appendObjects(const tZYSAccessorContext& context, tObjectIDNamePairAdder& adder,
                     tStatus2& status) const override;
  std::uint32_t isType(const tZYSAccessorContext& context, const tSSGUID& classID,
                       tStatus2& status) const override;
  /// -229750 for a class with ports whose object has no port-link capability.
  void getProperties(const tZYSAccessorContext& context, const tSSGUID& object, tPropertyBag& bag,
                     tStatus2& status) const override;
  tStorageClass getStorageClass(tStatus2& status) const override;
  /// -229750 when the bag's product type, chassis name or slot differ from the module's, -201266 for a
  /// bag without the name 9553 or the slot 10680; nothing is written then.
  tSSGUID setProperties(const tZYSAccessorContext& context, const tSSGUID& object, const tPropertyBag& bag,
                        tStatus2& status) const override;
  /// A module in the slot 10680 of the chassis that 10679 names; removed again when writing the bag fails.
  tSSGUID addObject(const tZYSAccessorContext& context, const tPropertyBag& bag,
                    tStatus2& status) const override;
  /// Empties the module's slot in the hardware configuration.
  void deleteObject(const tZYSAccessorContext& context, const tSSGUID& object,
                    tStatus2& status) const override;
};

}  // namespace nQWMS100
