#pragma once

/// The class accessor of signal-conditioning carriers in the configuration store. A stored carrier is the
/// connector block configuration of the hardware configuration (whose GUID is the object's), its store
/// object with the name and display text, and the carrier's product instance, which carries the class and
/// the simulated state.

#include "qwms/zys/classAccessors/tStorageClassAccessorZYSHardware.h"

namespace nQWMS100 {

class tStorageClassAccessorZYSKDMCarrier final : public tStorageClassAccessorZYSHardware {
 public:
  constexpr tStorageClassAccessorZYSKDMCarrier() = default;
  void appendObjects(const tZYSAccessorContext& context, tObjectIDNamePairAdder& adder,
                     tStatus2& status) const override;
  std::uint32_t isType(const tZYSAccessorContext& context, const tSSGUID& classID,
                       tStatus2& status) const override;
  void getProperties(const tZYSAccessorContext& context, const tSSGUID& object, tPropertyBag& bag,
                     tStatus2& status) const override;
  tStorageClass getStorageClass(tStatus2& status) const override;
  /// Never changes the type or the simulated state, and refuses a bag without the product type 9533
  /// (-229750), before anything is written.
  tSSGUID setProperties(const tZYSAccessorContext& context, const tSSGUID& object, const tPropertyBag& bag,
                        tStatus2& status) const override;
  /// A carrier of the bag's type, phantom when the bag says simulated; removed again when writing fails.
  tSSGUID addObject(const tZYSAccessorContext& context, const tPropertyBag& bag,
                    tStatus2& status) const override;
  void deleteObject(const tZYSAccessorContext& context, const tSSGUID& object,
                    tStatus2& status) const override;
};

}  // namespace nQWMS100
