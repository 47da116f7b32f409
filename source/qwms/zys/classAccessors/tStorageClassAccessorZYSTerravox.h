#pragma once

/// The class accessor of distributed acquisition devices in the configuration store. A device is a store
/// object and a device instance of the hardware configuration; it lists its banks, ordered by bank number,
/// and owns them. It is created simulated or real and stays so, and its class is fixed by the product type
/// it was created with. Deleting a device deletes its banks, their TEDS sensor records and every store
/// object that it owns.

#include <vector>

#include "qwms/zys/classAccessors/tStorageClassAccessorZYSHardware.h"

namespace nQWMS100 {

class tStorageClassAccessorZYSTerravox final : public tStorageClassAccessorZYSHardware {
 public:
  constexpr tStorageClassAccessorZYSTerravox() = default;

  /// The devices of the store, by their identifiers.
  void appendObjects(const tZYSAccessorContext& context, tObjectIDNamePairAdder& adder,
                     tStatus2& status) const override;
  std::uint32_t isType(const tZYSAccessorContext& context, const tSSGUID& classID,
                       tStatus2& status) const override;
  void getProperties(const tZYSAccessorContext& context, const tSSGUID& object, tPropertyBag& bag,
                     tStatus2& status) const override;
  tStorageClass getStorageClass(tStatus2& status) const override;
  /// -229750 when the bag's product type names another class or its simulated flag differs from the
  /// stored one, -201266 for a bag without the name 9553; nothing is written then.
  tSSGUID setProperties(const tZYSAccessorContext& context, const tSSGUID& object, const tPropertyBag& bag,
                        tStatus2& status) const override;
  /// A device of the class that the bag's product type names; deleted again when writing the bag fails.
  tSSGUID addObject(const tZYSAccessorContext& context, const tPropertyBag& bag,
                    tStatus2& status) const override;
  void deleteObject(const tZYSAccessorContext& context, const tSSGUID& object,
                    tStatus2& status) const override;

  /// The device class under the Terravox class that the bag's product type 1585 names; -229750 without a
  /// product type or when no such class has it.
  static void getClassForProductType(const tZYSAccessorContext& context, const tPropertyBag& bag,
                                     tSSGUID& classID, tStatus2& status);
  /// A new device instance of the class, with its store object marked simulated when `simulated`.
  static void createProductInstance(const tZYSAccessorContext& context, const tSSGUID& classID,
                                    std::uint32_t simulated, tSSGUID& created, tStatus2& status);
  /// Deletes the device, its banks and what they own; -223807 for a device that the store does not
  /// hold. The first store failure is reported; an object that is already gone is none.
  static void deleteTerravox(const tZYSAccessorContext& context, const tSSGUID& device, tStatus2& status);
  /// Deletes one bank with its TEDS sensor records and what it owns, and withdraws its device
  /// identifier. The first failed store deletion goes into `deletion`.
  static void deleteBank(const tZYSAccessorContext& context, IzysObjectEZPtr bank, std::int32_t& deletion,
                         tStatus2& status);
};

/// Whether the object's simulated tag 0x58C00025 is non-zero.
bool isZYSObjectSimulated(const tZYSAccessorContext& context, const tSSGUID& object, tStatus2& status);

/// Appends the object and, depth first, every object it owns through the owned relations its class and
/// base classes declare (single references and lists); an object already in `objects` is not walked
/// again, and a bank's link back to its device is never followed. The first failed store call ends the
/// walk and goes into `code` when that holds no error yet.
void collectOwnedZYSObjectIDs(nZYS::IzysObject* object, std::vector<tSSGUID>& objects, std::int32_t& code);
/// Deletes the object, then everything it owns. The result is the first failed deletion or walk, 0 when
/// all succeeded; an object that is already gone counts as deleted.
nZYS::tResult deleteZYSObjectTree(nZYS::IzysStorage* storage, nZYS::IzysObject* object);

}  // namespace nQWMS100
