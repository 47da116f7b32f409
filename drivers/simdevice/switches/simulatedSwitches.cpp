#include "simdevice/switches/simulatedSwitches.h"

#include <algorithm>

#include "qwkvra/status/general.h"
#include "qwkvra/status/switches.h"
#include "qwkvra/switchNumbers.h"
#include "qwkvra/usages.h"
#include "qwmarlet/raise.h"
#include "qwms/access/tStorageSessionWriterWithLock.h"
#include "qwms/capabilities/tCapabilitiesAccessor.h"
#include "qwms/classes/storedObjectKinds.h"
#include "qwms/session/tStorageSessionPtr.h"
#include "qwmsai/switches/switchOperations.h"

namespace nQWSIMDEV100 {

QW_DEFINE_CLASS(tSimulatedCarrierSynchronizer);
QW_DEFINE_CLASS(tSimulatedSwitchClient);
QW_DEFINE_CLASS(tSimulatedSwitchClientFactory);
QW_DEFINE_CLASS(tSimulatedSwitchStateCheck);

namespace {

using nQWKVRF100::raise;
using tString = nQWKVRS100::tCaseInsensitiveWString;

constexpr nQWOBK100::tRegistration kSwitchClasses[] = {
    nQWOBK100::abstractRegistration<tSimulatedCarrierSynchronizer>(
        "nQWSIMDEV100::tSimulatedCarrierSynchronizer"),
    nQWOBK100::abstractRegistration<tSimulatedSwitchClient>("nQWSIMDEV100::tSimulatedSwitchClient"),
    nQWOBK100::registration<tSimulatedSwitchClientFactory>("nQWSIMDEV100::tSimulatedSwitchClientFactory"),
    nQWOBK100::registration<tSimulatedSwitchStateCheck>("nQWSIMDEV100::tSimulatedSwitchStateCheck"),
};

/// The slots of the cards that name the carrier, in ascending order.
std::vector<std::uint32_t> occupiedSlots(const nQWMS100::tStorageSessionReaderWithLock& view,
                                         const tString& carrierName, tStatus2& status) {
  std::vector<std::uint32_t> slots;
  std::vector<tSSGUID> all;
  view.appendObjectsForStorageClass(tStorageClass::TrellixCard, all, status);
  for (const tSSGUID& card : all) {
    tString carrier;
    view.getAttributeString(card, kAttrTrellixCardCarrier, carrier, status);
    const std::uint32_t slot = view.getAttributeU32(card, kAttrTrellixCardSlot, status);
    if (status.isFatal()) break;
    if (carrier == carrierName) slots.push_back(slot);
  }
  std::sort(slots.begin(), slots.end());
  return slots;
}

}  // namespace

void tSimulatedCarrierSynchronizer::synchronizeSession(nQWMS100::iStorageSession* session, tStatus2& status) {
  if (status.isFatal()) return;
  nQWMS100::tStorageSessionWriterWithLock writer(session, status);
  synchronizeWriter(writer, status);
  writer.save(status);
}

void tSimulatedCarrierSynchronizer::synchronizeWriter(nQWMS100::tStorageSessionWriterWithLock& writer,
                                                      tStatus2& status) {
  if (status.isFatal()) return;
  tString carrierName;
  writer.getName(_carrier, carrierName, status);
  tSSGUID classID{};
  writer.getClassIDForObject(_carrier, classID, status);
  nQWMS100::tURL host;
  writer.getHostURL(host, status);
  std::uint32_t slots = 0;
  nQWMS100::tCapabilitiesAccessor::getClassU32Attribute(host, classID, kAttrTrellixSlotCount, slots, status);
  std::vector<tString> names;
  for (std::uint32_t slot : occupiedSlots(writer, carrierName, status)) {
    const tString name = nQWMS100::nStorageSessionTrellix::generateTrellixCardName(carrierName, slot, status);
    if (status.isFatal()) return;
    if (slot == 0 || slot > slots)
      return raise(status, kErrorSwitchCardNotPlaceable, {{kUsageDevice, name}, {kUsageSlotNumber, slot}});
    names.push_back(name);
  }
  std::vector<tString> stored;
  tStatus2 reading;
  writer.getAttributeStringVtr(_carrier, kAttrTrellixCarrierCards, stored, reading);
  if (reading.isNotFatal() && stored == names) return;
  writer.setAttributeStringVtr(_carrier, kAttrTrellixCarrierCards, names, status);
}

namespace {

/// The switch devices of the switch device `object`, or of every switch device with a card in the carrier
/// `object`; none for another object.
std::vector<tString> switchesOf(const tSSGUID& object, tStatus2& status) {
  std::vector<tString> devices;
  if (status.isFatal()) return devices;
  {
    // An object that this machine's store does not hold as a switch has no switches.
    tStatus2 looking;
    nQWMS100::tStorageSessionPtr session(nQWMS100::tURL(), looking);
    if (looking.isFatal()) return devices;
    nQWMS100::tStorageSessionReaderWithLock reader(session.get(), looking);
    const tStorageClass storageClass = reader.getStorageClassForObject(object, looking);
    if (looking.isFatal() ||
        (storageClass != tStorageClass::TrellixDevice && storageClass != tStorageClass::TrellixCarrier))
      return devices;
    tString name;
    reader.getName(object, name, status);
    std::vector<tSSGUID> cards;
    if (storageClass == tStorageClass::TrellixDevice)
      devices.push_back(name);
    else
      reader.appendObjectsForStorageClass(tStorageClass::TrellixCard, cards, status);
    if (status.isFatal()) return devices;
    for (const tSSGUID& card : cards) {
      tStatus2 own;
      tString carrier, device;
      reader.getAttributeString(card, kAttrTrellixCardCarrier, carrier, own);
      reader.getAttributeString(card, kAttrTrellixCardDevice, device, own);
      if (own.isNotFatal() && carrier == name &&
          std::find(devices.begin(), devices.end(), device) == devices.end())
        devices.push_back(device);
    }
  }
  return devices;
}

}  // namespace

void openRelaysOfSwitches(const tSSGUID& object, tStatus2& status) {
  // The service reads the store itself, once the look-up has let it go.
  const std::vector<tString> devices = switchesOf(object, status);
  // A switch that a running scan holds refuses the reset before any relay opens.
  for (const tString& device : devices) nQWMSAI100::refuseSwitchHeldByScan(device, status);
  for (const tString& device : devices) nQWMSAI100::MAPISwitchDisconnectAll(device, 1, status);
}

void tSimulatedSwitchClient::reset(tStatus2& status) { openRelaysOfSwitches(_device, status); }

void tSimulatedSwitchClient::selfTest(tStatus2& status) { testRelaysOfSwitches(_device, status); }

void testRelaysOfSwitches(const tSSGUID& object, tStatus2& status) {
  // A switch passes when the service that operates it answers for every one of its relays; the simulated
  // relays themselves never stick.
  for (const tString& device : switchesOf(object, status)) {
    tString relays;
    nQWMSAI100::get17DC(device, relays, status);
    std::vector<std::int32_t> positions;
    std::u16string names;
    std::u16string_view rest = relays.view();
    while (status.isNotFatal() && !rest.empty()) {
      const std::size_t comma = std::min(rest.find(u','), rest.size());
      std::u16string_view relay = rest.substr(0, comma);
      while (!relay.empty() && relay.front() == u' ') relay.remove_prefix(1);
      names += (names.empty() ? u"" : u",") + device.str() + u"/" + std::u16string(relay);
      rest.remove_prefix(std::min(comma + 1, rest.size()));
    }
    nQWMSAI100::MAPISwitchGetMultipleRelayPositions(tString(names), positions, status);
  }
}

nQWOBK100::tObject* tSimulatedSwitchClient::getInterface(const nQWOBK100::tClass& type, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  if (type.record() == &nQWMS100::iDeviceConfigurationSynchronizer::___myClassImplementation)
    return &_synchronizer;
  raise(status, kErrorUnsupported);
  return nullptr;
}

nQWDCL100::iDeviceClient* tSimulatedSwitchClientFactory::createDeviceClient(nQWMS100::iStorageSession*,
                                                                            const tSSGUID& device,
                                                                            tStatus2& status) {
  if (status.isFatal()) return nullptr;
  return new tSimulatedSwitchClient(device);
}

nQWOBK100::tObject* tSimulatedSwitchClientFactory::getInterface(const nQWOBK100::tClass& type,
                                                                tStatus2& status) {
  if (status.isFatal()) return nullptr;
  if (type.record() == &nQWDCL100::iDeviceClientFactory::___myClassImplementation) return this;
  raise(status, kErrorUnsupported);
  return nullptr;
}

void tSimulatedSwitchStateCheck::checkStorageState(nQWMS100::tStorageSessionReaderWithLock& reader,
                                                   const tSSGUID& device, tStatus2& result,
                                                   tStatus2& status) {
  if (status.isFatal()) return;
  tString deviceName, topology;
  reader.getName(device, deviceName, status);
  reader.getAttributeString(device, kAttrSwitchTopology, topology, status);
  std::vector<tSSGUID> cards;
  reader.appendObjectsForStorageClass(tStorageClass::TrellixCard, cards, status);
  for (const tSSGUID& card : cards) {
    tStatus2 own;
    tString owner, cardTopology, cardName;
    reader.getAttributeString(card, kAttrTrellixCardDevice, owner, own);
    if (own.isFatal() || owner != deviceName) continue;
    reader.getAttributeString(card, kAttrSwitchTopology, cardTopology, own);
    if (own.isFatal() || cardTopology == topology) continue;
    reader.getName(card, cardName, status);
    if (result.isNotFatal())
      raise(result, kErrorSwitchTopologyDiffersFromDevice,
            {{kUsageDevice, cardName}, {kUsageSwitchTopology, cardTopology}});
    return;
  }
}

void enrollSwitchClasses() { nQWOBK100::enroll(kSwitchClasses); }
void withdrawSwitchClasses() { nQWOBK100::withdraw(kSwitchClasses); }

}  // namespace nQWSIMDEV100
