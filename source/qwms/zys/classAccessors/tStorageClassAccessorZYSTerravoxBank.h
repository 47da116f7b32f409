#pragma once

/// The class accessor of the banks of distributed acquisition devices in the configuration store. A bank
/// is a store object of a bank class, linked both ways to its device, and a device instance of the
/// hardware configuration. Its number is zero-based in the store and one-based in a bag. A bank's device,
/// number and class never change, and a bank is deleted only together with its device.

#include "qwms/zys/classAccessors/tStorageClassAccessorZYSHardware.h"

namespace nQWMS100 {

class tStorageClassAccessorZYSTerravoxBank final : public tStorageClassAccessorZYSHardware {
 public:
  constexpr tStorageClassAccessorZYSTerravoxBank() = default;

  /// The banks of the store, by their identifiers.
  void appendObjects(const tZYSAccessorContext& context, tObjectIDNamePairAdder& adder,
                     tStatus2& status) const override;
  std::uint32_t isType(const tZYSAccessorContext& context, const tSSGUID& classID,
                       tStatus2& status) const override;
  void getProperties(const tZYSAccessorContext& context, const tSSGUID& object, tPropertyBag& bag,
                     tStatus2& status) const override;
  tStorageClass getStorageClass(tStatus2& status) const override;
  /// -229750 when the bag's device name, bank number or class differ from the stored bank's; -201266 for a
  /// bag without the name 9553 or the bank number 12656. Nothing is written then.
  tSSGUID setProperties(const tZYSAccessorContext& context, const tSSGUID& object, const tPropertyBag& bag,
                        tStatus2& status) const override;
  /// A bank of the device that 12657 names, numbered by 12656; when writing the bag fails, the bank leaves
  /// its device's lists and the store again and the null GUID is returned.
  tSSGUID addObject(const tZYSAccessorContext& context, const tPropertyBag& bag,
                    tStatus2& status) const override;
  /// Always -229750: a bank goes only with its device.
  void deleteObject(const tZYSAccessorContext& context, const tSSGUID& object,
                    tStatus2& status) const override;

  /// The one device that the bank links to; -229750 when the link does not hold exactly one object.
  static void getTerravoxForBank(const tZYSAccessorContext& context, const tSSGUID& bank, tSSGUID& device,
                                 tStatus2& status);
  /// The bank's zero-based number.
  static void getBankNumber(const tZYSAccessorContext& context, const tSSGUID& bank, std::uint32_t& number,
                            tStatus2& status);
  /// The class of bank `number` (zero-based) of the device class whose product type is `productType`;
  /// -229750 when no device class has it or the class has fewer banks.
  static void getBankClass(const tZYSAccessorContext& context, const tCaseInsensitiveWString& productType,
                           std::uint32_t number, tSSGUID& classID, tStatus2& status);
  /// A new bank object of the class, numbered and linked to the device, simulated with it.
  static void createBankObject(const tZYSAccessorContext& context, const tSSGUID& device,
                               const tSSGUID& classID, std::uint32_t number, tSSGUID& created,
                               tStatus2& status);
  /// Inserts the bank into the device's bank lists after every bank with a number not greater than its own.
  static void insertBankIntoTerravox(const tZYSAccessorContext& context, const tSSGUID& device,
                                     const tSSGUID& bank, tStatus2& status);
  /// Whether the first bank's number is smaller; a number that cannot be read counts as 0.
  static bool isBankNumberLess(nZYS::IzysObject* first, nZYS::IzysObject* second);
};

}  // namespace nQWMS100
