// Creation of switch carriers, switch devices and switch cards, the names of cards, and trigger-bus
// cables with the list of the devices that they join; the older exported names forward.

#include <algorithm>
#include <string>

#include "qwavl/tValue.h"
#include "qwkvra/busTypes.h"
#include "qwkvra/capabilityAttributes.h"
#include "qwkvra/status/general.h"
#include "qwkvra/storageAttributes.h"
#include "qwkvra/switchNumbers.h"
#include "qwms/capabilities/tCapabilitiesAccessor.h"
#include "qwms/classes/modularProducts.h"
#include "qwms/classes/nStorageClassStaticQueries.h"
#include "qwms/classes/storedObjectKinds.h"

namespace nQWMS100 {

namespace {

using tString = tCaseInsensitiveWString;
using tStrings = std::vector<tCaseInsensitiveWString>;

constexpr std::uint32_t kSimulatedPXIChassis = 2;
constexpr std::uint32_t kQLNKJoinable = 1;
constexpr std::u16string_view kCardNameSeparator = u"/";

template <class T>
void put(tPropertyBag& bag, tAttributeID attribute, const T& value, tStatus2& status) {
  if (status.isNotFatal()) bag.insertValue(attribute, nQWAVL100::tValue<T>(value), status);
}

tURL hostURL(const tStorageSessionReaderWithLock& view, tStatus2& status) {
  tURL url;
  view.getHostURL(url, status);
  return url;
}

tString productTypeOf(const tURL& url, const tSSGUID& classID, tStatus2& status) {
  tString type;
  tCapabilitiesAccessor::getClassStringAttribute(url, classID, kAttrProductType, type, status);
  return type;
}

tSSGUID addNew(tStorageSessionWriterWithLock& writer, tStorageClass storageClass, const tPropertyBag& bag,
               tStatus2& status) {
  if (status.isFatal()) return {};
  const tSSGUID added = writer.addObject(storageClass, bag, status);
  return status.isFatal() ? tSSGUID{} : added;
}

/// A switch device or card takes the carrier's simulated flag.
std::uint32_t carrierSimulated(const tStorageSessionReaderWithLock& view, const tSSGUID& carrier,
                               tStatus2& status) {
  return status.isFatal() ? 0 : view.isSimulated(carrier, status);
}

/// The device's name and the cable's device list.
void readNameAndList(const tStorageSessionReaderWithLock& view, const tSSGUID& cable, const tSSGUID& device,
                     tString& name, tStrings& list, tStatus2& status) {
  view.getName(device, name, status);
  view.getAttributeStringVtr(cable, kAttrQLNKCableDevices, list, status);
}

}  // namespace

// ---- switches

tSSGUID nStorageSessionTrellix::createTrellixCarrier(tStorageSessionWriterWithLock& writer,
                                                     const tSSGUID& classID, std::uint32_t simulated,
                                                     tStatus2& status) {
  if (status.isFatal()) return {};
  tString name;
  nStorageSessionMultiClass::generateDefaultNameForSpecificClass(writer, classID, name, status);
  const tURL url = hostURL(writer, status);
  const tString productType = productTypeOf(url, classID, status);
  std::int32_t busType = kBusTypeUnknown;
  tCapabilitiesAccessor::getClassI32Attribute(url, classID, kAttrBusType, busType, status);
  if (status.isFatal()) return {};
  tPropertyBag bag;
  put(bag, kAttrDeviceName, name, status);
  put(bag, kAttrProductName, productType, status);
  put(bag, kAttrTrellixCarrierCards, tStrings(), status);
  if (simulated != 0) {
    put(bag, kAttrSimulated, simulated, status);
    if (busType == kBusTypePXI || busType == kBusTypePXIExpress) {
      const std::uint32_t slot =
          nStorageSessionMultiClass::getNextFreePXISlot(writer, kSimulatedPXIChassis, status);
      put(bag, kAttrPXIChassisNumber, kSimulatedPXIChassis, status);
      put(bag, kAttrPXISlotNumber, slot, status);
    }
  }
  return addNew(writer, tStorageClass::TrellixCarrier, bag, status);
}

tSSGUID nStorageSessionTrellix::createTrellixDevice(tStorageSessionWriterWithLock& writer,
                                                    const tSSGUID& classID, const tSSGUID& carrier,
                                                    const tCaseInsensitiveWString& topology,
                                                    tStatus2& status) {
  if (status.isFatal()) return {};
  tString name;
  nStorageSessionMultiClass::generateDefaultNameForSpecificClass(writer, classID, name, status);
  const tString productType = productTypeOf(hostURL(writer, status), classID, status);
  const std::uint32_t simulated = carrierSimulated(writer, carrier, status);
  if (status.isFatal()) return {};
  tPropertyBag bag;
  put(bag, kAttrTrellixName, name, status);
  put(bag, kAttrTrellixAttribute12124, productType, status);
  put(bag, kAttrSwitchTopology, topology, status);
  if (simulated != 0) put(bag, kAttrTrellixSimulated, simulated, status);
  return addNew(writer, tStorageClass::TrellixDevice, bag, status);
}

tSSGUID nStorageSessionTrellix::createTrellixCard(tStorageSessionWriterWithLock& writer,
                                                  const tSSGUID& classID, const tSSGUID& carrier,
                                                  std::uint32_t slot, const tSSGUID& device,
                                                  const tCaseInsensitiveWString& topology, tStatus2& status) {
  if (status.isFatal()) return {};
  const tString productType = productTypeOf(hostURL(writer, status), classID, status);
  tString deviceName, carrierName;
  writer.getName(device, deviceName, status);
  writer.getName(carrier, carrierName, status);
  const tString name = generateTrellixCardName(carrierName, slot, status);
  const std::uint32_t simulated = carrierSimulated(writer, carrier, status);
  if (status.isFatal()) return {};
  tPropertyBag bag;
  put(bag, kAttrTrellixName, name, status);
  put(bag, kAttrTrellixAttribute12124, productType, status);
  put(bag, kAttrTrellixCardDevice, deviceName, status);
  put(bag, kAttrTrellixCardCarrier, carrierName, status);
  put(bag, kAttrTrellixCardSlot, slot, status);
  put(bag, kAttrSwitchTopology, topology, status);
  if (simulated != 0) put(bag, kAttrTrellixSimulated, simulated, status);
  return addNew(writer, tStorageClass::TrellixCard, bag, status);
}

tCaseInsensitiveWString nStorageSessionTrellix::generateTrellixCardName(
    const tCaseInsensitiveWString& carrier, std::uint32_t slot, tStatus2& status) {
  if (status.isFatal()) return {};
  const std::string digits = std::to_string(slot);
  std::u16string name(carrier.str());
  name += kCardNameSeparator;
  name.append(digits.begin(), digits.end());
  return tString(name);
}

tCaseInsensitiveWString nStorageSessionTrellixCard::generateTrellixCardName(
    const tCaseInsensitiveWString& carrier, std::uint32_t slot, tStatus2& status) {
  return nStorageSessionTrellix::generateTrellixCardName(carrier, slot, status);
}

std::uint32_t nStorageSessionKSeriesModule::isModuleInFamily(const tURL& url, const tSSGUID& classID,
                                                             const tCaseInsensitiveWString& family,
                                                             tStatus2& status) {
  return nStorageSessionZMOD::isModuleInFamily(url, classID, family, status);
}

// ---- trigger-bus cables

tSSGUID nStorageSessionQLNKCable::createQLNKCable(tStorageSessionWriterWithLock& writer,
                                                  std::uint32_t simulated, tStatus2& status) {
  if (status.isFatal()) return {};
  tSSGUID cableClass{};
  nStorageClassStaticQueries::getClassFromStorageClass(tStorageClass::QLNKCable, cableClass, status);
  tString name;
  nStorageSessionMultiClass::generateDefaultNameForSpecificClass(writer, cableClass, name, status);
  if (status.isFatal()) return {};
  tPropertyBag bag;
  put(bag, kAttrSecondaryObjectName, name, status);
  put(bag, kAttrQLNKCableReservation, std::uint32_t{0}, status);
  put(bag, kAttrQLNKCableDevices, tStrings(), status);
  if (simulated != 0) put(bag, kAttrQLNKCableSimulated, simulated, status);
  return addNew(writer, tStorageClass::QLNKCable, bag, status);
}

std::uint32_t nStorageSessionQLNKCable::isConnectedToQLNKCable(const tStorageSessionReaderWithLock& reader,
                                                               const tSSGUID& cable, const tSSGUID& device,
                                                               tStatus2& status) {
  if (status.isFatal()) return 0;
  tSSGUID classID{};
  reader.getClassIDForObject(device, classID, status);
  const tURL url = hostURL(reader, status);
  if (status.isFatal()) return 0;
  // A class that cannot say it joins cables does not; that is no failure of the caller's.
  tStatus2 asking;
  std::int32_t joinable = 0;
  tCapabilitiesAccessor::getClassI32Attribute(url, classID, kAttrQLNKProperty10846, joinable, asking);
  if (asking.isFatal() || joinable != static_cast<std::int32_t>(kQLNKJoinable)) return 0;
  tString name;
  tStrings list;
  readNameAndList(reader, cable, device, name, list, status);
  if (status.isFatal()) return 0;
  return std::find(list.begin(), list.end(), name) != list.end() ? 1 : 0;
}

void nStorageSessionQLNKCable::connectToQLNKCable(tStorageSessionWriterWithLock& writer, const tSSGUID& cable,
                                                  const tSSGUID& device, tStatus2& status) {
  if (status.isFatal()) return;
  tString name;
  tStrings list;
  readNameAndList(writer, cable, device, name, list, status);
  if (status.isFatal() || std::find(list.begin(), list.end(), name) != list.end()) return;
  list.push_back(name);
  writer.setAttributeStringVtr(cable, kAttrQLNKCableDevices, list, status);
}

void nStorageSessionQLNKCable::disconnectFromQLNKCable(tStorageSessionWriterWithLock& writer,
                                                       const tSSGUID& cable, const tSSGUID& device,
                                                       tStatus2& status) {
  if (status.isFatal() || !isConnectedToQLNKCable(writer, cable, device, status)) return;
  tString name;
  tStrings list;
  readNameAndList(writer, cable, device, name, list, status);
  const auto found = std::find(list.begin(), list.end(), name);
  if (status.isFatal() || found == list.end()) return;
  list.erase(found);
  writer.setAttributeStringVtr(cable, kAttrQLNKCableDevices, list, status);
}

}  // namespace nQWMS100
