#include <algorithm>

#include "qwkvra/capabilityAttributes.h"
#include "qwkvra/classReaderNumbers.h"
#include "qwkvra/status/accessories.h"
#include "qwkvra/status/classReaders.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/storage.h"
#include "qwkvra/storageAttributes.h"
#include "qwkvra/usages.h"
#include "qwmarlet/raise.h"
#include "qwms/access/tStorageSessionWriterWithLock.h"
#include "qwms/classReaders/accessoryClassReaders.h"
#include "qwms/classReaders/readerSupport.h"
#include "qwms/utilities/storageNames.h"

namespace nQWMS100 {

using namespace nReaderSupport;
using nQWKVRF100::raise;
using tString = tCaseInsensitiveWString;

namespace {

const std::vector<tAttributeID> kPermitted{kAttrDeviceName,
                                           kAttrProductName,
                                           kAttrProductNumber,
                                           kAttrSerialNumber,
                                           kAttrBusType,
                                           kAttrSimulated,
                                           kAttrClassGUID,
                                           kAttrNotPresent,
                                           kAttrDeviceAttribute12360,
                                           kAttrDeviceAttribute12361,
                                           kAttrBootLoaderAddress,
                                           kAttrBootLoaderIdentifier};

struct tProduct {
  tString type;
  std::uint32_t number = 0;
};

/// The product type and number, empty and 0 when they cannot be read.
tProduct readProduct(const tStorageSessionReaderWithLock& view, const tSSGUID& object) {
  tProduct product;
  tStatus2 typeStatus, numberStatus;
  view.getAttributeString(object, kAttrProductName, product.type, typeStatus);
  if (typeStatus.isFatal()) product.type.clear();
  product.number = view.getAttributeU32(object, kAttrProductNumber, numberStatus);
  if (numberStatus.isFatal()) product.number = 0;
  return product;
}

/// A product number resolves by number, else a product type by type below the boot-loader class.
void resolveProduct(const tProduct& product, std::uint32_t simulated,
                    const tStorageSessionReaderWithLock& destination, tSSGUID& classID, tStatus2& status) {
  if (status.isFatal()) return;
  if (product.number != 0)
    return tStorageSessionClassReaderBase::resolveClassForProductNumber(product.number, destination, classID,
                                                                        status);
  if (product.type.empty())
    return raise(status, kErrorRequiredAttributeMissing,
                 {{kUsageAttribute, nQWKVRF100::tPropertyID{kAttrProductName}}});
  tStorageSessionClassReaderBase::resolveClassForProductType(tStorageClass::BootLoader, product.type,
                                                             static_cast<std::int32_t>(simulated),
                                                             destination, classID, status);
}

/// A bag's value, false when absent; an entry without a value is -50004.
template <class T>
bool fromBag(const tPropertyBag& properties, tAttributeID id, T& value, tStatus2& status) {
  return status.isNotFatal() && properties.findTypedAttribute(id, value, status);
}

}  // namespace

void tStorageSessionClassReaderBootLoader::resolveClassID(const tStorageSessionReaderWithLock& view,
                                                          const tSSGUID& object,
                                                          const tStorageSessionReaderWithLock& second,
                                                          tSSGUID& classID, tStatus2& status) const {
  if (status.isFatal()) return;
  tStatus2 own;
  tSSGUID stored;
  view.getAttributeGUID(object, kAttrClassGUID, stored, own);
  if (own.isNotFatal()) {
    classID = stored;
    return;
  }
  const tProduct product = readProduct(view, object);
  const std::uint32_t simulated = isSimulatedOrIVISimulated(view, object, status);
  tSSGUID found{};
  resolveProduct(product, simulated, second, found, status);
  classID = found;
}

void tStorageSessionClassReaderBootLoader::getClassIDFromProperties(const tPropertyBag& properties,
                                                                    const tStorageSessionReaderWithLock& view,
                                                                    tSSGUID& classID,
                                                                    tStatus2& status) const {
  if (status.isFatal()) return;
  tSSGUID stored;
  if (fromBag(properties, kAttrClassGUID, stored, status)) {
    classID = stored;
    return;
  }
  tProduct product;
  std::uint32_t simulated = 0;
  fromBag(properties, kAttrProductName, product.type, status);
  fromBag(properties, kAttrProductNumber, product.number, status);
  fromBag(properties, kAttrSimulated, simulated, status);
  tSSGUID found{};
  resolveProduct(product, simulated, view, found, status);
  classID = found;
}

void tStorageSessionClassReaderBootLoader::checkProductIdentity(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object,
    const tStorageSessionReaderWithLock& destination, tSSGUID& classID, tStatus2& description,
    tStatus2& status) const {
  const tProduct product = readProduct(view, object);
  const std::uint32_t simulated = isSimulatedOrIVISimulated(view, object, status);
  if (status.isNotFatal())
    checkDestinationSupportsClass(tStorageClass::BootLoader, product.type, product.number,
                                  static_cast<std::int32_t>(simulated), destination, classID, description,
                                  status);
  tStatus2 own;
  tSSGUID stored;
  view.getAttributeGUID(object, kAttrClassGUID, stored, own);
  if (own.isNotFatal() && stored != classID) putFinding(description, kErrorProductTypeUnknown);
}

std::uint32_t tStorageSessionClassReaderBootLoader::getIdentificationNumber(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object, tStatus2& status) {
  if (status.isFatal()) return 0;
  const std::uint32_t number = view.getAttributeU32(object, kAttrBootLoaderAddress, status);
  return status.isFatal() ? 0 : number;
}

void tStorageSessionClassReaderBootLoader::getClassIDForObject(const tStorageSessionReaderWithLock& view,
                                                               const tSSGUID& object, tSSGUID& classID,
                                                               tStatus2& status) const {
  resolveClassID(view, object, view, classID, status);
}

void tStorageSessionClassReaderBootLoader::getClassIDsForProperties(const tStorageSessionReaderWithLock& view,
                                                                    const tPropertyBag& properties,
                                                                    tGUIDList& classIDs,
                                                                    tStatus2& status) const {
  if (status.isFatal()) return;
  classIDs.clear();
  tProduct product;
  fromBag(properties, kAttrProductName, product.type, status);
  fromBag(properties, kAttrProductNumber, product.number, status);
  if (status.isNotFatal())
    getClassIDsForProduct(tStorageClass::Device, product.type, product.number, view, classIDs, status);
}

void tStorageSessionClassReaderBootLoader::getName(const tStorageSessionReaderWithLock& view,
                                                   const tSSGUID& object, tString& name,
                                                   tStatus2& status) const {
  if (status.isNotFatal()) view.getAttributeString(object, kAttrDeviceName, name, status);
}

std::uint32_t tStorageSessionClassReaderBootLoader::isSimulated(const tStorageSessionReaderWithLock& view,
                                                                const tSSGUID& object,
                                                                tStatus2& status) const {
  if (status.isFatal()) return 0;
  tStatus2 own;
  const std::uint32_t simulated = view.getAttributeU32(object, kAttrSimulated, own);
  return own.isNotFatal() ? simulated : 0;
}

std::uint32_t tStorageSessionClassReaderBootLoader::isInIllegalState(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object, tStatus2& description,
    tStatus2& status) const {
  if (status.isFatal()) return 0;
  auto& home = const_cast<tStorageSessionReaderWithLock&>(view);
  if (isInIllegalStateForDestination(view, object, home, description, status)) return 1;
  tSSGUID classID{};
  if (status.isNotFatal()) checkProductIdentity(view, object, view, classID, description, status);
  if (description.isFatal()) return 1;
  if (status.isFatal()) return 0;
  // During a save the view is the saving writer: the boot loader keeps the class it resolved to.
  if (auto* writer = dynamic_cast<tStorageSessionWriterWithLock*>(&home))
    writer->setAttributeGUID(object, kAttrClassGUID, classID, status);
  return 0;
}

std::uint32_t tStorageSessionClassReaderBootLoader::isInIllegalStateForDestination(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object,
    tStorageSessionReaderWithLock& destination, tStatus2& description, tStatus2& status) const {
  if (status.isFatal()) return 0;
  tSSGUID classID{};
  checkProductIdentity(view, object, destination, classID, description, status);
  if (description.isFatal()) return 1;
  tURL host;
  getHostURL(destination, host, status);
  if (holdsAttributeNotPermitted(view, object, kPermitted, description, status)) return 1;
  if (status.isFatal()) return 0;
  tStatus2 presence;
  if (view.getAttributeU32(object, kAttrNotPresent, presence) != 0 && presence.isNotFatal()) {
    raise(status, kErrorInvalidArgument);
    return 1;
  }
  tString name;
  view.getAttributeString(object, kAttrDeviceName, name, description);
  if (isMissing(description)) putRequiredMissing(description, kAttrDeviceName);
  tSSGUID other;
  if (status.isNotFatal() && view.findOtherObjectWithSameName(object, other, status))
    putFinding(description, kErrorNameInUse, {{kUsageDevice, name}});
  if (status.isFatal() || !isClassSupportedOnPlatform(destination, classID, status))
    putFinding(description, kErrorClassNotSupportedOnPlatform, {{kUsageDevice, name}});
  if (description.isFatal()) return 1;

  tSSGUID ownClass{};
  getClassIDForObject(view, object, ownClass, status);
  // A class that does not say how its boot loaders are identified supports neither way.
  std::int32_t kind = kIdentifierSchemeNone;
  tStatus2 kindStatus = status;
  readCapability(destination, ownClass, kAttrCapability12411, kind, kindStatus);
  if (kindStatus.isFatal()) kind = kIdentifierSchemeNone;
  tString text;
  tStatus2 textStatus, numberStatus;
  view.getAttributeString(object, kAttrBootLoaderIdentifier, text, textStatus);
  const std::uint32_t number = view.getAttributeU32(object, kAttrBootLoaderAddress, numberStatus);
  const bool byText = textStatus.isNotFatal() && !text.empty();
  const bool byNumber = numberStatus.isNotFatal();
  if (status.isFatal()) return 0;
  if (byText == byNumber) {
    raise(status, kErrorInvalidArgument);
    return 1;
  }
  tGUIDList others;
  destination.appendObjectsForStorageClass(tStorageClass::BootLoader, others, status);
  if (status.isFatal()) return 0;
  if (byText && kind != kIdentifierSchemeUnique16041) {
    raise(status, kErrorInvalidArgument);
    return 0;
  }
  if (byNumber && kind != kCapabilityValue16040) {
    raise(status, kErrorInvalidArgument);
    return 0;
  }
  for (const tSSGUID& each : others) {
    if (each == object) continue;
    // A boot loader identified the other way has no identifier of this kind: it cannot collide.
    tStatus2 theirs;
    if (byText) {
      tString their;
      destination.getAttributeString(each, kAttrBootLoaderIdentifier, their, theirs);
      if (theirs.isNotFatal() && !their.empty() && their == text) {
        raise(status, kErrorDeviceIdentifierInUse);
        return 1;
      }
    } else {
      const std::uint32_t their = getIdentificationNumber(destination, each, theirs);
      if (theirs.isNotFatal() && their == number) {
        raise(status, kErrorBootLoaderNumberInUse);
        return 1;
      }
    }
  }
  return 0;
}

std::uint32_t tStorageSessionClassReaderBootLoader::isSimulatableInDestination(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object,
    tStorageSessionReaderWithLock& destination, tStatus2& status) const {
  if (status.isFatal()) return 0;
  tSSGUID classID{};
  resolveClassID(view, object, destination, classID, status);
  if (status.isFatal()) return 0;
  return isClassSimulatableOnPlatform(destination, classID, status);
}

std::uint32_t tStorageSessionClassReaderBootLoader::isOSDiscoveredDevice(
    const tStorageSessionReaderWithLock& view, const tPropertyBag& properties, tStatus2& status) const {
  if (status.isFatal()) return 0;
  tStatus2 own;
  tSSGUID classID{};
  getClassIDFromProperties(properties, view, classID, own);
  if (own.isFatal()) return 0;
  std::uint32_t simulated = 0;
  fromBag(properties, kAttrSimulated, simulated, status);
  if (status.isFatal()) return 0;
  return isOSDiscoveredForClass(view, classID, simulated, status);
}

std::uint32_t tStorageSessionClassReaderBootLoader::isOSDiscoveredDevice(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object, tStatus2& status) const {
  if (status.isFatal()) return 0;
  tStatus2 own;
  tSSGUID classID{};
  resolveClassID(view, object, view, classID, own);
  if (own.isFatal()) return 0;
  const std::uint32_t simulated = isSimulatedOrIVISimulated(view, object, status);
  if (status.isFatal()) return 0;
  return isOSDiscoveredForClass(view, classID, simulated, status);
}

std::uint32_t tStorageSessionClassReaderBootLoader::isOnDiscoverableBus(
    const tStorageSessionReaderWithLock& view, const tPropertyBag& properties, tStatus2& status) const {
  if (status.isFatal()) return 0;
  tSSGUID classID{};
  getClassIDFromProperties(properties, view, classID, status);
  if (status.isFatal()) return 0;
  return isClassOnDiscoverableBus(view, classID, status);
}

std::uint32_t tStorageSessionClassReaderBootLoader::isOnDiscoverableBus(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object, tStatus2& status) const {
  if (status.isFatal()) return 0;
  tSSGUID classID{};
  resolveClassID(view, object, view, classID, status);
  if (status.isFatal()) return 0;
  return isClassOnDiscoverableBus(view, classID, status);
}

std::uint32_t tStorageSessionClassReaderBootLoader::isCompatibleWithProperties(
    const tStorageSessionReaderWithLock& view, const tPropertyBag& properties, const tSSGUID& object,
    tStatus2& status) const {
  if (status.isFatal()) return 0;
  tSSGUID classID{};
  resolveClassID(view, object, view, classID, status);
  if (status.isFatal()) return 0;
  tGUIDList classes;
  getClassIDsForProperties(view, properties, classes, status);
  return std::find(classes.begin(), classes.end(), classID) != classes.end() ? 1 : 0;
}

}  // namespace nQWMS100
