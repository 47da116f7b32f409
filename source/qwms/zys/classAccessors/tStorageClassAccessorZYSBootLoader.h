#pragma once

/// The class accessor of boot loaders: product instances of the hardware configuration whose classes are
/// boot-loader classes. Its deleteObject is the one that removes any product instance.

#include "qwms/zys/classAccessors/tStorageClassAccessorZYSHardware.h"

namespace nQWMS100 {

class tStorageClassAccessorZYSBootLoader final : public tStorageClassAccessorZYSHardware {
 public:
  constexpr tStorageClassAccessorZYSBootLoader() = default;
  /// Named by their own GUID.
  void appendObjects(const tZYSAccessorContext& context, tObjectIDNamePairAdder& adder,
                     tStatus2& status) const override;
  std::uint32_t isType(const tZYSAccessorContext& context, const tSSGUID& classID,
                       tStatus2& status) const override;
  /// On a live store also the identifier that the class's kind names; -50256 for a kind without one.
  void getProperties(const tZYSAccessorContext& context, const tSSGUID& object, tPropertyBag& bag,
                     tStatus2& status) const override;
  tStorageClass getStorageClass(tStatus2& status) const override;
  /// 10688 must name the stored class (-229750).
  tSSGUID setProperties(const tZYSAccessorContext& context, const tSSGUID& object, const tPropertyBag& bag,
                        tStatus2& status) const override;
  tSSGUID addObject(const tZYSAccessorContext& context, const tPropertyBag& bag,
                    tStatus2& status) const override;
  void deleteObject(const tZYSAccessorContext& context, const tSSGUID& object,
                    tStatus2& status) const override;
};

}  // namespace nQWMS100
