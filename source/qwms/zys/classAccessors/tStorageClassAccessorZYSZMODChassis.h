#pragma once

/// The class accessor of modular chassis in the configuration store. A chassis is a store object and a
/// chassis of the hardware configuration's modular part; it is created simulated or real and stays so, and
/// its class is fixed by the product type it was created with.

#include "qwms/zys/classAccessors/tStorageClassAccessorZYSHardware.h"

namespace nQWMS100 {

class tStorageClassAccessorZYSZMODChassis final : public tStorageClassAccessorZYSHardware {
 public:
  constexpr tStorageClassAccessorZYSZMODChassis() = default;

  /// The chassis of the hardware configuration, by their identifiers.
  void appendObjects(const tZYSAccessorContext& context, tObjectIDNamePairAdder& adder,
                     tStatus2& status) const override;
  std::uint32_t isType(const tZYSAccessorContext& context, const tSSGUID& classID,
                       tStatus2& status) const override;
  void getProperties(const tZYSAccessorContext& context, const tSSGUID& object, tPropertyBag& bag,
                     tStatus2& status) const override;
  tStorageClass getStorageClass(tStatus2& status) const override;
  /// -229750 when the bag's product type names another class or its simulated flag differs from the
  /// chassis's, -201266 for a bag without the name 9553; nothing is written then.
  tSSGUID setProperties(const tZYSAccessorContext& context, const tSSGUID& object, const tPropertyBag& bag,
                        tStatus2& status) const override;
  /// A chassis of the class that the bag's product type names; removed again when writing the bag fails.
  tSSGUID addObject(const tZYSAccessorContext& context, const tPropertyBag& bag,
                    tStatus2& status) const override;
  /// Removes the chassis from the hardware configuration, which removes its modules with it.
  void deleteObject(const tZYSAccessorContext& context, const tSSGUID& object,
                    tStatus2& status) const override;

  /// The chassis class of the bag's product type 1585; -229750 without one or when no class has it.
  static void getClassForProductType(const tZYSAccessorContext& context, const tPropertyBag& bag,
                                     tSSGUID& classID, tStatus2& status);
};

}  // namespace nQWMS100
