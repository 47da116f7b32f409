#pragma once

/// The class accessor of accessories. The stored object is the hardware configuration's accessory
/// configuration, which ties an accessory instance to one connector of one device; an accessory never
/// moves to another device or connector by a write.

#include "qwms/zys/classAccessors/tStorageClassAccessorZYSHardware.h"

namespace nQWMS100 {

class tStorageClassAccessorZYSAccessory final : public tStorageClassAccessorZYSHardware {
 public:
  constexpr tStorageClassAccessorZYSAccessory() = default;
  void appendObjects(const tZYSAccessorContext& context, tObjectIDNamePairAdder& adder,
                     tStatus2& status) const override;
  std::uint32_t isType(const tZYSAccessorContext& context, const tSSGUID& classID,
                       tStatus2& status) const override;
  void getProperties(const tZYSAccessorContext& context, const tSSGUID& object, tPropertyBag& bag,
                     tStatus2& status) const override;
  tStorageClass getStorageClass(tStatus2& status) const override;
  /// 10688 must name the accessory's class and 9539 and 9540 its device and connector (-229750).
  tSSGUID setProperties(const tZYSAccessorContext& context, const tSSGUID& object, const tPropertyBag& bag,
                        tStatus2& status) const override;
  /// Connects a new accessory of the class 10688 to the device 9539 names at connector 9540; disconnected
  /// again when writing the bag fails.
  tSSGUID addObject(const tZYSAccessorContext& context, const tPropertyBag& bag,
                    tStatus2& status) const override;
  void deleteObject(const tZYSAccessorContext& context, const tSSGUID& object,
                    tStatus2& status) const override;

  /// Whether both classes keep a present state of their own (capability 12147); -229750 for a null class.
  static std::uint32_t tracksAccessoryPresence(const tURL& url, const tSSGUID& deviceClass,
                                               const tSSGUID& accessoryClass, tStatus2& status);
  /// The display name of an accessory of a display-name family, else its product name.
  static void getAccessoryName(const tZYSAccessorContext& context, const tSSGUID& accessory,
                               const tSSGUID& accessoryClass, tCaseInsensitiveWString& name,
                               tStatus2& status);
};

/// The GUID as lower-case text in the groups 8-4-4-4-12, without braces.
void convertGUIDToWideString(const tSSGUID& guid, std::u16string& text, tStatus2& status);

}  // namespace nQWMS100
