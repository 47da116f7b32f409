#pragma once

/// The class accessor of switch cards. A card has no stored name: it is named after its carrier and slot, and
/// it refers to its carrier and its switch device by store references.

#include "qwms/zys/classAccessors/tStorageClassAccessorZYSHardware.h"

namespace nQWMS100 {

class tStorageClassAccessorZYSTrellixCard final : public tStorageClassAccessorZYSHardware {
 public:
  constexpr tStorageClassAccessorZYSTrellixCard() = default;
  void appendObjects(const tZYSAccessorContext& context, tObjectIDNamePairAdder& adder,
                     tStatus2& status) const override;
  std::uint32_t isType(const tZYSAccessorContext& context, const tSSGUID& classID,
                       tStatus2& status) const override;
  void getProperties(const tZYSAccessorContext& context, const tSSGUID& object, tPropertyBag& bag,
                     tStatus2& status) const override;
  tStorageClass getStorageClass(tStatus2& status) const override;
  /// The bag's product type must name the stored class (else -229750 and the null GUID).
  tSSGUID setProperties(const tZYSAccessorContext& context, const tSSGUID& object, const tPropertyBag& bag,
                        tStatus2& status) const override;
  /// A product instance of the class that the bag's product type names; destroyed again when writing the
  /// bag fails.
  tSSGUID addObject(const tZYSAccessorContext& context, const tPropertyBag& bag,
                    tStatus2& status) const override;
  void deleteObject(const tZYSAccessorContext& context, const tSSGUID& object,
                    tStatus2& status) const override;
};

}  // namespace nQWMS100
