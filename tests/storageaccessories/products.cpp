// Accessories and boot loaders created from the catalogue's classes, saved and read back, and the
// configuration-store accessor's refusals of bags that do not fit them.

#include <gtest/gtest.h>

#include "fixture.h"
#include "qwms/classes/accessoryKinds.h"
#include "qwms/classes/storedObjectKinds.h"

namespace {

using namespace nTest;
using enum tStorageClass;
using tString = tCaseInsensitiveWString;

std::u16string guidText(const tSSGUID& id) {
  char buffer[37];
  formatGUID(id, buffer, nullptr);
  return std::u16string(buffer, buffer + 36);
}

class Products : public tStoreFixture {
 protected:
  tSSGUID deviceNamed(const tString& name) {
    tStatus2 status;
    tStorageSessionReaderWithLock reader(session, status);
    tSSGUID device;
    reader.getObjectGUIDFromName(Device, name, device, status);
    EXPECT_EQ(status.code, 0);
    return device;
  }
  std::vector<tSSGUID> objectsOf(tStorageClass storageClass) {
    tStatus2 status;
    tStorageSessionReaderWithLock reader(session, status);
    std::vector<tSSGUID> objects;
    reader.appendObjectsForStorageClass(storageClass, objects, status);
    EXPECT_EQ(status.code, 0);
    return objects;
  }
  /// A saved terminal block on connector 1 of a saved device; the device's name.
  tString saveAccessory(std::uint32_t simulated = 1) {
    const tString device = saveDevice(kTwoConnectorDevice, simulated);
    const tSSGUID host = deviceNamed(device);
    tStatus2 status;
    tStorageSessionWriterWithLock writer(session, status);
    nStorageSessionAccessory::createAccessory(writer, kTerminalBlock, host, 1, status);
    writer.save(status);
    EXPECT_EQ(status.code, 0);
    return device;
  }
};

TEST_F(Products, AnAccessoryAndBootLoadersOfBothKindsReadBackInANewSession) {
  const tString device = saveDevice(kTwoConnectorDevice);
  tStatus2 status;
  {
    tStorageSessionWriterWithLock writer(session, status);
    const tSSGUID accessory =
        nStorageSessionAccessory::createAccessory(writer, kTerminalBlock, deviceNamed(device), 1, status);
    const tSSGUID byText = nStorageSessionMultiClass::createProduct(writer, kTextBootLoader, 1, status);
    writer.setAttributeString(byText, 12130, tString(u"loader-a"), status);
    const tSSGUID byNumber = nStorageSessionMultiClass::createProduct(writer, kNumberBootLoader, 1, status);
    writer.setAttributeU32(byNumber, 12359, 7, status);
    EXPECT_EQ(writer.getAttributeU32(accessory, 9540, status), 1u);
    writer.save(status);
    ASSERT_EQ(status.code, 0);
  }
  reopen();
  tStorageSessionReaderWithLock reader(session, status);
  const std::vector<tSSGUID> accessories = objectsOf(Accessory);
  ASSERT_EQ(accessories.size(), 1u);
  tSSGUID classID, parent;
  tString name;
  reader.getClassIDForObject(accessories[0], classID, status);
  reader.getParent(accessories[0], parent, status);
  reader.getName(accessories[0], name, status);
  EXPECT_EQ(reader.getStorageClassForObject(accessories[0], status), Accessory);
  EXPECT_EQ(classID, kTerminalBlock);
  EXPECT_EQ(parent, deviceNamed(device));
  EXPECT_EQ(name.str(), u"TB-4300/" + device.str() + u"/1");
  EXPECT_EQ(reader.getAttributeU32(accessories[0], 9538, status), 30071u);

  const std::vector<tSSGUID> loaders = objectsOf(BootLoader);
  ASSERT_EQ(loaders.size(), 2u);
  std::vector<std::uint32_t> numbers;
  for (const tSSGUID& loader : loaders) {
    reader.getName(loader, name, status);
    reader.getParent(loader, parent, status);
    EXPECT_EQ(reader.getStorageClassForObject(loader, status), BootLoader);
    EXPECT_EQ(name.str(), guidText(loader));
    EXPECT_TRUE(parent.isNull());
    EXPECT_EQ(reader.isSimulated(loader, status), 1u);
    numbers.push_back(reader.getAttributeU32(loader, 8989, status));
  }
  std::sort(numbers.begin(), numbers.end());
  EXPECT_EQ(numbers, (std::vector<std::uint32_t>{30074, 30075}));
  EXPECT_EQ(status.code, 0);
}

TEST_F(Products, TwoBootLoadersWithOneIdentifierFailTheSave) {
  const struct {
    tSSGUID classID;
    tAttributeID identifier;
    std::int32_t code;
  } cases[] = {{kTextBootLoader, 12130, -229790}, {kNumberBootLoader, 12359, -229791}};
  for (const auto& c : cases) {
    tStatus2 status;
    tStorageSessionWriterWithLock writer(session, status);
    for (int i = 0; i < 2; ++i) {
      const tSSGUID loader = nStorageSessionMultiClass::createProduct(writer, c.classID, 1, status);
      if (c.identifier == 12130)
        writer.setAttributeString(loader, 12130, tString(u"same"), status);
      else
        writer.setAttributeU32(loader, 12359, 3, status);
    }
    ASSERT_EQ(status.code, 0);
    writer.save(status);
    EXPECT_EQ(status.code, c.code);
    tStatus2 reverting;
    writer.revert(reverting);
  }
  EXPECT_TRUE(objectsOf(BootLoader).empty());
}

TEST_F(Products, TheAccessoryRefusesAnotherClassConnectorOrKindAndKeepsWhatIsStored) {
  const tString device = saveAccessory();
  const tSSGUID accessory = objectsOf(Accessory).at(0);
  tDirectAccessor accessor;
  tStatus2 status;
  tPropertyBag stored;
  accessor->getProperties(accessory, stored, status);
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(get<tString>(stored, 9539), device);
  tPropertyBag otherClass = stored, otherConnector = stored, wrongKind = stored;
  otherClass.removeAttribute(10688);
  put(otherClass, 10688, kSensorBox);
  otherConnector.removeAttribute(9540);
  put(otherConnector, 9540, std::uint32_t{0});
  wrongKind.removeAttribute(9541);
  put(wrongKind, 9541, u"cold");
  const struct {
    const tPropertyBag* bag;
    tSSGUID object;
    std::int32_t code;
  } cases[] = {{&otherClass, accessory, -229750},
               {&otherConnector, accessory, -229750},
               {&wrongKind, accessory, -89000},
               {&stored, tSSGUID{0x51A7E}, -201233}};
  for (const auto& c : cases) {
    tStatus2 refused;
    accessor->setProperties(c.object, *c.bag, refused);
    EXPECT_EQ(refused.code, c.code);
  }
  // A new accessory whose write fails is disconnected again; a taken connector connects none.
  tPropertyBag onConnector0 = wrongKind;
  onConnector0.removeAttribute(9540);
  put(onConnector0, 9540, std::uint32_t{0});
  for (const tPropertyBag* bag : {&onConnector0, &stored}) {
    tStatus2 refused;
    EXPECT_TRUE(accessor->addObject(Accessory, *bag, refused).isNull());
    EXPECT_NE(refused.code, 0);
  }
  accessor->commit(status);
  tPropertyBag after;
  accessor->getProperties(accessory, after, status);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(after.size(), stored.size());
  EXPECT_EQ(get<tString>(after, 9551), get<tString>(stored, 9551));
  EXPECT_EQ(objectsOf(Accessory).size(), 1u);
}

TEST_F(Products, AccessorySettingsAreStoredAsReciprocalGains) {
  saveAccessory(0);
  const tSSGUID accessory = objectsOf(Accessory).at(0);
  tDirectAccessor accessor;
  tStatus2 status;
  tPropertyBag bag;
  accessor->getProperties(accessory, bag, status);
  EXPECT_FALSE(bag.contains(9541));
  EXPECT_FALSE(bag.contains(9542));
  EXPECT_FALSE(bag.contains(12163));
  put(bag, 9541, std::uint32_t{2});
  put(bag, 9542, std::vector<double>{0.5, 2.0});
  put(bag, 12163, std::uint32_t{4711});
  put(bag, 12164, std::uint32_t{1});
  EXPECT_EQ(accessor->setProperties(accessory, bag, status), accessory);
  tPropertyBag after;
  accessor->getProperties(accessory, after, status);
  EXPECT_EQ(get<std::uint32_t>(after, 9541), 2u);
  EXPECT_EQ(get<std::vector<double>>(after, 9542), (std::vector<double>{0.5, 2.0}));
  EXPECT_EQ(get<std::uint32_t>(after, 12163), 4711u);
  // Both classes keep a present state of their own: the accessory of a real device is now not present.
  EXPECT_EQ(get<std::uint32_t>(after, 12164), 1u);
  EXPECT_EQ(status.code, 0);
}

TEST_F(Products, TheBootLoaderRefusesAnotherClassAndAFailedAddLeavesNoInstance) {
  tStatus2 status;
  {
    tStorageSessionWriterWithLock writer(session, status);
    const tSSGUID loader = nStorageSessionMultiClass::createProduct(writer, kTextBootLoader, 1, status);
    writer.setAttributeString(loader, 12130, tString(u"loader-b"), status);
    writer.save(status);
    ASSERT_EQ(status.code, 0);
  }
  const tSSGUID loader = objectsOf(BootLoader).at(0);
  tDirectAccessor accessor;
  tPropertyBag stored;
  accessor->getProperties(loader, stored, status);
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(get<tString>(stored, 12130).str(), u"loader-b");
  EXPECT_EQ(get<tString>(stored, 9553).str(), guidText(loader));
  tPropertyBag otherClass = stored, wrongKind = stored;
  otherClass.removeAttribute(10688);
  put(otherClass, 10688, kNumberBootLoader);
  wrongKind.removeAttribute(12130);
  put(wrongKind, 12130, std::uint32_t{5});
  tStatus2 refused;
  EXPECT_TRUE(accessor->setProperties(loader, otherClass, refused).isNull());
  EXPECT_EQ(refused.code, -229750);
  tStatus2 failedAdd;
  EXPECT_TRUE(accessor->addObject(BootLoader, wrongKind, failedAdd).isNull());
  EXPECT_EQ(failedAdd.code, -89000);
  accessor->commit(status);
  tPropertyBag after;
  accessor->getProperties(loader, after, status);
  EXPECT_EQ(get<tString>(after, 12130).str(), u"loader-b");
  EXPECT_EQ(get<tSSGUID>(after, 10688), kTextBootLoader);
  EXPECT_EQ(objectsOf(BootLoader).size(), 1u);
  EXPECT_EQ(status.code, 0);
}

TEST_F(Products, TheSaveRefusesAccessoriesThatTheirDeviceCannotTake) {
  const tString device = saveDevice(kTwoConnectorDevice);
  const tSSGUID host = deviceNamed(device);
  const struct {
    tSSGUID classID;
    std::uint32_t connector;
    std::vector<double> gains;
    std::int32_t code;
  } cases[] = {
      {kTerminalBlock, 2, {}, -201045},     // the device has connectors 0 and 1
      {kSensorBox, 1, {}, -201046},         // connector 1 takes only the terminal block
      {kTerminalBlock, 0, {4.0}, -201048},  // the class has no gain of 1/4
      {kTerminalBlock, 0, {2.0, 100.0}, 0},
  };
  for (const auto& c : cases) {
    tStatus2 status;
    tStorageSessionWriterWithLock writer(session, status);
    const tSSGUID accessory =
        nStorageSessionAccessory::createAccessory(writer, c.classID, host, c.connector, status);
    if (!c.gains.empty()) writer.setAttributeF64Vtr(accessory, 9542, c.gains, status);
    ASSERT_EQ(status.code, 0);
    writer.save(status);
    EXPECT_EQ(status.code, c.code) << c.connector;
    tStatus2 reverting;
    writer.revert(reverting);
  }
  // A second accessory moved onto a taken connector.
  tStatus2 status;
  tStorageSessionWriterWithLock writer(session, status);
  const tSSGUID moved = nStorageSessionAccessory::createAccessory(writer, kTerminalBlock, host, 1, status);
  writer.setAttributeU32(moved, 9540, 0, status);
  writer.save(status);
  EXPECT_EQ(status.code, -201047);
}

}  // namespace
