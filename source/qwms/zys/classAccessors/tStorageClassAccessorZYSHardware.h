#pragma once

/// What the class accessors of stored hardware share: a stored object is a store object with a class
/// object and a hardware object, and a device instance of the hardware configuration. The attributes that
/// only a live store carries (not present, 12359 to 12361), the display name and the undoing of a failed
/// creation are the same for every class; the classes differ in their tables and in what they create.

#include <initializer_list>

#include "qwms/bags/tPropertyBag.h"
#include "qwms/classes/classFactsFromCapabilities.h"
#include "qwms/zys/classAccessors/iStorageClassAccessorZYS.h"
#include "qwms/zys/tZYSPointer.h"

namespace nQWTVC100 {
class tDeviceConfiguration;
}

namespace nQWMS100 {

class tStorageClassAccessorZYSHardware : public iStorageClassAccessorZYS {
 public:
  /// The store objects of one stored hardware object.
  struct tStoredObject {
    IzysObjectEZPtr object;
    IzysObjectEZPtr hardware;
    tSSGUID classID{};
  };

 protected:
  constexpr tStorageClassAccessorZYSHardware() = default;

 public:
  /// The bag's value of the attribute, or `fallback` when the bag lacks it.
  template <class T>
  static T bagValueOr(const tPropertyBag& bag, tAttributeID attribute, T fallback, tStatus2& status) {
    T value = fallback;
    if (bag.contains(attribute)) bag.getTypedAttribute(attribute, value, status);
    return value;
  }
  /// The class that the bag names by its product type (through `byType`), else the class below `base`
  /// with its product number; the null GUID when the bag names neither.
  template <class ByType>
  static tSSGUID productClassOfBag(const tPropertyBag& bag, tAttributeID typeAttribute,
                                   tAttributeID numberAttribute, const tSSGUID& base, const ByType& byType,
                                   tStatus2& status) {
    if (status.isFatal()) return {};
    tCaseInsensitiveWString typeName;
    if (bag.findString(typeAttribute, typeName, status)) return byType(typeName);
    std::uint32_t number = 0;
    if (!bag.findU32(numberAttribute, number, status)) return {};
    return getClassIDForProductNumber(base, number, status);
  }
  /// The first class below `base` with the product number; the null GUID when there is none.
  static tSSGUID getClassIDForProductNumber(const tSSGUID& base, std::uint32_t number, tStatus2& status);

 protected:
  /// Opens the object, its hardware object and its class GUID by the store-call rule.
  static tStoredObject fetch(const tZYSAccessorContext& context, const tSSGUID& object, tStatus2& status);
  /// A configuration store reached by host name; a URL without its record counts as live (-50150).
  static bool isLiveStore(const tZYSAccessorContext& context, tStatus2& status);
  /// True when the bag holds every attribute that a write needs; otherwise -201266 naming the first one
  /// it lacks, and false. A write asks this before it touches anything, so that a refused bag leaves the
  /// stored object as it was.
  static bool hasRequiredAttributes(const tPropertyBag& bag, std::initializer_list<tAttributeID> required,
                                    tStatus2& status);
  /// Whether the store class is the class of the storage class or derives from it.
  static std::uint32_t isOfStorageClass(const tSSGUID& classID, tStorageClass storageClass, tStatus2& status);
  /// Hands {object, device identifier} of every store object of the storage class's class, and of the
  /// classes derived from it, to the adder.
  static void appendObjectsOfStorageClass(const tZYSAccessorContext& context, tStorageClass storageClass,
                                          tObjectIDNamePairAdder& adder, tStatus2& status);
  /// Hands {object, device identifier} of each object, in order, to the adder.
  static void addIdentifiedObjects(nQWTVC100::tTVCConfiguration& configuration,
                                   const std::vector<tSSGUID>& objects, tObjectIDNamePairAdder& adder,
                                   tStatus2& status);
  /// The hardware configuration of the context; -50004 when there is none.
  static nQWTVC100::tTVCConfiguration* configurationOf(const tZYSAccessorContext& context, tStatus2& status);
  /// 10685 for an object that is not present; otherwise 12360 when its tag reads 0 and 12361 when its tag
  /// is not 0.
  static void readPresenceAttributes(const tStoredObject& stored, std::uint32_t present, tPropertyBag& bag,
                                     tStatus2& status);
  /// Where reading a stored device starts: the bag emptied, whether the store is live, and the device's
  /// identifier and product name for the interface.
  struct tDeviceIdentity {
    bool live = false;
    tCaseInsensitiveWString identifier, productName;
  };
  static tDeviceIdentity beginDeviceProperties(const tZYSAccessorContext& context,
                                               nQWTVC100::tDeviceConfiguration& devices,
                                               const tSSGUID& object, tPropertyBag& bag, tStatus2& status);
  /// What only a live store keeps, read back: 10685, or 12360 and 12361, and 12359 of the hardware object.
  static void readLiveStoreAttributes(const tStoredObject& stored, std::uint32_t present, tPropertyBag& bag,
                                      tStatus2& status);
  /// A device on a bus of its own (a modular chassis, a networked field device), read: its class, name,
  /// product, serial number, simulated flag, what a live store keeps and its bus settings. Its bus type,
  /// which each class reports by a rule of its own.
  static std::int32_t readBusDeviceProperties(const tZYSAccessorContext& context,
                                              nQWTVC100::tDeviceConfiguration& devices, const tSSGUID& object,
                                              tStorageClass storageClass, tPropertyBag& bag,
                                              tStatus2& status);
  /// Such a device written, once the bag has passed its checks: the name and display name, the serial
  /// number where the store keeps one for it, what a live store keeps and the bus settings of its class.
  static void writeBusDeviceProperties(const tZYSAccessorContext& context,
                                       nQWTVC100::tDeviceConfiguration& devices, const tSSGUID& object,
                                       const tStoredObject& stored, const tURL& host,
                                       const tCaseInsensitiveWString& name, std::uint32_t simulated,
                                       tStorageClass storageClass, const tPropertyBag& bag, tStatus2& status);
  /// The bag's 12360 and 12361 into their tags.
  static void writePresenceTags(const tStoredObject& stored, const tPropertyBag& bag, tStatus2& status);
  /// The settings that the device keeps for its library (12325 to 12331), each only when it is stored.
  static void readStoredSettings(const tStoredObject& stored, tPropertyBag& bag, tStatus2& status);
  /// The bag's settings into their tags.
  static void writeStoredSettings(const tStoredObject& stored, const tPropertyBag& bag, tStatus2& status);
  /// What only a live store keeps: present unless simulated or the bag's 10685 says otherwise, 12360 and
  /// 12361, and 12359 on the hardware object.
  static void writeLiveStoreAttributes(nQWTVC100::tDeviceConfiguration& devices, const tSSGUID& object,
                                       const tStoredObject& stored, const tPropertyBag& bag,
                                       std::uint32_t simulated, tStatus2& status);
  /// The display text of the class and the bag's name (and slot) into the hardware configuration.
  static void writeDisplayName(const tZYSAccessorContext& context, const tSSGUID& object,
                               const tSSGUID& classID, const tPropertyBag& bag, tStatus2& status);
  /// Writes the bag into a just-created object through setProperties; when that fails, `undo` removes the
  /// object with a status of its own, so that the first error is the one reported.
  template <class Undo>
  tSSGUID writeNewObject(const tZYSAccessorContext& context, const tSSGUID& created, const tPropertyBag& bag,
                         Undo&& undo, tStatus2& status) const {
    if (status.isFatal() || created.isNull()) return {};
    const tSSGUID written = setProperties(context, created, bag, status);
    if (status.isNotFatal()) return written;
    tStatus2 undoing;
    undo(created, undoing);
    return {};
  }
};

}  // namespace nQWMS100
