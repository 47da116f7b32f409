// Creation of devices and boot loaders, and the default and display names of stored objects.

#include <algorithm>
#include <cstdio>

#include "qwavl/tValue.h"
#include "qwkvra/busTypes.h"
#include "qwkvra/capabilityAttributes.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/storageClasses.h"
#include "qwkvra/status/store.h"
#include "qwkvra/storageAttributes.h"
#include "qwmarlet/raise.h"
#include "qwms/capabilities/tCapabilitiesAccessor.h"
#include "qwms/classes/classFactsFromCapabilities.h"
#include "qwms/classes/creationSupport.h"
#include "qwms/classes/nStorageClassStaticQueries.h"
#include "qwms/classes/storedObjectKinds.h"

namespace nQWMS100 {

tURL nCreationSupport::sessionURL(const tStorageSessionReaderWithLock& view, tStatus2& status) {
  tURL url;
  view.getHostURL(url, status);
  return url;
}

nCreationSupport::tProductFacts nCreationSupport::readProductFacts(const tURL& url, const tSSGUID& classID,
                                                                   bool withBus, tStatus2& status) {
  tProductFacts facts;
  facts.busType = kBusTypeUnknown;
  tCapabilitiesAccessor::getClassU32Attribute(url, classID, kAttrProductNumber, facts.productNumber, status);
  tCapabilitiesAccessor::getClassStringAttribute(url, classID, kAttrProductType, facts.productType, status);
  if (withBus) tCapabilitiesAccessor::getClassI32Attribute(url, classID, kAttrBusType, facts.busType, status);
  return facts;
}

tSSGUID nCreationSupport::addProduct(tStorageSessionWriterWithLock& writer, tStorageClass storageClass,
                                     const tPropertyBag& bag, tStatus2& status) {
  if (status.isFatal()) return {};
  const tSSGUID added = writer.addObject(storageClass, bag, status);
  return status.isFatal() ? tSSGUID{} : added;
}

namespace {

using namespace nCreationSupport;
using nQWKVRF100::raise;
using enum tStorageClass;

constexpr std::uint32_t kSimulatedPXIChassis = 2;
constexpr std::uint32_t kFirstPXISlot = 2;
constexpr std::u16string_view kUnplacedNetworkAddress = u"0.0.0.0";
constexpr std::u16string_view kParentlessModuleName = u"Dev1";
constexpr std::u16string_view kIVISimulationBase = u"__ivi_sim";
constexpr std::u16string_view kTakenSuffix = u"_2";
constexpr std::u16string_view kRenamePrefix = u"_";
constexpr std::u16string_view kCompanyPrefix = u"QW ";
constexpr std::u16string_view kCompanyName = u"Quorwell";

bool isPXIBus(std::int32_t bus) { return bus == kBusTypePXI || bus == kBusTypePXIExpress; }

std::u16string decimal(std::int64_t number) {
  const std::string text = std::to_string(number);
  return std::u16string(text.begin(), text.end());
}

/// The object's chassis kind, cleared when its class has none.
std::int32_t chassisKindOf(const tURL& url, const tSSGUID& classID, tStatus2& status) {
  std::int32_t kind = kBusTypeUnknown;
  tCapabilitiesAccessor::getClassI32Attribute(url, classID, kAttrChassisKind, kind, status);
  if (status.code == kErrorNoSuchCapability) {
    nQWKVRF100::clearStatus(status);
    kind = kBusTypeUnknown;
  }
  return kind;
}

void stripTrailingDigits(std::u16string& text) {
  while (!text.empty() && text.back() >= u'0' && text.back() <= u'9') text.pop_back();
}

}  // namespace

void formatGUID(const tSSGUID& guid, char* buffer, std::int32_t* status) {
  if (!buffer) {
    if (status) nQWOSK100::mergeCode(*status, kErrorMissingObject);
    return;
  }
  std::snprintf(buffer, 37, "%08x-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x", guid.data1, guid.data2,
                guid.data3, guid.data4[0], guid.data4[1], guid.data4[2], guid.data4[3], guid.data4[4],
                guid.data4[5], guid.data4[6], guid.data4[7]);
}

tSSGUID nStorageSessionDevice::createDevice(tStorageSessionWriterWithLock& writer, const tSSGUID& classID,
                                            std::uint32_t simulated, tStatus2& status) {
  if (status.isFatal()) return {};
  tCaseInsensitiveWString name;
  nStorageSessionMultiClass::generateDefaultNameForSpecificClass(writer, classID, name, status);
  const tURL url = sessionURL(writer, status);
  const tProductFacts facts = readProductFacts(url, classID, true, status);
  if (status.isFatal()) return {};
  tPropertyBag bag;
  put(bag, kAttrDeviceName, name, status);
  put(bag, kAttrProductName, facts.productType, status);
  put(bag, kAttrProductNumber, facts.productNumber, status);
  if (facts.busType == kBusTypeTCPIP)
    for (tAttributeID address : {kAttrNetworkName, kAttrNetworkAddress, kAttrSecondNetworkAddress})
      put(bag, address, tCaseInsensitiveWString(kUnplacedNetworkAddress), status);
  if (simulated != 0) {
    put(bag, kAttrSimulated, simulated, status);
    if (isPXIBus(facts.busType)) {
      const std::uint32_t slot =
          nStorageSessionMultiClass::getNextFreePXISlot(writer, kSimulatedPXIChassis, status);
      put(bag, kAttrPXIChassisNumber, kSimulatedPXIChassis, status);
      put(bag, kAttrPXISlotNumber, slot, status);
    }
  }
  return addProduct(writer, Device, bag, status);
}

tSSGUID nStorageSessionBootLoader::createBootLoader(tStorageSessionWriterWithLock& writer,
                                                    const tSSGUID& classID, std::int32_t simulated,
                                                    tStatus2& status) {
  if (status.isFatal()) return {};
  const tURL url = sessionURL(writer, status);
  const tProductFacts facts = readProductFacts(url, classID, false, status);
  if (status.isFatal()) return {};
  tPropertyBag bag;
  put(bag, kAttrDeviceName, tCaseInsensitiveWString(), status);
  put(bag, kAttrProductNumber, facts.productNumber, status);
  put(bag, kAttrProductName, facts.productType, status);
  if (simulated != 0) put(bag, kAttrSimulated, static_cast<std::uint32_t>(simulated), status);
  const tSSGUID added = addProduct(writer, BootLoader, bag, status);
  if (added.isNull()) return {};
  tCaseInsensitiveWString name;
  nStorageSessionMultiClass::generateDefaultNameForObject(writer, added, name, status);
  writer.setAttributeString(added, kAttrDeviceName, name, status);
  return status.isFatal() ? tSSGUID{} : added;
}

std::uint32_t nStorageSessionMultiClass::getNextFreePXISlot(tStorageSessionWriterWithLock& writer,
                                                            std::uint32_t chassis, tStatus2& status) {
  if (status.isFatal()) return kFirstPXISlot;
  const tURL url = sessionURL(writer, status);
  std::vector<std::uint32_t> slots;
  for (tStorageClass storageClass : {Device, TrellixCarrier}) {
    std::vector<tSSGUID> objects;
    writer.appendObjectsForStorageClass(storageClass, objects, status);
    for (const tSSGUID& object : objects) {
      tStatus2 own = status;
      tSSGUID classID;
      writer.getClassIDForObject(object, classID, own);
      std::int32_t bus = kBusTypeUnknown;
      tCapabilitiesAccessor::getClassI32Attribute(url, classID, kAttrBusType, bus, own);
      const std::uint32_t storedChassis = writer.getAttributeU32(object, kAttrPXIChassisNumber, own);
      const std::uint32_t slot = writer.getAttributeU32(object, kAttrPXISlotNumber, own);
      // Slots below the first are not PXI slots and must not pull the answer under it.
      if (own.isNotFatal() && isPXIBus(bus) && storedChassis == chassis && slot >= kFirstPXISlot)
        slots.push_back(slot);
    }
  }
  std::sort(slots.begin(), slots.end());
  std::uint32_t candidate = kFirstPXISlot;
  for (std::uint32_t slot : slots) {
    if (candidate < slot) break;
    candidate = slot + 1;
  }
  return candidate;
}

void nStorageSessionMultiClass::makeUniqueDeviceName(const tStorageSessionReaderWithLock& reader,
                                                     const tCaseInsensitiveWString& proposal,
                                                     tCaseInsensitiveWString& name, tStatus2& status) {
  if (status.isFatal()) return;
  tCaseInsensitiveWString unique;
  reader.getUniqueName(Device, proposal, unique, status);
  if (status.isFatal()) return;
  if (unique != proposal) {
    tCaseInsensitiveWString suffixed = proposal;
    suffixed += kTakenSuffix;
    reader.getUniqueName(Device, suffixed, unique, status);
  }
  if (status.isNotFatal()) name = unique;
}

void nStorageSessionMultiClass::generateDefaultNameForSpecificClass(
    const tStorageSessionReaderWithLock& reader, const tSSGUID& classID, tCaseInsensitiveWString& name,
    tStatus2& status) {
  if (status.isFatal()) return;
  tCaseInsensitiveWString proposal;
  nStorageClassStaticQueries::getDefaultNameForClass(classID, proposal, status);
  tStorageClass storageClass = None;
  nStorageClassStaticQueries::getStorageClassFromClass(classID, storageClass, status);
  reader.getUniqueName(storageClass, proposal, name, status);
}

void nStorageSessionMultiClass::generateDefaultNameForStorageClass(
    const tStorageSessionReaderWithLock& reader, tStorageClass storageClass, tCaseInsensitiveWString& name,
    tStatus2& status) {
  if (status.isFatal()) return;
  tCaseInsensitiveWString proposal;
  nStorageClassStaticQueries::getDefaultNameForStorageClass(storageClass, proposal, status);
  reader.getUniqueName(storageClass, proposal, name, status);
}

void nStorageSessionMultiClass::generateDefaultNameForIVISimulation(
    const tStorageSessionReaderWithLock& reader, tStorageClass storageClass, tCaseInsensitiveWString& name,
    tStatus2& status) {
  if (status.isFatal()) return;
  reader.getUniqueName(storageClass, tCaseInsensitiveWString(kIVISimulationBase), name, status);
}

void nStorageSessionMultiClass::generateDefaultNameForChildModule(
    const tStorageSessionReaderWithLock& reader, const tSSGUID& parent, tStorageClass childClass,
    std::uint32_t slot, tCaseInsensitiveWString& name, tStatus2& status) {
  if (status.isFatal()) return;
  tCaseInsensitiveWString part;
  if (!nStorageClassStaticQueries::getDefaultNamePrefixForChildModule(childClass, part, status)) return;
  const tURL url = sessionURL(reader, status);
  tSSGUID parentClass;
  reader.getClassIDForObject(parent, parentClass, status);
  const std::int32_t kind = chassisKindOf(url, parentClass, status);
  tCaseInsensitiveWString proposal;
  if (kind != kBusTypeEmbeddedChassis) reader.getName(parent, proposal, status);
  proposal += part;
  proposal += decimal(static_cast<std::int32_t>(slot));
  makeUniqueDeviceName(reader, proposal, name, status);
}

void nStorageSessionMultiClass::generateDefaultNameForPXIDevice(const tStorageSessionReaderWithLock& reader,
                                                                std::int32_t chassis, std::int32_t slot,
                                                                tCaseInsensitiveWString& name,
                                                                tStatus2& status) {
  if (status.isFatal()) return;
  if (chassis < 1 || slot < 1) return raise(status, kErrorPXIPositionInvalid);
  tCaseInsensitiveWString proposal(u"PXI");
  proposal += decimal(chassis);
  proposal += u"Slot";
  proposal += decimal(slot);
  makeUniqueDeviceName(reader, proposal, name, status);
}

void nStorageSessionMultiClass::generateDefaultNameForObject(const tStorageSessionReaderWithLock& reader,
                                                             const tSSGUID& object,
                                                             tCaseInsensitiveWString& name,
                                                             tStatus2& status) {
  name.clear();
  if (status.isFatal()) return;
  const tStorageClass storageClass = reader.getStorageClassForObject(object, status);
  tSSGUID classID;
  reader.getClassIDForObject(object, classID, status);
  const tURL url = sessionURL(reader, status);
  if (status.isFatal()) return;
  if (nStorageSessionModularInstr::isIVISimulated(reader, object, status))
    return generateDefaultNameForIVISimulation(reader, storageClass, name, status);

  // The network name of a real networked object, unless another object already has it.
  auto networkName = [&] {
    if (reader.isSimulated(object, status)) return;
    reader.getAttributeString(object, kAttrNetworkName, name, status);
    tSSGUID holder;
    if (status.isNotFatal() && reader.isNameInUse(storageClass, name, holder, status)) name.clear();
  };
  switch (storageClass) {
    case LMBRModule:
    case KDMModule:
    case ZMODModule:
    case TrellixCard: {
      tAttributeID slotAttribute =
          nStorageClassStaticQueries::getStorageClassSlotAttributeID(storageClass, status);
      const std::uint32_t slot = reader.getAttributeU32(object, slotAttribute, status);
      tSSGUID parent;
      reader.getParent(object, parent, status);
      if (status.isFatal()) return;
      if (!parent.isNull())
        return generateDefaultNameForChildModule(reader, parent, storageClass, slot, name, status);
      return reader.getUniqueName(Device, tCaseInsensitiveWString(kParentlessModuleName), name, status);
    }
    case TrellixDevice: {
      const std::uint32_t slot = nStorageSessionTrellix::getTrellixDeviceSlot(reader, object, status);
      tSSGUID parent;
      reader.getParent(object, parent, status);
      return generateDefaultNameForChildModule(reader, parent, TrellixDevice, slot, name, status);
    }
    case BootLoader: {
      char text[37];
      formatGUID(object, text, nullptr);
      name = tCaseInsensitiveWString(std::u16string(text, text + 36));
      return;
    }
    case ZMODChassis:
    case TerravoxDevice: {
      std::int32_t bus = kBusTypeUnknown;
      tCapabilitiesAccessor::getClassI32Attribute(url, classID, kAttrBusType, bus, status);
      if (bus == kBusTypeTCPIP) networkName();
      break;
    }
    case Device: {
      std::int32_t bus = kBusTypeUnknown;
      tCapabilitiesAccessor::getClassI32Attribute(url, classID, kAttrBusType, bus, status);
      if (isPXIBus(bus)) {
        tStatus2 own = status;
        const std::uint32_t chassis = reader.getAttributeU32(object, kAttrPXIChassisNumber, own);
        const std::uint32_t slot = reader.getAttributeU32(object, kAttrPXISlotNumber, own);
        if (own.isNotFatal())
          generateDefaultNameForPXIDevice(reader, static_cast<std::int32_t>(chassis),
                                          static_cast<std::int32_t>(slot), name, status);
      } else if (bus == kBusTypeTCPIP) {
        networkName();
      }
      break;
    }
    case Channel:
    case Task:
    case Scale:
    case QLNKCable:
    case LMBRChassis:
    case Accessory:
    case KDMCarrier:
    case TEDSInterface:
    case PhysicalChannel:
    case TrellixCarrier:
      break;
    default:
      return raise(status, kErrorUnsupported);
  }
  if (status.isNotFatal() && name.empty()) generateDefaultNameForSpecificClass(reader, classID, name, status);
}

std::uint32_t nStorageSessionMultiClass::doesNameLookDefaultForSpecificClass(
    const tStorageSessionReaderWithLock&, const tSSGUID& classID, const tCaseInsensitiveWString& name,
    tStatus2& status) {
  if (status.isFatal()) return 0;
  tCaseInsensitiveWString defaultName;
  nStorageClassStaticQueries::getDefaultNameForClass(classID, defaultName, status);
  std::u16string stem = defaultName.str(), given = name.str();
  stripTrailingDigits(stem);
  stripTrailingDigits(given);
  return status.isNotFatal() && tCaseInsensitiveWString(stem) == tCaseInsensitiveWString(given) ? 1 : 0;
}

tCaseInsensitiveWString nStorageSessionMultiClass::addCompanyPrefix(tCaseInsensitiveWString product,
                                                                    bool add) {
  if (!add || (product.size() >= 2 && product[0] == u'Q' && product[1] == u'W')) return product;
  product.insert(0, kCompanyPrefix);
  return product;
}

void nStorageSessionMultiClass::generateDisplayName(const tStorageSessionReaderWithLock& reader,
                                                    const tSSGUID& object, tCaseInsensitiveWString& name,
                                                    tStatus2& status) {
  if (status.isFatal()) return;
  const tURL url = sessionURL(reader, status);
  tSSGUID classID;
  reader.getClassIDForObject(object, classID, status);
  tCaseInsensitiveWString product, vendor, objectName;
  tCapabilitiesAccessor::getClassStringAttribute(url, classID, kAttrProductType, product, status);
  tCapabilitiesAccessor::getClassStringAttribute(url, classID, kAttrVendorName, vendor, status);
  product = addCompanyPrefix(product, vendor == tCaseInsensitiveWString(kCompanyName));
  reader.getName(object, objectName, status);
  tCaseInsensitiveWString text = product;
  text += u": \"";
  text += objectName;
  text += u"\"";
  const tStorageClass storageClass = reader.getStorageClassForObject(object, status);
  if (status.isFatal()) return;
  if (storageClass == LMBRModule || storageClass == KDMModule || storageClass == ZMODModule ||
      storageClass == TrellixCard || storageClass == TerravoxBank) {
    const std::uint32_t slot = reader.getAttributeU32(
        object, nStorageClassStaticQueries::getStorageClassSlotAttributeID(storageClass, status), status);
    text.insert(0, decimal(slot) + u":  ");
  }
  if (status.isNotFatal()) name = text;
}

void nStorageSessionMultiClass::reassignDefaultDeviceNames(tStorageSessionWriterWithLock& writer,
                                                           tStatus2& status) {
  constexpr tStorageClass order[] = {ZMODChassis,    TerravoxDevice, LMBRChassis,   KDMCarrier,
                                     TrellixCarrier, Device,         LMBRModule,    KDMModule,
                                     ZMODModule,     TrellixDevice,  TEDSInterface, QLNKCable};
  for (int pass = 0; pass < 2 && status.isNotFatal(); ++pass) {
    for (tStorageClass storageClass : order) {
      std::vector<tSSGUID> objects;
      writer.appendObjectsForStorageClass(storageClass, objects, status);
      for (const tSSGUID& object : objects) {
        if (status.isFatal()) return;
        if (nStorageSessionModularInstr::isIVISimulated(writer, object, status)) continue;
        tCaseInsensitiveWString name;
        if (pass == 0) {
          writer.getName(object, name, status);
          name.insert(0, kRenamePrefix);
        } else {
          generateDefaultNameForObject(writer, object, name, status);
        }
        writer.setName(object, name, 1, status);
      }
    }
  }
}

}  // namespace nQWMS100
