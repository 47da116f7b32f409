/*
 * Moves the bus settings of a stored object, such as a chassis and slot number or a host name and
 * network addresses, between a property bag and the configuration store. getBusStrategy picks a
 * shared, stateless strategy from the bus type and, for networks, the storage class; the caller
 * then passes it the accessor context, the object's id and the bag. Where the settings lie depends
 * on the strategy and often on whether the store is live or an offline file: in the object itself,
 * its hardware object, a capability, related interface objects or the hardware configuration's
 * network part. The store-object network strategies need initializeBusProperties to have related
 * the interface objects before a read or write of a class that supports them. Errors gather in the
 * status, and most helpers do nothing once it is fatal, so steps run in sequence with few checks
 * between them.
 */
#include "qwms/zys/tZYSBusAccessor.h"

#include "qwkvra/busStrategyNumbers.h"
#include "qwkvra/busTypes.h"
#include "qwkvra/capabilityAttributes.h"
#include "qwkvra/classReaderNumbers.h"
#include "qwkvra/deviceAttributes.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/store.h"
#include "qwkvra/storageAttributes.h"
#include "qwmarlet/raise.h"
#include "qwms/bags/tPropertyBag.h"
#include "qwms/capabilities/tCapabilitiesAccessor.h"
#include "qwms/classes/classFactsFromCapabilities.h"
#include "qwms/zys/classAccessors/sharedZYSObjectQueries.h"
#include "qwms/zys/zysRelations.h"
#include "qwms/zys/zysStore.h"
#include "qwtvcu/capabilities.h"
#include "qwtvcu/tTVCConfiguration.h"

namespace nQWMS100 {

namespace {

using nQWAVL100::tValue;
using nQWKVRF100::raise;
using nZYS::IzysObject;
using nZYS::tTag;

// Leads from an object to its hardware object; hardwareObjectOf follows it.
constexpr tTag kHardwareObject = 0x20C00012;
// Used on the hardware object by two strategies: PCI keeps its two bus attributes here, and PXI
// keeps the chassis and slot number here in an offline store file only.
constexpr tTag kPCIFirst = 0x58C00014, kPCISecond = 0x58C00015;
// The chassis and slot number in a live store, kept on the location capability and not on the
// hardware object.
constexpr tTag kPXICapabilityFirst = 0x5AC00018, kPXICapabilitySecond = 0x5AC00017;
constexpr tTag kCapabilityRelation = 0xEEC00014;
constexpr tTag kSerialNumberTag = 0x58C0000B;
constexpr tSSGUID kPXILocationClass{
    0xFD801972, 0x8843, 0x3BC0, {0x84, 0x9E, 0xB0, 0xC5, 0x19, 0x72, 0xF4, 0x36}};
constexpr tSSGUID kTCPIPBusClass{
    0x13CD453D, 0xCF95, 0x3B06, {0xF3, 0x7D, 0xD6, 0xA2, 0xC6, 0x46, 0x81, 0x64}};
constexpr tSSGUID kNetworkInterfaceClass{
    0x8124005D, 0x591B, 0x3BDB, {0xAA, 0x14, 0x8E, 0x25, 0x4C, 0x11, 0x5D, 0xF4}};
// Network-interface objects.
constexpr tTag kInterfaceKind = 0x5AC00014, kInterfaceAddress = 0xB8C00015, kInterfaceSecondText = 0xB8C00018,
               kInterfaceThirdText = 0xB8C00016;

/// Where one of the store-object network strategies keeps its settings.
struct tNetworkTags {
  bool holderIsHardwareObject;  ///< the generic strategy; else the object itself holds them
  tTag hostName, preference, relation, addressModeFlag, addressMode;
};
// The two rows differ in the holder as well as in the tags, so a tag from one row means nothing on
// the other row's holder.
constexpr tNetworkTags kGenericNetwork{true, 0xB8C00016, 0x5AC00014, 0xEEC00015, 0x58C00017, 0x5AC00018};
constexpr tNetworkTags kChassisNetwork{false, 0xB8C0004A, 0x5AC00048, 0xEEC00049, 0x58C0004B, 0x5AC0004C};

/// A machine's store, not an offline store file; a URL without a record raises -50150 and counts as live.
bool isLiveStore(const tZYSAccessorContext& context, tStatus2& status) {
  // With a fatal status the answer is a mere placeholder, so callers must look at the status
  // before they trust it. The URL is asked with a status of its own, and whatever error that gives
  // is reported as kErrorInvalidArgument.
  if (status.isFatal()) return true;
  tStatus2 asking;
  const tURL::tBackingStoreType type = context.url ? context.url->getBackingStoreType(asking) : tURL::kFile;
  if (!context.url || asking.isFatal()) {
    raise(status, kErrorInvalidArgument);
    return true;
  }
  return type == tURL::kConfigurationStore;
}

IzysObjectEZPtr openObject(nZYS::IzysStorage* storage, const tSSGUID& object, tStatus2& status) {
  return openZYSObject(storage, object, status);
}

// A missing reference is an error here, so a caller whose status is still good holds a hardware
// object that is not null.
IzysObjectEZPtr hardwareObjectOf(IzysObject* object, tStatus2& status) {
  if (status.isFatal()) return {};
  IzysObjectEZPtr hardware = getZYSReferenceProperty(object, kHardwareObject, status);
  if (status.isNotFatal() && !hardware) raise(status, kErrorMissingObject);
  return hardware;
}

// False means absent or failed alike. Callers preset the value with their default and use it as it
// stands when the attribute is not found.
template <class T>
bool findInBag(const tPropertyBag& bag, tAttributeID id, T& value, tStatus2& status) {
  return status.isNotFatal() && bag.findTypedAttribute(id, value, status);
}

// Skips the insert once the status is fatal, so a value read by a failed getter does not reach the
// bag.
template <class T>
void setInBag(tPropertyBag& bag, tAttributeID id, const T& value, tStatus2& status) {
  if (status.isNotFatal()) bag.insertValue(id, tValue<T>(value), status);
}

// An absent attribute and a stored 0 look the same here; code that must tell them apart calls
// findInBag itself.
std::uint32_t u32OrZero(const tPropertyBag& bag, tAttributeID id, tStatus2& status) {
  std::uint32_t value = 0;
  findInBag(bag, id, value, status);
  return value;
}

std::u16string textOrEmpty(const tPropertyBag& bag, tAttributeID id, tStatus2& status) {
  tCaseInsensitiveWString value;
  findInBag(bag, id, value, status);
  return value.str();
}

// Stands in where a bus has no settings to keep: it leaves bag, store and status untouched, so
// callers need no null check.
class tZYSNullBusStrategy final : public iZYSBusAccessorStrategy {
 public:
  void readBusProperties(const tZYSAccessorContext&, const tSSGUID&, tPropertyBag&,
                         tStatus2&) const override {}
  void writeBusProperties(const tZYSAccessorContext&, const tSSGUID&, const tPropertyBag&,
                          tStatus2&) const override {}
  void initializeBusProperties(const tZYSAccessorContext&, const tSSGUID&, const tPropertyBag&,
                               tStatus2&) const override {}
};

class tZYSPCIBusStrategy final : public iZYSBusAccessorStrategy {
 public:
  void readBusProperties(const tZYSAccessorContext& context, const tSSGUID& object, tPropertyBag& bag,
                         tStatus2& status) const override {
    if (status.isFatal()) return;
    IzysObjectEZPtr opened = openObject(context.storage, object, status);
    IzysObjectEZPtr hardware = hardwareObjectOf(opened.get(), status);
    const std::uint32_t first = getZYSBoolProperty(hardware.get(), kPCIFirst, status);
    const std::uint32_t second = getZYSBoolProperty(hardware.get(), kPCISecond, status);
    setInBag(bag, kAttrBusAttribute8999, first, status);
    setInBag(bag, kAttrBusAttribute9000, second, status);
  }
  void writeBusProperties(const tZYSAccessorContext& context, const tSSGUID& object, const tPropertyBag& bag,
                          tStatus2& status) const override {
    // Only the attributes in the bag are written: a bag with just the first leaves the stored
    // second alone. The hardware object is looked up after that test, so an object without one
    // fails only when there is something to write.
    if (status.isFatal()) return;
    IzysObjectEZPtr opened = openObject(context.storage, object, status);
    // A simulated device keeps no place on the bus.
    if (u32OrZero(bag, kAttrSimulated, status) || u32OrZero(bag, kAttrIVISimulated, status)) return;
    std::uint32_t first = 0, second = 0;
    const bool hasFirst = findInBag(bag, kAttrBusAttribute8999, first, status);
    const bool hasSecond = findInBag(bag, kAttrBusAttribute9000, second, status);
    if (!hasFirst && !hasSecond) return;
    IzysObjectEZPtr hardware = hardwareObjectOf(opened.get(), status);
    if (hasFirst) setZYSU32Property(hardware.get(), kPCIFirst, first, status);
    if (hasSecond) setZYSU32Property(hardware.get(), kPCISecond, second, status);
  }
  void initializeBusProperties(const tZYSAccessorContext& context, const tSSGUID& object,
                               const tPropertyBag& bag, tStatus2& status) const override {
    // A new object starts from whatever the bag gives, under the same rules as a later write, so a
    // simulated device gets no values here either.
    writeBusProperties(context, object, bag, status);
  }
};

class tZYSPXIBusStrategy final : public iZYSBusAccessorStrategy {
 public:
  /// The chassis and slot numbers of a device, when it has a place or is a phantom.
  static bool getZYSPXILocation(const tZYSAccessorContext& context, const tSSGUID& object,
                                std::int32_t& first, std::int32_t& second, tStatus2& status) {
    // Works on the hardware configuration as well as the store, so a context without a
    // configuration fails with kErrorMissingObject.
    if (status.isFatal()) return false;
    const bool live = isLiveStore(context, status);
    if (!context.configuration) return raise(status, kErrorMissingObject), false;
    nQWTVC100::tTVCConfiguration& configuration = *context.configuration;
    const bool phantom = sharedZYSObjectQueries::isPhantomDevice(configuration, object, status) ||
                         sharedZYSObjectQueries::isTemporaryPhantomDevice(configuration, object, status);
    // The object is opened in the configuration's primary storage, whereas the write path uses
    // context.storage.
    IzysObjectEZPtr opened = openObject(configuration.getPrimaryStorage(status), object, status);
    std::int32_t a = 0, b = 0;
    if (live) {
      IzysObjectEZPtr capability;
      // A device without the location capability is no error: both numbers stay 0, and only a
      // phantom is then still reported as found.
      if (status.isNotFatal() && nQWTVC100::tTVCConfiguration::getCapabilityByCLSID(
                                     opened.get(), kPXILocationClass, capability.out(), status)) {
        a = getZYSU32Property(capability.get(), kPXICapabilityFirst, status);
        b = getZYSU32Property(capability.get(), kPXICapabilitySecond, status);
      }
    } else {
      IzysObjectEZPtr hardware = hardwareObjectOf(opened.get(), status);
      a = static_cast<std::int32_t>(getZYSBoolProperty(hardware.get(), kPCIFirst, status));
      b = static_cast<std::int32_t>(getZYSBoolProperty(hardware.get(), kPCISecond, status));
    }
    if (status.isFatal()) return false;
    // Both numbers must be positive: 1 and 4 count as a place, 1 and 0 do not. A phantom is found
    // whatever its numbers are, so it can be reported with 0 and 0. The output arguments change
    // only when the result is true.
    const bool found = (a > 0 && b > 0) || phantom;
    if (found) first = a, second = b;
    return found;
  }

  void readBusProperties(const tZYSAccessorContext& context, const tSSGUID& object, tPropertyBag& bag,
                         tStatus2& status) const override {
    std::int32_t first = 0, second = 0;
    // A device without a place adds neither attribute to the bag, and that alone leaves the status
    // good.
    if (!getZYSPXILocation(context, object, first, second, status)) return;
    setInBag(bag, kAttrPXIChassisNumber, static_cast<std::uint32_t>(first), status);
    setInBag(bag, kAttrPXISlotNumber, static_cast<std::uint32_t>(second), status);
  }
  void writeBusProperties(const tZYSAccessorContext& context, const tSSGUID& object, const tPropertyBag& bag,
                          tStatus2& status) const override {
    if (status.isFatal()) return;
    IzysObjectEZPtr opened = openObject(context.storage, object, status);
    // An offline store file keeps the numbers on the hardware object and updates only those in the
    // bag; a number that is absent keeps its stored value.
    if (!isLiveStore(context, status)) {
      std::uint32_t first = 0, second = 0;
      const bool hasFirst = findInBag(bag, kAttrPXIChassisNumber, first, status);
      const bool hasSecond = findInBag(bag, kAttrPXISlotNumber, second, status);
      if (!hasFirst && !hasSecond) return;
      IzysObjectEZPtr hardware = hardwareObjectOf(opened.get(), status);
      if (hasFirst) setZYSU32Property(hardware.get(), kPCIFirst, first, status);
      if (hasSecond) setZYSU32Property(hardware.get(), kPCISecond, second, status);
      return;
    }
    // In a live store both numbers are written every time, an absent one as 0. A bag with neither
    // therefore stores 0 and 0, which getZYSPXILocation reports as no place unless the device is a
    // phantom.
    const std::uint32_t first = u32OrZero(bag, kAttrPXIChassisNumber, status);
    const std::uint32_t second = u32OrZero(bag, kAttrPXISlotNumber, status);
    IzysObjectEZPtr capability;
    if (status.isFatal()) return;
    // The first write to a device without a location capability creates one; later writes find it
    // and only change its numbers.
    if (!nQWTVC100::tTVCConfiguration::getCapabilityByCLSID(opened.get(), kPXILocationClass, capability.out(),
                                                            status)) {
      std::vector<IzysObjectEZPtr> related;
      // Starting from the status code carries a lookup that failed, rather than found nothing,
      // into the check below, before a new capability is created.
      std::int32_t code = status.code;
      getAssociatedZYSObjects(opened.get(), kCapabilityRelation, related, &code);
      if (code < 0) return raise(status, code);
      capability = createZYSObject(context.storage, kPXILocationClass, status);
      if (status.isFatal()) return;
      // The capabilities already related are read first and written back with the new one
      // appended, so that they stay related to the device.
      related.push_back(capability);
      setAssociatedZYSObjects(opened.get(), kCapabilityRelation, related, &code);
      if (code < 0) return raise(status, code);
    }
    if (status.isNotFatal() && !capability) return raise(status, kErrorMissingObject);
    setZYSI32Property(capability.get(), kPXICapabilityFirst, static_cast<std::int32_t>(first), status);
    setZYSI32Property(capability.get(), kPXICapabilitySecond, static_cast<std::int32_t>(second), status);
  }
  // Nothing is prepared for a new object, because writeBusProperties creates the location
  // capability when it first needs it.
  void initializeBusProperties(const tZYSAccessorContext&, const tSSGUID&, const tPropertyBag&,
                               tStatus2&) const override {}
};

/// The network settings of an object kept in store objects: a holder and one interface object per kind.
class tZYSNetworkBusStrategy : public iZYSBusAccessorStrategy {
 protected:
  explicit constexpr tZYSNetworkBusStrategy(const tNetworkTags& tags) : _tags(tags) {}

 public:
  void readBusProperties(const tZYSAccessorContext& context, const tSSGUID& object, tPropertyBag& bag,
                         tStatus2& status) const override {
    tStart start;
    if (!_begin(context, object, true, start, status)) return;
    // A class that supports neither interface kind gets no network attributes at all, not even the
    // host name.
    if (!start.ethernet && !start.wireless) return;
    setInBag(bag, kAttrNetworkName, tCaseInsensitiveWString(_text(start.holder, _tags.hostName, status)),
             status);
    // The preference belongs to live stores only; for an offline store file the attribute is left
    // out of the bag.
    if (start.live)
      setInBag(bag, kAttrDeviceAttribute12238,
               getZYSU32Property(start.holder.get(), _tags.preference, status), status);
    std::vector<IzysObjectEZPtr> interfaces = _interfaces(start.holder.get(), status);
    if (start.ethernet) {
      // A supported kind must have its interface object: if initializeBusProperties has not
      // related one, _interfaceOfKind fails the read instead of giving empty addresses.
      IzysObjectEZPtr ethernet = _interfaceOfKind(interfaces, kNetworkAddressKindFirst, status);
      setInBag(bag, kAttrNetworkAddress, tCaseInsensitiveWString(_text(ethernet, kInterfaceAddress, status)),
               status);
      setInBag(bag, kAttrNetworkAttribute12200,
               tCaseInsensitiveWString(_text(ethernet, kInterfaceSecondText, status)), status);
      setInBag(bag, kAttrNetworkIdentifier12201,
               tCaseInsensitiveWString(_text(ethernet, kInterfaceThirdText, status)), status);
    }
    if (start.wireless) {
      IzysObjectEZPtr wireless = _interfaceOfKind(interfaces, kNetworkAddressKindSecond, status);
      setInBag(bag, kAttrSecondNetworkAddress,
               tCaseInsensitiveWString(_text(wireless, kInterfaceAddress, status)), status);
      setInBag(bag, kAttrNetworkAttribute12258,
               tCaseInsensitiveWString(_text(wireless, kInterfaceSecondText, status)), status);
    }
    // One stored flag is reported under two attributes: 12228 for any store, and 12233 for a live
    // one, together with the address mode as 12234. The write path treats the two differently:
    // 12233 sets the flag, 12228 chooses a mode.
    const std::uint32_t flag = getZYSBoolProperty(start.holder.get(), _tags.addressModeFlag, status);
    setInBag(bag, kAttrNetworkAttribute12228, flag, status);
    if (start.live) {
      setInBag(bag, kAttrDeviceAttribute12233, flag, status);
      setInBag(bag, kAttrDeviceAttribute12234,
               getZYSU32Property(start.holder.get(), _tags.addressMode, status), status);
    }
  }

  void writeBusProperties(const tZYSAccessorContext& context, const tSSGUID& object, const tPropertyBag& bag,
                          tStatus2& status) const override {
    tStart start;
    if (!_begin(context, object, true, start, status)) return;
    const bool anyKind = start.ethernet || start.wireless;
    // Without any interface kind a chassis has nothing to store, but the generic strategy goes on
    // and still writes the host name, the preference and the address mode to the hardware object.
    if (!anyKind && !_tags.holderIsHardwareObject) return;
    IzysObject* holder = start.holder.get();
    // The host name and the addresses are replaced even when the bag lacks them, by an empty text.
    // A caller that changes one setting must therefore pass a bag with the others filled in. The
    // second and third interface texts are different: they change only when present.
    setZYSStringProperty(holder, _tags.hostName, textOrEmpty(bag, kAttrNetworkName, status), status);
    if (start.live) {
      // A bag without a preference resets the stored one to unset; it does not keep the old value.
      std::int32_t preference = kNetworkPreferenceUnset;
      findInBag(bag, kAttrDeviceAttribute12238, preference, status);
      setZYSI32Property(holder, _tags.preference, preference, status);
    }
    std::vector<IzysObjectEZPtr> interfaces =
        anyKind ? _interfaces(holder, status) : std::vector<IzysObjectEZPtr>();
    if (start.ethernet) {
      IzysObjectEZPtr ethernet = _interfaceOfKind(interfaces, kNetworkAddressKindFirst, status);
      setZYSStringProperty(ethernet.get(), kInterfaceAddress, textOrEmpty(bag, kAttrNetworkAddress, status),
                           status);
      _writeIfPresent(bag, kAttrNetworkAttribute12200, ethernet.get(), kInterfaceSecondText, status);
      _writeIfPresent(bag, kAttrNetworkIdentifier12201, ethernet.get(), kInterfaceThirdText, status);
    }
    if (start.wireless) {
      IzysObjectEZPtr wireless = _interfaceOfKind(interfaces, kNetworkAddressKindSecond, status);
      setZYSStringProperty(wireless.get(), kInterfaceAddress,
                           textOrEmpty(bag, kAttrSecondNetworkAddress, status), status);
      _writeIfPresent(bag, kAttrNetworkAttribute12258, wireless.get(), kInterfaceSecondText, status);
    }
    if (status.isFatal()) return;
    // Read before anything below changes it, since both the new flag and the 12228 selection are
    // compared with the value stored before this write.
    const std::uint32_t storedFlag = getZYSBoolProperty(holder, _tags.addressModeFlag, status);
    bool changed = false;
    std::uint32_t flag = 0;
    if (findInBag(bag, kAttrDeviceAttribute12233, flag, status) && flag != storedFlag) {
      setZYSU32Property(holder, _tags.addressModeFlag, flag, status);
      changed = true;
    }
    std::int32_t mode = 0;
    // An explicit mode that differs from the stored one wins: it is written and the method ends,
    // so a 12228 selection in the same bag is ignored. An explicit mode equal to the stored one
    // falls through to that selection.
    if (findInBag(bag, kAttrDeviceAttribute12234, mode, status)) {
      if (mode != getZYSU32Property(holder, _tags.addressMode, status))
        return setZYSI32Property(holder, _tags.addressMode, mode, status);
    }
    std::uint32_t selected = 0;
    // The selection counts only when it differs from the stored flag and 12233 has not just
    // changed that flag. With a stored flag of 0, a 12228 of 1 writes kAddressMode15955; with a
    // stored flag of 1, a 12228 of 0 writes kAddressMode15956; equal values write nothing. The
    // flag itself is not touched here.
    if (!changed && findInBag(bag, kAttrNetworkAttribute12228, selected, status) && selected != storedFlag)
      setZYSI32Property(holder, _tags.addressMode, selected ? kAddressMode15955 : kAddressMode15956, status);
  }

  void initializeBusProperties(const tZYSAccessorContext& context, const tSSGUID& object, const tPropertyBag&,
                               tStatus2& status) const override {
    tStart start;
    // Creation does not depend on the kind of store, so it is not asked, and start.live keeps its
    // default without being used.
    if (!_begin(context, object, false, start, status)) return;
    if (!_tags.holderIsHardwareObject && !start.ethernet && !start.wireless) return;
    std::vector<IzysObjectEZPtr> created;
    // One interface object is created per supported kind and marked with that kind, which is how
    // _interfaceOfKind finds it later. A class with only the first kind gets a single object.
    for (const auto& [supported, kind] : {std::pair{start.ethernet, kNetworkAddressKindFirst},
                                          std::pair{start.wireless, kNetworkAddressKindSecond}}) {
      if (!supported || status.isFatal()) continue;
      IzysObjectEZPtr networkInterface = createZYSObject(context.storage, kNetworkInterfaceClass, status);
      setZYSI32Property(networkInterface.get(), kInterfaceKind, kind, status);
      if (status.isNotFatal()) created.push_back(networkInterface);
    }
    // The relation is set only after every creation succeeded, so the holder is not left with part
    // of its interfaces. The generic strategy sets an empty relation when no kind is supported.
    if (status.isFatal()) return;
    std::int32_t code = 0;
    setAssociatedZYSObjects(start.holder.get(), _tags.relation, created, &code);
    if (code < 0) raise(status, code);
  }

 private:
  // What _begin finds out for one operation: the object that holds the settings, and the interface
  // kinds its class supports.
  struct tStart {
    bool live = true;
    IzysObjectEZPtr holder;
    bool ethernet = false, wireless = false;
  };

  // The common start of read, write and initialise. It returns false only with a failing status,
  // so callers can simply return. On true the holder is open and both kind flags are decided.
  bool _begin(const tZYSAccessorContext& context, const tSSGUID& object, bool askLive, tStart& start,
              tStatus2& status) const {
    if (status.isFatal()) return false;
    if (!context.storage) return raise(status, kErrorMissingObject), false;
    if (askLive) start.live = isLiveStore(context, status);
    IzysObjectEZPtr opened = openObject(context.storage, object, status);
    // The supported kinds are looked up by the class of the object itself, even when the settings
    // lie in its hardware object.
    const tSSGUID classID = getZYSObjectClassID(opened.get(), status);
    if (_tags.holderIsHardwareObject) {
      start.holder = hardwareObjectOf(opened.get(), status);
      const tSSGUID holderClass = getZYSObjectClassID(start.holder.get(), status);
      if (status.isFatal()) return false;
      // Asked with a status of its own, so a type query that fails is reported in the same way as
      // a hardware object that is not of the network class.
      tStatus2 asking;
      if (!nQWTVC100::isType(holderClass, kTCPIPBusClass, asking))
        return raise(status, kErrorStoreOperationUnsupported), false;
    } else {
      start.holder = opened;
    }
    if (status.isFatal()) return false;
    tURL host;
    sharedZYSObjectQueries::getHostURLForObject(context, host, status);
    if (status.isFatal()) return false;
    // A class supports only the interface kinds that it names.
    std::uint32_t ethernet = 0, wireless = 0;
    // Both numbers start at 0, so a class for which the lookup fills in nothing counts as
    // supporting neither kind.
    getClassI32Triplet(host, classID, ethernet, wireless);
    start.ethernet = ethernet != 0;
    start.wireless = wireless != 0;
    return true;
  }

  std::vector<IzysObjectEZPtr> _interfaces(IzysObject* holder, tStatus2& status) const {
    std::vector<IzysObjectEZPtr> interfaces;
    // The store call reports through a plain code, which starts from the status so that an earlier
    // error is passed on to it.
    std::int32_t code = status.code;
    getAssociatedZYSObjects(holder, _tags.relation, interfaces, &code);
    if (code < 0) raise(status, code);
    return interfaces;
  }
  static IzysObjectEZPtr _interfaceOfKind(const std::vector<IzysObjectEZPtr>& interfaces, std::int32_t kind,
                                          tStatus2& status) {
    if (status.isFatal()) return {};
    // The first interface of the kind is taken, so a second one of the same kind would be neither
    // read nor written. Finding none is an error, as the callers ask only for kinds that the class
    // supports.
    for (const IzysObjectEZPtr& each : interfaces)
      if (getZYSU32Property(each.get(), kInterfaceKind, status) == kind) return each;
    if (status.isNotFatal()) raise(status, kErrorStoreOperationUnsupported);
    return {};
  }
  static std::u16string _text(const IzysObjectEZPtr& object, tTag tag, tStatus2& status) {
    std::u16string text;
    getZYSStringProperty(object.get(), tag, text, status);
    return text;
  }
  // An absent attribute keeps the stored text, while one that is present but empty overwrites it.
  static void _writeIfPresent(const tPropertyBag& bag, tAttributeID id, IzysObject* object, tTag tag,
                              tStatus2& status) {
    tCaseInsensitiveWString text;
    if (findInBag(bag, id, text, status)) setZYSStringProperty(object, tag, text.str(), status);
  }

  tNetworkTags _tags;
};

/// The settings in the hardware object of a networked object of any class but devices and modular chassis.
class tZYSTCPIPBusStrategy final : public tZYSNetworkBusStrategy {
 public:
  constexpr tZYSTCPIPBusStrategy() : tZYSNetworkBusStrategy(kGenericNetwork) {}
};

/// The settings in a networked modular chassis object itself.
class tZYSTCPIPZMODBusStrategy final : public tZYSNetworkBusStrategy {
 public:
  constexpr tZYSTCPIPZMODBusStrategy() : tZYSNetworkBusStrategy(kChassisNetwork) {}
};

/// The network settings of devices, kept in the hardware configuration's network part.
class tZYSTCPIPLegacyBusStrategy final : public iZYSBusAccessorStrategy {
 public:
  void readBusProperties(const tZYSAccessorContext& context, const tSSGUID& object, tPropertyBag& bag,
                         tStatus2& status) const override {
    if (status.isFatal()) return;
    const bool live = isLiveStore(context, status);
    if (!context.configuration) return raise(status, kErrorMissingObject);
    // The settings are looked up by the object's id in the network part, so reading opens no store
    // object and needs only the configuration.
    nQWTVC100::tNetworkConfiguration& network = context.configuration->getNetworkConfiguration();
    tCaseInsensitiveWString host, ethernet, wireless;
    std::uint32_t serial = 0;
    network.getHostname(object, host, status);
    network.getEthernetIP(object, ethernet, status);
    network.getWirelessIP(object, wireless, status);
    network.getSleeveSerial(object, serial, status);
    setInBag(bag, kAttrNetworkName, host, status);
    setInBag(bag, kAttrNetworkAddress, ethernet, status);
    setInBag(bag, kAttrSecondNetworkAddress, wireless, status);
    setInBag(bag, kAttrNetworkNumber10890, serial, status);
    // What a device added from the network reported; a device that was not has neither.
    tCaseInsensitiveWString hardwareAddress, serviceInstance;
    network.getHardwareAddress(object, hardwareAddress, status);
    network.getServiceInstance(object, serviceInstance, status);
    if (!hardwareAddress.empty()) setInBag(bag, kAttrNetworkAttribute12200, hardwareAddress, status);
    if (!serviceInstance.empty()) setInBag(bag, kAttrNetworkIdentifier12201, serviceInstance, status);
    if (!live) return;
    nQWTVC100::tNetworkConfiguration::tIPPreference preference{};
    network.getIPPreference(object, preference, status);
    // Any preference other than wireless is reported as the first kind, the wired one.
    setInBag(bag, kAttrDeviceAttribute12238,
             preference == nQWTVC100::tNetworkConfiguration::kPreferWireless ? kNetworkAddressKindSecond
                                                                             : kNetworkAddressKindFirst,
             status);
  }
  void writeBusProperties(const tZYSAccessorContext& context, const tSSGUID& object, const tPropertyBag& bag,
                          tStatus2& status) const override {
    if (status.isFatal()) return;
    // Writing needs the storage as well, because the serial number goes to the hardware object and
    // not to the network part.
    if (!context.storage || !context.configuration) return raise(status, kErrorMissingObject);
    IzysObjectEZPtr opened = openObject(context.storage, object, status);
    IzysObjectEZPtr hardware = hardwareObjectOf(opened.get(), status);
    const bool live = isLiveStore(context, status);
    nQWTVC100::tNetworkConfiguration& network = context.configuration->getNetworkConfiguration();
    // The host name, both addresses, the sleeve serial and the serial number are all replaced, by
    // an empty text or 0 when the bag lacks them, so the bag must carry the full settings.
    network.setHostname(object, tCaseInsensitiveWString(textOrEmpty(bag, kAttrNetworkName, status)), status);
    network.setWirelessIP(
        object, tCaseInsensitiveWString(textOrEmpty(bag, kAttrSecondNetworkAddress, status)), status);
    network.setEthernetIP(object, tCaseInsensitiveWString(textOrEmpty(bag, kAttrNetworkAddress, status)),
                          status);
    if (live) {
      // A bag without a preference selects Ethernet, and so does any value other than
      // kNetworkAddressKindSecond.
      std::int32_t preference = kNetworkAddressKindFirst;
      findInBag(bag, kAttrDeviceAttribute12238, preference, status);
      network.setIPPreference(object,
                              preference == kNetworkAddressKindSecond
                                  ? nQWTVC100::tNetworkConfiguration::kPreferWireless
                                  : nQWTVC100::tNetworkConfiguration::kPreferEthernet,
                              status);
    }
    network.setSleeveSerial(object, u32OrZero(bag, kAttrNetworkNumber10890, status), status);
    // These two are set only when the bag has them, so a write without them keeps what the device
    // reported when it was added.
    tCaseInsensitiveWString reported;
    if (findInBag(bag, kAttrNetworkAttribute12200, reported, status))
      network.setHardwareAddress(object, reported, status);
    if (findInBag(bag, kAttrNetworkIdentifier12201, reported, status))
      network.setServiceInstance(object, reported, status);
    setZYSU32Property(hardware.get(), kSerialNumberTag, u32OrZero(bag, kAttrSerialNumber, status), status);
  }
  void initializeBusProperties(const tZYSAccessorContext&, const tSSGUID&, const tPropertyBag&,
                               tStatus2&) const override {}
};

// The strategies hold no changing state and live as long as the program, so the references handed
// out stay valid and can be shared between accessors.
constexpr tZYSNullBusStrategy kNullStrategy;
constexpr tZYSPCIBusStrategy kPCIStrategy;
constexpr tZYSPXIBusStrategy kPXIStrategy;
constexpr tZYSTCPIPBusStrategy kTCPIPStrategy;
constexpr tZYSTCPIPZMODBusStrategy kTCPIPZMODStrategy;
constexpr tZYSTCPIPLegacyBusStrategy kTCPIPLegacyStrategy;

}  // namespace

const iZYSBusAccessorStrategy& tZYSBusAccessor::getNullStrategy() { return kNullStrategy; }

// The result can be used whatever happens: a status that is already fatal, an unsupported bus and
// an unlisted bus all give the null strategy. The status alone tells an error from a bus without
// settings.
const iZYSBusAccessorStrategy& tZYSBusAccessor::getBusStrategy(std::int32_t busType,
                                                               tStorageClass storageClass, tStatus2& status) {
  if (status.isFatal()) return kNullStrategy;
  switch (busType) {
    case kBusTypePCI:
    case kBusTypePCIExpress:
      return kPCIStrategy;
    case kBusTypePXI:
    case kBusTypePXIExpress:
      return kPXIStrategy;
    case kBusTypeTCPIP:
      // Only the network bus looks at the storage class: devices use the configuration's network
      // part, modular chassis their own object, and the rest their hardware object.
      if (storageClass == tStorageClass::Device) return kTCPIPLegacyStrategy;
      if (storageClass == tStorageClass::ZMODChassis) return kTCPIPZMODStrategy;
      return kTCPIPStrategy;
    // These known bus types are refused with an error, whereas a number not listed here falls to
    // the default and is silently accepted as having no bus settings.
    case kBusTypeSignalConditioningChassis:
    case kBusTypeDiscovered12587:
    case kBusTypeUnknown:
    case kBusTypeModularChassis:
    case kBusTypeCarrier:
    case kBusTypeSwitch:
    case kBusTypeConnectorModule:
    case kBusTypeEmbeddedChassis:
    case kBusTypeDistributed:
      raise(status, kErrorStoreOperationUnsupported);
      return kNullStrategy;
    default:
      return kNullStrategy;
  }
}

}  // namespace nQWMS100
