#pragma once

/// The class accessor of stored physical channels: the TEDS sensor records that the hardware configuration
/// keeps, one per physical channel, addressed by the channel's full name. The store object is touched only
/// to list and to rename it; its content is the TEDS configuration's.

#include "qwms/zys/classAccessors/iStorageClassAccessorZYS.h"

namespace nQWMS100 {

class tStorageClassAccessorZYSPhysicalChannel final : public iStorageClassAccessorZYS {
 public:
  constexpr tStorageClassAccessorZYSPhysicalChannel() = default;
  void appendObjects(const tZYSAccessorContext& context, tObjectIDNamePairAdder& adder,
                     tStatus2& status) const override;
  std::uint32_t isType(const tZYSAccessorContext& context, const tSSGUID& classID,
                       tStatus2& status) const override;
  /// A record without a bit-stream reads as its name alone.
  void getProperties(const tZYSAccessorContext& context, const tSSGUID& object, tPropertyBag& bag,
                     tStatus2& status) const override;
  tStorageClass getStorageClass(tStatus2& status) const override;
  /// The bit-stream 8671 is required (-201266) and checked, with the name, before anything is written;
  /// an element of 256 or more is -229750.
  tSSGUID setProperties(const tZYSAccessorContext& context, const tSSGUID& object, const tPropertyBag& bag,
                        tStatus2& status) const override;
  /// Reuses the channel's record when it has one; a record made here goes again when the write fails.
  tSSGUID addObject(const tZYSAccessorContext& context, const tPropertyBag& bag,
                    tStatus2& status) const override;
  /// A record on a TEDS carrier keeps its place with an empty bit-stream; any other is erased.
  void deleteObject(const tZYSAccessorContext& context, const tSSGUID& object,
                    tStatus2& status) const override;
};

}  // namespace nQWMS100
