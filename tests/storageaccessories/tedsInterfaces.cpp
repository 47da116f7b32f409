// TEDS interfaces created from the catalogue's class, connected to a device, saved and read back.

#include <gtest/gtest.h>

#include "fixture.h"
#include "qwms/classes/accessoryKinds.h"
#include "qwms/classes/storedObjectKinds.h"
#include "qwms/zys/zysStore.h"
#include "qwtvcu/tTVCConfiguration.h"
#include "support/reportItems.h"

namespace {

using namespace nTest;
using enum tStorageClass;
using tString = tCaseInsensitiveWString;
using tStrings = std::vector<tCaseInsensitiveWString>;

class TEDSInterfaces : public tStoreFixture {
 protected:
  /// A saved simulated interface of the class on connector 1 of a saved device, serving the device's ai0
  /// at index 0.
  tSSGUID saveInterface(tString& device, const tSSGUID& classID = kTEDSInterface,
                        std::size_t channelCount = 4) {
    device = saveDevice(kTwoConnectorDevice);
    tStatus2 status;
    tStorageSessionWriterWithLock writer(session, status);
    tSSGUID host;
    writer.getObjectGUIDFromName(Device, device, host, status);
    const tSSGUID interface = nStorageSessionMultiClass::createProduct(writer, classID, 1, status);
    writer.getAttributeStringVtr(interface, 9549, channels, status);
    EXPECT_EQ(channels, tStrings(channelCount, tString(u"None")));
    nStorageSessionTEDSInterface::configureTEDSInterfaceCommunication(writer, interface, 3, host, 1, status);
    channels[0] = tString(device.str() + u"/ai0");
    writer.setAttributeStringVtr(interface, 9549, channels, status);
    writer.save(status);
    EXPECT_EQ(status.code, 0);
    return interface;
  }
  /// saveInterface, and a terminal block on connector 0 of the same device.
  void saveInterfaceAndAccessory(tString& device) {
    saveInterface(device);
    tStatus2 status;
    tStorageSessionWriterWithLock writer(session, status);
    tSSGUID host;
    writer.getObjectGUIDFromName(Device, device, host, status);
    nStorageSessionAccessory::createAccessory(writer, kTerminalBlock, host, 0, status);
    writer.save(status);
    EXPECT_EQ(status.code, 0);
  }
  std::vector<tSSGUID> interfaces() {
    tStatus2 status;
    tStorageSessionReaderWithLock reader(session, status);
    std::vector<tSSGUID> objects;
    reader.appendObjectsForStorageClass(TEDSInterface, objects, status);
    return objects;
  }
  tStrings channels;
};

TEST_F(TEDSInterfaces, AConnectedInterfaceOfEitherClassReadsBackInANewSession) {
  // The catalogue's interfaces of four and of eight channels.
  const struct {
    tSSGUID classID;
    std::size_t channelCount;
    std::u16string_view productType;
  } cases[] = {
      {kTEDSInterface, 4, u"TI-1451"},
      {{0x0C93E7A4, 0x6B18, 0x5D2F, {0xA4, 0xC6, 0x7E, 0x51, 0xB9, 0x2D, 0x08, 0xF3}}, 8, u"TI-1452"}};
  for (const auto& [interfaceClass, channelCount, productType] : cases) {
    const std::string what(productType.begin(), productType.end());
    tString device;
    saveInterface(device, interfaceClass, channelCount);
    reopen();
    const std::vector<tSSGUID> stored = interfaces();
    ASSERT_EQ(stored.size(), 1u) << what;
    tStatus2 status;
    {
      tStorageSessionReaderWithLock reader(session, status);
      tSSGUID classID, host, parent{0x1};
      std::vector<tSSGUID> dependencies;
      reader.getClassIDForObject(stored[0], classID, status);
      reader.getParent(stored[0], parent, status);
      reader.getObjectGUIDFromName(Device, device, host, status);
      reader.getDependencies(stored[0], dependencies, status);
      tString deviceName, name, type;
      tStrings served;
      reader.getName(stored[0], name, status);
      reader.getAttributeString(stored[0], 9545, type, status);
      reader.getAttributeString(stored[0], 9548, deviceName, status);
      reader.getAttributeStringVtr(stored[0], 9549, served, status);
      EXPECT_EQ(reader.getStorageClassForObject(stored[0], status), TEDSInterface);
      EXPECT_EQ(classID, interfaceClass);
      EXPECT_TRUE(parent.isNull());
      EXPECT_EQ(nStorageSessionMultiClass::doesNameLookDefaultForSpecificClass(reader, classID, name, status),
                1u)
          << std::string(name.str().begin(), name.str().end());
      EXPECT_EQ(type, tString(productType));
      EXPECT_EQ(deviceName, device);
      EXPECT_EQ(reader.getAttributeU32(stored[0], 9547, status), 3u);
      EXPECT_EQ(reader.getAttributeU32(stored[0], 9557, status), 1u);
      EXPECT_EQ(served, channels);
      EXPECT_EQ(dependencies, std::vector<tSSGUID>{host});
      EXPECT_EQ(reader.isSimulated(stored[0], status), 1u);
      EXPECT_EQ(status.code, 0) << what;
    }
    tStorageSessionWriterWithLock writer(session, status);
    writer.deleteObject(stored[0], 0, status);
    writer.save(status);
    ASSERT_EQ(status.code, 0);
  }
}

TEST_F(TEDSInterfaces, TheSaveRefusesABadAddressConnectorOrChannelCount) {
  tString device;
  saveInterface(device);
  // Saving gave the interface the GUID of its configuration in the store.
  const tSSGUID interface = interfaces().at(0);
  const struct {
    tAttributeID attribute;
    std::uint32_t value;
    std::int32_t code;
  } cases[] = {{9547, 24, -201243}, {9557, 2, -201045}, {9557, 0, -201051}};
  for (const auto& c : cases) {
    tStatus2 status;
    tStorageSessionWriterWithLock writer(session, status);
    writer.setAttributeU32(interface, c.attribute, c.value, status);
    writer.save(status);
    EXPECT_EQ(status.code, c.code) << c.attribute;
    tStatus2 reverting;
    writer.revert(reverting);
  }
  tStatus2 status;
  tStorageSessionWriterWithLock writer(session, status);
  channels.push_back(tString(u"None"));
  writer.setAttributeStringVtr(interface, 9549, channels, status);
  writer.save(status);
  EXPECT_EQ(status.code, -201052);
}

TEST_F(TEDSInterfaces, ASecondInterfaceMayNotShareAnAddressOrChannelAndEachEntryNamesItsObject) {
  tString device;
  saveInterface(device);
  const tString taken(device.str() + u"/ai0");
  const tString free(device.str() + u"/ai1");
  const struct {
    std::uint32_t address;
    tString entry;
    std::int32_t code;
  } cases[] = {
      {3, tString(u"None"), -201031}, {4, taken, -201053}, {4, tString(u"Dev9"), -201237}, {4, free, 0}};
  for (const auto& c : cases) {
    tStatus2 status;
    tStorageSessionWriterWithLock writer(session, status);
    tSSGUID host;
    writer.getObjectGUIDFromName(Device, device, host, status);
    const tSSGUID second = nStorageSessionMultiClass::createProduct(writer, kTEDSInterface, 1, status);
    nStorageSessionTEDSInterface::configureTEDSInterfaceCommunication(writer, second, c.address, host, 1,
                                                                      status);
    tStrings served(4, tString(u"None"));
    served[1] = c.entry;
    writer.setAttributeStringVtr(second, 9549, served, status);
    ASSERT_EQ(status.code, 0);
    writer.save(status);
    EXPECT_EQ(status.code, c.code) << c.address << " "
                                   << std::string(c.entry.str().begin(), c.entry.str().end());
    tStatus2 reverting;
    writer.revert(reverting);
  }
  EXPECT_EQ(interfaces().size(), 2u);
}

TEST_F(TEDSInterfaces, TheAccessorRefusesAnotherClassAndKeepsWhatIsStored) {
  tString device;
  saveInterface(device);
  const tSSGUID stored = interfaces().at(0);
  tDirectAccessor accessor;
  tStatus2 status;
  tPropertyBag bag;
  accessor->getProperties(stored, bag, status);
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(get<tString>(bag, 9545).str(), u"TI-1451");
  tPropertyBag otherClass = bag, withoutType = bag, wrongKind = bag;
  otherClass.removeAttribute(9545);
  put(otherClass, 9545, u"TI-1452");
  withoutType.removeAttribute(9545);
  wrongKind.removeAttribute(9547);
  put(wrongKind, 9547, u"three");
  const struct {
    const tPropertyBag* bag;
    std::int32_t code;
  } cases[] = {{&otherClass, -229750}, {&withoutType, -229750}, {&wrongKind, -89000}};
  for (const auto& c : cases) {
    tStatus2 refused;
    EXPECT_TRUE(accessor->setProperties(stored, *c.bag, refused).isNull());
    EXPECT_EQ(refused.code, c.code);
  }
  tStatus2 failedAdd;
  EXPECT_TRUE(accessor->addObject(TEDSInterface, wrongKind, failedAdd).isNull());
  EXPECT_EQ(failedAdd.code, -89000);
  accessor->commit(status);
  tPropertyBag after;
  accessor->getProperties(stored, after, status);
  EXPECT_EQ(get<std::uint32_t>(after, 9547), 3u);
  EXPECT_EQ(get<tStrings>(after, 9549), get<tStrings>(bag, 9549));
  EXPECT_EQ(interfaces().size(), 1u);
  EXPECT_EQ(status.code, 0);
}

TEST_F(TEDSInterfaces, AccessoriesAndInterfacesNameTheirDeviceAfterItIsRenamed) {
  tString device;
  saveInterfaceAndAccessory(device);
  tStatus2 status;
  {
    tStorageSessionWriterWithLock writer(session, status);
    tSSGUID host;
    writer.getObjectGUIDFromName(Device, device, host, status);
    writer.setName(host, tString(u"Oven"), 1, status);
    writer.save(status);
    ASSERT_EQ(status.code, 0);
  }
  reopen();
  tStorageSessionReaderWithLock reader(session, status);
  std::vector<tSSGUID> accessories, interfaces;
  reader.appendObjectsForStorageClass(Accessory, accessories, status);
  reader.appendObjectsForStorageClass(TEDSInterface, interfaces, status);
  ASSERT_EQ(accessories.size(), 1u);
  ASSERT_EQ(interfaces.size(), 1u);
  tString accessoryDevice, interfaceDevice, accessoryName;
  reader.getAttributeString(accessories[0], 9539, accessoryDevice, status);
  reader.getAttributeString(interfaces[0], 9548, interfaceDevice, status);
  reader.getName(accessories[0], accessoryName, status);
  EXPECT_EQ(accessoryDevice.str(), u"Oven");
  EXPECT_EQ(interfaceDevice.str(), u"Oven");
  EXPECT_EQ(accessoryName.str(), u"TB-4300/Oven/0");
  tSSGUID oven, parent;
  reader.getObjectGUIDFromName(Device, tString(u"Oven"), oven, status);
  reader.getParent(accessories[0], parent, status);
  EXPECT_EQ(parent, oven);
  EXPECT_EQ(status.code, 0);
}

TEST_F(TEDSInterfaces, ADeviceThatAnAccessoryNamesIsNotDeletedAloneAndTheRefusalNamesTheAccessory) {
  tString device;
  saveInterfaceAndAccessory(device);
  tStatus2 status;
  const auto stored = [&](tStorageClass storageClass) {
    tStatus2 reading;
    tStorageSessionReaderWithLock reader(session, reading);
    std::vector<tSSGUID> objects;
    reader.appendObjectsForStorageClass(storageClass, objects, reading);
    EXPECT_EQ(reading.code, 0);
    return objects.size();
  };
  const auto deleteDevice = [&](std::uint32_t withChildren) {
    tStatus2 deleting;
    tStorageSessionWriterWithLock writer(session, deleting);
    tSSGUID host;
    writer.getObjectGUIDFromName(Device, device, host, deleting);
    writer.deleteObject(host, withChildren, deleting);
    writer.save(deleting);
    return deleting;
  };
  // Without its children the device would leave its accessory naming a device that is gone.
  const tStatus2 refused = deleteDevice(0);
  EXPECT_EQ(refused.code, -201235);
  EXPECT_EQ(reportedText(refused, 1), device.str());
  EXPECT_EQ(reportedText(refused, 409), u"TB-4300/" + device.str() + u"/0");
  reopen();
  EXPECT_EQ(stored(Device), 1u);
  EXPECT_EQ(stored(Accessory), 1u);
  EXPECT_EQ(stored(TEDSInterface), 1u);
  // With them the accessory goes too, and the interface is left connected to no device.
  ASSERT_EQ(deleteDevice(1).code, 0);
  reopen();
  EXPECT_EQ(stored(Device), 0u);
  EXPECT_EQ(stored(Accessory), 0u);
  ASSERT_EQ(stored(TEDSInterface), 1u);
  tStorageSessionReaderWithLock reader(session, status);
  tString connected;
  tStatus2 reading;
  reader.getAttributeString(interfaces().at(0), 9548, connected, reading);
  EXPECT_EQ(reading.code, -201266);
}

TEST_F(TEDSInterfaces, ConnectorsListTheAccessoriesTheyTakeAndFindTheOnePluggedIn) {
  const tString device = saveDevice(kTwoConnectorDevice);
  tStatus2 status;
  tSSGUID host, accessory;
  {
    tStorageSessionWriterWithLock writer(session, status);
    writer.getObjectGUIDFromName(Device, device, host, status);
    nStorageSessionAccessory::createAccessory(writer, kSensorBox, host, 0, status);
    writer.save(status);
    ASSERT_EQ(status.code, 0);
  }
  tStorageSessionReaderWithLock reader(session, status);
  reader.getObjectGUIDFromName(Device, device, host, status);
  std::vector<tSSGUID> classes;
  nStorageSessionAccessory::getSupportedClassIDs(reader, host, 1, classes, status);
  EXPECT_EQ(classes, std::vector<tSSGUID>{kTerminalBlock});
  nStorageSessionAccessory::getConnectedAccessory(reader, host, 0, accessory, status);
  EXPECT_FALSE(accessory.isNull());
  EXPECT_EQ(nStorageSessionAccessory::isAccessoryObjectWithDisplayName1(reader, accessory, status), 1u);
  EXPECT_EQ(nStorageSessionAccessory::isAccessoryClassWithDisplayName1(kTerminalBlock, status), 0u);
  EXPECT_EQ(nStorageSessionAccessory::isAccessoryClassWithDisplayName2(tSSGUID{}, status), 0u);
  tSSGUID none{0x1};
  nStorageSessionAccessory::getConnectedAccessory(reader, host, 1, none, status);
  EXPECT_TRUE(none.isNull());
  EXPECT_EQ(status.code, 0);
}

TEST_F(TEDSInterfaces, AnInterfaceWithoutAProductTypeResolvesByItsNumberOrNamesWhatIsMissing) {
  tStatus2 status;
  tStorageSessionWriterWithLock writer(session, status);
  tPropertyBag numbered;
  put(numbered, 9551, u"TEDS9");
  put(numbered, 9546, std::uint32_t{30073});
  tPropertyBag bare;
  put(bare, 9551, u"TEDS10");
  const tSSGUID byNumber = writer.addObject(TEDSInterface, numbered, status);
  const tSSGUID without = writer.addObject(TEDSInterface, bare, status);
  ASSERT_EQ(status.code, 0);
  tSSGUID classID;
  writer.getClassIDForObject(byNumber, classID, status);
  EXPECT_EQ(classID, kTEDSInterface);
  EXPECT_EQ(status.code, 0);
  tStatus2 missing;
  writer.getClassIDForObject(without, classID, missing);
  EXPECT_EQ(missing.code, -201039);
}

TEST_F(TEDSInterfaces, AnInterfaceMustBeAsSimulatedAsItsDevice) {
  const tString device = saveDevice(kTwoConnectorDevice, 0);
  tStatus2 status;
  {
    tStorageSessionWriterWithLock writer(session, status);
    tSSGUID host;
    writer.getObjectGUIDFromName(Device, device, host, status);
    const tSSGUID interface = nStorageSessionMultiClass::createProduct(writer, kTEDSInterface, 0, status);
    nStorageSessionTEDSInterface::configureTEDSInterfaceCommunication(writer, interface, 0, host, 1, status);
    writer.save(status);
    ASSERT_EQ(status.code, 0);
  }
  const tSSGUID interface = interfaces().at(0);
  tStorageSessionWriterWithLock writer(session, status);
  writer.setAttributeU32(interface, 10684, 1, status);
  writer.save(status);
  EXPECT_EQ(status.code, -201230);
}

TEST(TEDSCarriers, SensorRecordsOnAnInterfaceFollowTheirDevicesRename) {
  tStatus2 status;
  nZYS::IzysStorage* store = tZYSStorageBroker::createStorage(tURL(), status);
  nQWTVC100::tTVCConfiguration* configuration = nQWTVC100::tTVCConfiguration::initialize4(store, status);
  ASSERT_EQ(status.code, 0);
  nQWTVC100::tDeviceConfiguration& devices = configuration->getDeviceConfiguration();
  nQWTVC100::tTEDSConfiguration& teds = configuration->getTEDSConfiguration();
  const tSSGUID device = devices.createInstanceOfProduct(kTwoConnectorDevice, 1, status);
  tString name;
  devices.getDeviceIdentifier(device, name, status);
  const tSSGUID interface = teds.createTEDSCarrierConfiguration(kTEDSInterface, status);
  tSSGUID sensor, carrier;
  teds.addTEDSSensorInfo(interface, tString(name.str() + u"/ai2"), 3, sensor, status);
  devices.setDeviceIdentifier(device, tString(u"Oven"), status);
  teds.updateTEDSSensorInfoObjectPhysicalChannelByDeviceID(device, status);
  tString channel;
  std::uint32_t index = 0;
  teds.getConnectedPhysicalChannel(interface, 3, channel, status);
  teds.getTEDSCarrierAndChannelFromPhysicalChannel(tString(u"Oven/ai2"), carrier, index, status);
  EXPECT_EQ(channel.str(), u"Oven/ai2");
  EXPECT_EQ(carrier, interface);
  EXPECT_EQ(index, 3u);
  // Deleting the interface takes the records that hang on it.
  teds.deleteTEDSCarrierConfiguration(interface, status);
  EXPECT_TRUE(teds.getTEDSSensorGUIDFromPhysicalChannel(tString(u"Oven/ai2"), status).isNull());
  EXPECT_EQ(status.code, 0);
  configuration->revertConfiguration(status);
  nQWTVC100::tTVCConfiguration::finalize(configuration, status);
  store->release();
}

}  // namespace
