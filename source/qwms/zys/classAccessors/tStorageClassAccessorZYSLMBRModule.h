#pragma once

/// The class accessor of the modules of signal-conditioning chassis in the configuration store. A stored
/// module is a device instance of its module class, a module in a slot of a chassis configuration (with
/// that slot's digitizer, digitization mode, cabled channel offset and cabled device) and the owner of its
/// jumpered settings. The digitizing model (product 809) can stand without a chassis and digitizes itself.

#include "qwms/zys/classAccessors/tStorageClassAccessorZYSHardware.h"

namespace nQWMS100 {

class tStorageClassAccessorZYSLMBRModule final : public tStorageClassAccessorZYSHardware {
 public:
  constexpr tStorageClassAccessorZYSLMBRModule() = default;
  void appendObjects(const tZYSAccessorContext& context, tObjectIDNamePairAdder& adder,
                     tStatus2& status) const override;
  std::uint32_t isType(const tZYSAccessorContext& context, const tSSGUID& classID,
                       tStatus2& status) const override;
  /// A slot outside the chassis's list of cabled channel offsets gives no 9513.
  void getProperties(const tZYSAccessorContext& context, const tSSGUID& object, tPropertyBag& bag,
                     tStatus2& status) const override;
  tStorageClass getStorageClass(tStatus2& status) const override;
  /// Never changes the type or the slot, and refuses a slot outside the chassis's list of cabled channel
  /// offsets (-229750), before anything is written.
  tSSGUID setProperties(const tZYSAccessorContext& context, const tSSGUID& object, const tPropertyBag& bag,
                        tStatus2& status) const override;
  /// A module of the bag's type in the chassis and slot it names; removed again when writing fails.
  tSSGUID addObject(const tZYSAccessorContext& context, const tPropertyBag& bag,
                    tStatus2& status) const override;
  void deleteObject(const tZYSAccessorContext& context, const tSSGUID& object,
                    tStatus2& status) const override;
};

}  // namespace nQWMS100
