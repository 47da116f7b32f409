#include <gtest/gtest.h>

#include "bags.h"
#include "qwms/access/tStorageSessionReaderWithLock.h"
#include "qwms/access/tStorageSessionWriterWithLock.h"
#include "qwms/classes/nStorageClassStaticQueries.h"
#include "qwms/session/tStorageSessionBuilderAndBroker.h"
#include "qwms/zys/classAccessors/iStorageClassAccessorZYS.h"
#include "qwms/zys/classAccessors/tStorageClassAccessorZYSDevice.h"
#include "qwms/zys/tStorageAccessorZYS.h"
#include "qwms/zys/zysStore.h"
#include "qwtvcu/tTVCConfiguration.h"

namespace {

using namespace nTest;
using tBroker = tStorageSessionBuilderAndBroker;

constexpr tSSGUID kPCIDevice{0xC1991D10, 0xC495, 0x5EF1, {0xA2, 0x12, 0x5B, 0xF7, 0x1E, 0xD1, 0x4A, 0x12}};

class StoredDevices : public testing::Test {
 protected:
  void SetUp() override {
    tStatus2 status;
    session = tBroker::getSession(tURL(), status);
    ASSERT_EQ(status.code, 0);
  }
  void TearDown() override {
    tStatus2 status;
    tBroker::releaseSession(session, status);
    // The broker keeps the local store's session open; nothing of this test outlives it.
    EXPECT_EQ(tBroker::clearCacheAndGetReferenceCount(status), 0u);
  }
  /// Adds a real PCI device through a writer of the system's own code and saves.
  tSSGUID addPCIDevice(const char16_t* name, tStatus2& status) {
    tPropertyBag bag;
    put(bag, 10688, kPCIDevice);
    put(bag, 9553, name);
    put(bag, 1585, u"PCI-7732");
    put(bag, 8989, std::uint32_t{30043});
    {
      tStorageSessionWriterWithLock writer(session, 1, status);
      writer.addObject(tStorageClass::Device, bag, status);
      writer.save(status);
    }
    tStorageSessionReaderWithLock reader(session, status);
    tSSGUID device;
    reader.getObjectGUIDFromName(tStorageClass::Device, tString(name), device, status);
    return device;
  }
  iStorageSession* session = nullptr;
};

TEST_F(StoredDevices, ARealPCIDeviceIsDiscoveredByTheSystemAndOnlyNotPresentMayADeleteRemoveIt) {
  tStatus2 status;
  const tSSGUID device = addPCIDevice(u"Dev1", status);
  ASSERT_EQ(status.code, 0);
  {
    tStorageSessionReaderWithLock reader(session, status);
    tPropertyBag bag;
    reader.getProperties(device, bag, status);
    EXPECT_EQ(reader.getStorageClassForObject(device, status), tStorageClass::Device);
    EXPECT_EQ(get<tSSGUID>(bag, 10688), kPCIDevice);
    EXPECT_EQ(text(bag, 9553), u"Dev1");
    EXPECT_EQ(get<std::int32_t>(bag, 8998), 12582);
    EXPECT_FALSE(bag.contains(10685));
    EXPECT_FALSE(bag.contains(8906));
    EXPECT_EQ(reader.isOSDiscoveredDevice(device, status), 1u);
    ASSERT_EQ(status.code, 0);
  }
  {
    tStatus2 refused;
    tStorageSessionWriterWithLock client(session, refused);
    client.deleteObject(device, 1, refused);
    EXPECT_EQ(refused.code, -223802);
  }
  {
    tStorageSessionWriterWithLock writer(session, 1, status);
    writer.setAttributeU32(device, 10685, 1, status);
    writer.save(status);
    ASSERT_EQ(status.code, 0);
  }
  {
    tStorageSessionReaderWithLock reader(session, status);
    tPropertyBag bag;
    reader.getProperties(device, bag, status);
    EXPECT_EQ(get<std::uint32_t>(bag, 10685), 1u);
    EXPECT_EQ(reader.isOSDiscoveredDevice(device, status), 0u);
    tStatus2 reason;
    EXPECT_EQ(reader.isInInvalidState(device, reason, status), 1u);
    EXPECT_EQ(reason.code, -88705);
    EXPECT_EQ(status.code, 0);
  }
  {
    tStorageSessionWriterWithLock client(session, status);
    client.deleteObject(device, 1, status);
    client.save(status);
    EXPECT_EQ(status.code, 0);
  }
  tStorageSessionReaderWithLock reader(session, status);
  std::vector<tString> names;
  reader.appendObjectNamesForStorageClass(tStorageClass::Device, names, status);
  EXPECT_TRUE(names.empty());
  EXPECT_EQ(status.code, 0);
}

TEST_F(StoredDevices, ABagWithoutANameIsRefusedBeforeTheStoredNameIsTouched) {
  tStatus2 status;
  const tSSGUID device = addPCIDevice(u"Named", status);
  ASSERT_EQ(status.code, 0);
  // The configuration-store accessor itself, as a session's save reaches it.
  nZYS::IzysStorage* store = tZYSStorageBroker::createStorage(tURL(), status);
  nQWTVC100::tTVCConfiguration* configuration = nQWTVC100::tTVCConfiguration::initialize4(store, status);
  {
    tStorageAccessorZYS accessor(tURL(), store, configuration, status);
    ASSERT_EQ(status.code, 0);
    tPropertyBag bag;
    accessor.getProperties(device, bag, status);
    bag.removeAttribute(9553);
    tStatus2 refused;
    EXPECT_TRUE(accessor.setProperties(device, bag, refused).isNull());
    EXPECT_EQ(refused.code, -201266);
    tPropertyBag after;
    accessor.getProperties(device, after, status);
    EXPECT_EQ(text(after, 9553), u"Named");
    // Another class in 10688 is refused as well.
    put(after, 10688, tSSGUID{0x1});
    tStatus2 otherClass;
    EXPECT_TRUE(accessor.setProperties(device, after, otherClass).isNull());
    EXPECT_EQ(otherClass.code, -229750);
    EXPECT_EQ(status.code, 0);
  }
  tStatus2 closing;
  nQWTVC100::tTVCConfiguration::finalize(configuration, closing);
  store->release();
}

TEST_F(StoredDevices, TheRegistryAnswersByClassAndByObject) {
  tStatus2 status;
  std::vector<tStorageClass> classes;
  iStorageClassAccessorZYS::getSupportedStorageClasses(classes, status);
  ASSERT_EQ(classes.size(), 20u);
  EXPECT_EQ(static_cast<std::int32_t>(classes.front()), 15869);
  EXPECT_EQ(static_cast<std::int32_t>(classes.back()), 16150);
  for (tStorageClass storageClass : {tStorageClass::None, tStorageClass::FileHeader}) {
    tStatus2 adding;
    iStorageClassAccessorZYS::getAccessorForStorageClass(storageClass, status)
        .addObject({}, tPropertyBag(), adding);
    EXPECT_EQ(adding.code, -50150);
  }
  {
    tStorageSessionReaderWithLock reader(session, status);
    tStatus2 asking;
    EXPECT_EQ(reader.getStorageClassForObject(tSSGUID{0x12345678}, asking), tStorageClass::None);
  }
  const tSSGUID device = addPCIDevice(u"Dev7", status);
  ASSERT_EQ(status.code, 0);
  const tURL local;
  nZYS::IzysStorage* store = tZYSStorageBroker::createStorage(local, status);
  nQWTVC100::tTVCConfiguration* configuration = nQWTVC100::tTVCConfiguration::initialize4(store, status);
  const tZYSAccessorContext context{&local, store, configuration, nullptr};
  EXPECT_EQ(iStorageClassAccessorZYS::getAccessorForObject(context, device, status).getStorageClass(status),
            tStorageClass::Device);
  EXPECT_EQ(status.code, 0);
  tStatus2 unknown;
  const iStorageClassAccessorZYS& none =
      iStorageClassAccessorZYS::getAccessorForObject(context, tSSGUID{0x12345678}, unknown);
  EXPECT_EQ(unknown.code, -201233);
  EXPECT_EQ(none.getStorageClass(status), tStorageClass::None);
  tStatus2 closing;
  nQWTVC100::tTVCConfiguration::finalize(configuration, closing);
  store->release();
}

TEST(DeviceClasses, DerivedKindsBelongToTheirOwnAccessors) {
  const struct {
    tStorageClass storageClass;
    std::uint32_t device;
  } cases[] = {{tStorageClass::Device, 1},         {tStorageClass::LMBRModule, 0},
               {tStorageClass::KDMModule, 0},      {tStorageClass::ZMODModule, 0},
               {tStorageClass::ZMODChassis, 0},    {tStorageClass::TrellixCard, 0},
               {tStorageClass::TrellixCarrier, 0}, {tStorageClass::TrellixDevice, 0},
               {tStorageClass::TerravoxDevice, 0}, {tStorageClass::TerravoxBank, 0},
               {tStorageClass::Scale, 0}};
  for (const auto& c : cases) {
    tStatus2 status;
    tSSGUID classID;
    nStorageClassStaticQueries::getClassFromStorageClass(c.storageClass, classID, status);
    EXPECT_EQ(isZYSDeviceClass(tURL(), classID, status), c.device) << static_cast<int>(c.storageClass);
    EXPECT_EQ(status.code, 0);
  }
  tStatus2 status;
  EXPECT_EQ(isZYSDeviceClass(tURL(), kPCIDevice, status), 1u);
}

TEST_F(StoredDevices, ASimulatedDeviceIsPhantomPresentAndKeepsNoSerialNumber) {
  tPropertyBag bag;
  put(bag, 10688, kPCIDevice);
  put(bag, 9553, u"Sim");
  put(bag, 1585, u"PCI-7732");
  put(bag, 8989, std::uint32_t{30043});
  put(bag, 8906, std::uint32_t{1});
  put(bag, 1586, std::uint32_t{77});
  tStatus2 status;
  {
    tStorageSessionWriterWithLock writer(session, status);
    writer.addObject(tStorageClass::Device, bag, status);
    writer.save(status);
    ASSERT_EQ(status.code, 0);
  }
  tStorageSessionReaderWithLock reader(session, status);
  tSSGUID device;
  reader.getObjectGUIDFromName(tStorageClass::Device, u"Sim", device, status);
  tPropertyBag read;
  reader.getProperties(device, read, status);
  EXPECT_EQ(get<std::uint32_t>(read, 8906), 1u);
  EXPECT_FALSE(read.contains(12180));
  EXPECT_FALSE(read.contains(10685));
  EXPECT_EQ(get<std::uint32_t>(read, 1586, 99), 0u);
  EXPECT_EQ(reader.isOSDiscoveredDevice(device, status), 0u);
  EXPECT_EQ(status.code, 0);
}

}  // namespace
