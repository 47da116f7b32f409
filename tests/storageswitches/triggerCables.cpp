// Trigger-bus cables on this machine's configuration store: the cable lives in the bus-cable library and
// in a bus object of the store that relates the devices on it.

#include <string>

#include "qwhvtu/tQLNKSession.h"
#include "qwms/zys/classAccessors/tStorageClassAccessorZYSQLNKCable.h"
#include "support/childProcess.h"
#include "switchFixture.h"

namespace {

using namespace nTest;
using tStrings = std::vector<tString>;

/// A product whose class joins trigger-bus cables (10846 is 1).
constexpr tSSGUID kPXIProduct{0x89A156B5, 0x604F, 0x5A50, {0x99, 0xAE, 0x18, 0x49, 0x5B, 0x19, 0xB1, 0x26}};

std::string narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

/// The cable's name and 9544 as another process reads them, from the cable named in the arguments.
QW_CHILD_ROLE(readCable) {
  const std::string wanted = channel.arguments().at(0);
  tStatus2 status;
  iStorageSession* session = tBroker::getSession(tURL(), status);
  {
    tStorageSessionReaderWithLock reader(session, status);
    tSSGUID cable;
    reader.getObjectGUIDFromName(tStorageClass::QLNKCable,
                                 tString(std::u16string(wanted.begin(), wanted.end())), cable, status);
    tString name;
    reader.getName(cable, name, status);
    const std::uint32_t reservation = reader.getAttributeU32(cable, 9544, status);
    channel.send(std::to_string(status.code) + " " + narrow(name.str()) + " " + std::to_string(reservation));
  }
  tBroker::releaseSession(session, status);
  return 0;
}

class TriggerCables : public SwitchStore {
 protected:
  /// Two simulated devices joined by a simulated cable, saved; the names of the devices and the cable.
  void joinTwoDevices(tStatus2& status) {
    tStorageSessionWriterWithLock writer(session, status);
    const tSSGUID first = nStorageSessionDevice::createDevice(writer, kPXIProduct, 1, status);
    const tSSGUID second = nStorageSessionDevice::createDevice(writer, kPXIProduct, 1, status);
    const tSSGUID cable = nStorageSessionMultiClass::createProduct(writer, cableClass(status), 1, status);
    nStorageSessionQLNKCable::connectToQLNKCable(writer, cable, first, status);
    nStorageSessionQLNKCable::connectToQLNKCable(writer, cable, second, status);
    nStorageSessionQLNKCable::connectToQLNKCable(writer, cable, first, status);
    writer.getName(first, firstDevice, status);
    writer.getName(second, secondDevice, status);
    writer.getName(cable, cableName, status);
    writer.save(status);
  }

  static tSSGUID cableClass(tStatus2& status) {
    tSSGUID classID{};
    nStorageClassStaticQueries::getClassFromStorageClass(tStorageClass::QLNKCable, classID, status);
    return classID;
  }

  tSSGUID storedCable(const tStorageSessionReaderWithLock& reader, tStatus2& status) const {
    tSSGUID cable;
    reader.getObjectGUIDFromName(tStorageClass::QLNKCable, cableName, cable, status);
    return cable;
  }

  tString firstDevice, secondDevice, cableName;
};

TEST_F(TriggerCables, ACableJoiningTwoDevicesIsSavedAndReadsBackWithBothNames) {
  tStatus2 status;
  joinTwoDevices(status);
  ASSERT_EQ(status.code, 0) << status.code;
  reopen(status);
  tStorageSessionReaderWithLock reader(session, status);
  const tSSGUID cable = storedCable(reader, status);
  ASSERT_EQ(status.code, 0);
  tStrings devices;
  reader.getAttributeStringVtr(cable, 9543, devices, status);
  EXPECT_EQ(devices, (tStrings{firstDevice, secondDevice}));
  EXPECT_EQ(reader.getAttributeU32(cable, 9544, status), 0u);
  EXPECT_EQ(reader.isSimulated(cable, status), 1u);
  tSSGUID device;
  reader.getObjectGUIDFromName(tStorageClass::Device, secondDevice, device, status);
  EXPECT_EQ(nStorageSessionQLNKCable::isConnectedToQLNKCable(reader, cable, device, status), 1u);
  std::vector<tSSGUID> dependencies;
  reader.getDependencies(cable, dependencies, status);
  EXPECT_EQ(dependencies.size(), 2u);
  EXPECT_EQ(status.code, 0);
}

TEST_F(TriggerCables, OnlyADeviceWhoseClassJoinsCablesCountsAsConnectedOrIsDisconnected) {
  constexpr tSSGUID kPCIProduct{0xC1991D10, 0xC495, 0x5EF1, {0xA2, 0x12, 0x5B, 0xF7, 0x1E, 0xD1, 0x4A, 0x12}};
  tStatus2 status;
  tStorageSessionWriterWithLock writer(session, status);
  const tSSGUID joining = nStorageSessionDevice::createDevice(writer, kPXIProduct, 1, status);
  const tSSGUID other = nStorageSessionDevice::createDevice(writer, kPCIProduct, 1, status);
  const tSSGUID cable = nStorageSessionQLNKCable::createQLNKCable(writer, 0, status);
  // Connecting does not ask the class, and a name is listed once whatever its case.
  nStorageSessionQLNKCable::connectToQLNKCable(writer, cable, other, status);
  nStorageSessionQLNKCable::connectToQLNKCable(writer, cable, joining, status);
  tString name, otherName;
  writer.getName(joining, name, status);
  writer.getName(other, otherName, status);
  std::u16string lower = otherName.str();
  for (char16_t& unit : lower)
    if (unit >= u'A' && unit <= u'Z') unit = static_cast<char16_t>(unit - u'A' + u'a');
  writer.setAttributeStringVtr(cable, 9543, tStrings{tString(lower), name}, status);
  nStorageSessionQLNKCable::connectToQLNKCable(writer, cable, joining, status);
  EXPECT_EQ(nStorageSessionQLNKCable::isConnectedToQLNKCable(writer, cable, other, status), 0u);
  EXPECT_EQ(nStorageSessionQLNKCable::isConnectedToQLNKCable(writer, cable, joining, status), 1u);
  nStorageSessionQLNKCable::disconnectFromQLNKCable(writer, cable, other, status);
  nStorageSessionQLNKCable::disconnectFromQLNKCable(writer, cable, joining, status);
  tStrings listed;
  writer.getAttributeStringVtr(cable, 9543, listed, status);
  // The other device's class does not join cables: it stays listed.
  EXPECT_EQ(listed, tStrings{otherName});
  EXPECT_EQ(writer.getAttributeU32(cable, 9544, status), 0u);
  tStatus2 absent;
  writer.getAttributeU32(cable, 10683, absent);
  EXPECT_EQ(absent.code, -201266);
  EXPECT_EQ(status.code, 0);
}

TEST_F(TriggerCables, ARealCableJoiningSimulatedDevicesIsRefused) {
  tStatus2 status;
  tStorageSessionWriterWithLock writer(session, status);
  const tSSGUID device = nStorageSessionDevice::createDevice(writer, kPXIProduct, 1, status);
  const tSSGUID cable = nStorageSessionQLNKCable::createQLNKCable(writer, 0, status);
  nStorageSessionQLNKCable::connectToQLNKCable(writer, cable, device, status);
  ASSERT_EQ(status.code, 0);
  tStatus2 reason;
  EXPECT_EQ(writer.isInIllegalState(cable, reason, status), 1u);
  EXPECT_EQ(reason.code, -201230);
  writer.save(status);
  EXPECT_EQ(status.code, -201230);
}

TEST_F(TriggerCables, TheAutomaticFlagsMakeACableAsSimulatedAsTheDeviceItJoins) {
  tStatus2 status;
  {
    tStorageSessionWriterWithLock writer(session, status);
    const tSSGUID device = nStorageSessionDevice::createDevice(writer, kPXIProduct, 1, status);
    const tSSGUID cable = nStorageSessionQLNKCable::createQLNKCable(writer, 0, status);
    nStorageSessionQLNKCable::connectToQLNKCable(writer, cable, device, status);
    writer.getName(cable, cableName, status);
    writer.autoSelectSimulationFlags(status);
    EXPECT_EQ(writer.isSimulated(cable, status), 1u);
    writer.save(status);
    ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  }
  reopen(status);
  tStorageSessionReaderWithLock reader(session, status);
  const tSSGUID cable = storedCable(reader, status);
  EXPECT_EQ(reader.getAttributeU32(cable, 10683, status), 1u);
  EXPECT_EQ(status.code, 0);
}

TEST_F(TriggerCables, TheObserverRenamesTheStoredCableAsASecondProcessSeesIt) {
  tStatus2 status;
  joinTwoDevices(status);
  ASSERT_EQ(status.code, 0);
  tSSGUID cable;
  {
    tStorageSessionReaderWithLock reader(session, status);
    cable = storedCable(reader, status);
  }
  ASSERT_EQ(status.code, 0);
  nQWHVT100::tStatusRecord record;
  observeQLNKConfigurationChange(&cable, u"not used", u"Trig7", 5, &record);
  EXPECT_EQ(record.code, 0);
  tChild child("readCable", {"Trig7"});
  EXPECT_EQ(child.receive(), "0 Trig7 5");
  EXPECT_EQ(child.wait(), 0);

  const tSSGUID unknown{0x12345678, 0x1, 0x2, {}};
  nQWHVT100::tStatusRecord untouched;
  observeQLNKConfigurationChange(&unknown, u"", u"Other", 1, &untouched);
  EXPECT_EQ(untouched.code, 0);
}

TEST_F(TriggerCables, ACableNamingAnUnknownDeviceFailsBeforeTheCableLibraryIsWritten) {
  tStatus2 status;
  joinTwoDevices(status);
  ASSERT_EQ(status.code, 0);
  tSSGUID cable;
  {
    tStorageSessionWriterWithLock writer(session, status);
    cable = storedCable(writer, status);
    writer.setAttributeStringVtr(cable, 9543, tStrings{firstDevice, tString(u"Ghost")}, status);
    tStatus2 saving = status;
    writer.save(saving);
    EXPECT_EQ(saving.code, -201235);
  }
  // The accessor itself refuses the name before it renames the cable in the bus-cable library.
  StoreAccessor store(status);
  tPropertyBag bag;
  store.accessor.getProperties(cable, bag, status);
  ASSERT_EQ(status.code, 0);
  tPropertyBag renamed = bag;
  renamed.setValue(9551, nQWAVL100::tValue<tString>(tString(u"Renamed")), status);
  renamed.setValue(9543, nQWAVL100::tValue<tStrings>(tStrings{firstDevice, tString(u"Ghost")}), status);
  tStatus2 refused;
  EXPECT_TRUE(store.accessor.setProperties(cable, renamed, refused).isNull());
  EXPECT_EQ(refused.code, static_cast<std::int32_t>(0x80040303));
  tPropertyBag after;
  store.accessor.getProperties(cable, after, status);
  tString name;
  after.findTypedAttribute(9551, name, status);
  EXPECT_EQ(name, cableName);
  tStrings devices;
  after.findTypedAttribute(9543, devices, status);
  EXPECT_EQ(devices, (tStrings{firstDevice, secondDevice}));
  EXPECT_EQ(status.code, 0);
}

TEST_F(TriggerCables, DeletingACableRemovesItsBusObjectButTheLibraryStillListsIt) {
  tStatus2 status;
  joinTwoDevices(status);
  ASSERT_EQ(status.code, 0);
  {
    tStorageSessionWriterWithLock writer(session, status);
    writer.deleteObject(storedCable(writer, status), 0, status);
    writer.save(status);
    ASSERT_EQ(status.code, 0) << status.code;
  }
  reopen(status);
  tStorageSessionReaderWithLock reader(session, status);
  const tSSGUID cable = storedCable(reader, status);
  ASSERT_EQ(status.code, 0);
  tStrings devices;
  reader.getAttributeStringVtr(cable, 9543, devices, status);
  EXPECT_TRUE(devices.empty());
  EXPECT_EQ(status.code, 0);
}

TEST_F(TriggerCables, OnlyADestinationCableOfAnotherNameHoldsADeviceAndOneWithoutAListHoldsNone) {
  tStatus2 status;
  joinTwoDevices(status);
  ASSERT_EQ(status.code, 0);
  tInMemoryStorageURL url(tSSGUID{77}, u"127.0.0.1", status);
  iStorageSession* other = tBroker::getSession(url, status);
  ASSERT_EQ(status.code, 0);
  const auto cableBag = [](const tString& name, const tStrings* devices) {
    tStatus2 building;
    tPropertyBag bag;
    bag.setValue(9551, nQWAVL100::tValue<tString>(name), building);
    bag.setValue(9544, nQWAVL100::tValue<std::uint32_t>(0), building);
    if (devices) bag.setValue(9543, nQWAVL100::tValue<tStrings>(*devices), building);
    return bag;
  };
  const struct {
    const char* what;
    tString name;
    bool withList;
    std::uint32_t illegal;
    tStatusCode reason;
  } cases[] = {
      {"a cable without a list", tString(u"Spare"), false, 0, 0},
      {"the same cable in the destination", cableName, true, 0, 0},
      {"another cable that joins the device", tString(u"Elsewhere"), true, 1, -201029},
  };
  for (const auto& each : cases) {
    // The destination's cable stays pending in its writer, which the check reads as the destination.
    tStorageSessionWriterWithLock destination(other, status);
    const tStrings joined{firstDevice};
    destination.addObject(tStorageClass::QLNKCable, cableBag(each.name, each.withList ? &joined : nullptr),
                          status);
    ASSERT_EQ(status.code, 0) << each.what;
    tStorageSessionReaderWithLock reader(session, status);
    tStatus2 reason;
    EXPECT_EQ(reader.isInIllegalStateForDestination(storedCable(reader, status), destination, reason, status),
              each.illegal)
        << each.what;
    EXPECT_EQ(reason.code, each.reason) << each.what;
    EXPECT_EQ(status.code, 0) << each.what;
  }
  tBroker::releaseSession(other, status);
}

}  // namespace
