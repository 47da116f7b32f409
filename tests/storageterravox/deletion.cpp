// Deleting a device takes its banks, their TEDS sensor records and every store object they own with it;
// a bank alone cannot be deleted.

#include "fixture.h"
#include "qwms/zys/classAccessors/tStorageClassAccessorZYSTerravox.h"

namespace {

using namespace nTest;

constexpr nZYS::tTag kBanks = 0xEEC00047;
constexpr nZYS::tTag kBanksAgain = 0xEEC0000C;
constexpr nZYS::tTag kHardwareObject = 0x20C00012;

/// The store objects of one device: itself, its hardware object, its banks with theirs, and one sensor
/// record per bank.
struct tStoredDevice {
  tSSGUID device;
  std::vector<tSSGUID> objects;
};

tStoredDevice collect(tStoreAccessor& store, const tSSGUID& device, std::vector<tSSGUID> banks,
                      tStatus2& status) {
  tStoredDevice stored{device, {device}};
  auto hardwareOf = [&](const tSSGUID& object) {
    const IzysObjectEZPtr opened = openZYSObject(store.store, object, status);
    return getZYSObjectID(getZYSReferenceProperty(opened.get(), kHardwareObject, status).get(), status);
  };
  stored.objects.push_back(hardwareOf(device));
  nQWTVC100::tTEDSConfiguration& teds = store.configuration->getTEDSConfiguration();
  for (const tSSGUID& bank : banks) {
    tString name;
    store.configuration->getDeviceConfiguration().getDeviceIdentifier(bank, name, status);
    tSSGUID sensor;
    teds.addTEDSSensorInfo(bank, tString(name.str() + u"/ai0"), 0, sensor, status);
    stored.objects.insert(stored.objects.end(), {bank, hardwareOf(bank), sensor});
  }
  return stored;
}

TEST_F(tTerravoxFixture, DeletingADeviceLeavesNoBankSensorRecordOrOwnedObjectAndSparesAnother) {
  tStatus2 status;
  const tString first = saveDevice(kDevice3, 1, status);
  const tString second = saveDevice(kDevice3, 1, status);
  ASSERT_EQ(status.code, 0);
  tStoredDevice deleted, kept;
  {
    tStoreAccessor store;
    const tSSGUID device = find(tStorageClass::TerravoxDevice, first);
    const std::vector<tSSGUID> banks = banksOf(store, device, kBanks);
    ASSERT_EQ(banks.size(), 3u);
    EXPECT_EQ(banksOf(store, device, kBanksAgain), banks);
    deleted = collect(store, device, banks, status);
    const tSSGUID other = find(tStorageClass::TerravoxDevice, second);
    kept = collect(store, other, banksOf(store, other, kBanks), status);
    store.accessor->commit(status);
    ASSERT_EQ(status.code, 0);
    for (const tSSGUID& each : deleted.objects) EXPECT_TRUE(store.holds(each));
  }

  {
    tStorageSessionWriterWithLock writer(session, status);
    writer.deleteObject(deleted.device, 1, status);
    writer.save(status);
  }
  EXPECT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  tStoreAccessor store;
  for (const tSSGUID& each : deleted.objects) EXPECT_FALSE(store.holds(each));
  for (const tSSGUID& each : kept.objects) EXPECT_TRUE(store.holds(each));
  EXPECT_EQ(banksOf(store, kept.device, kBanks).size(), 3u);
  tStorageSessionReaderWithLock reader(session, status);
  std::vector<tSSGUID> banks;
  reader.appendObjectsForStorageClass(tStorageClass::TerravoxBank, banks, status);
  EXPECT_EQ(banks.size(), 3u);
}

TEST_F(tTerravoxFixture, ABankAloneIsNotDeleted) {
  tStatus2 status;
  const tString name = saveDevice(kDevice3, 1, status);
  ASSERT_EQ(status.code, 0);
  tStoreAccessor store;
  const std::vector<tSSGUID> banks = banksOf(store, find(tStorageClass::TerravoxDevice, name), kBanks);
  ASSERT_EQ(banks.size(), 3u);
  tStatus2 refused;
  store.accessor->deleteObject(banks[1], refused);
  EXPECT_EQ(refused.code, -229750);
  store.accessor->commit(status);
  EXPECT_EQ(status.code, 0);
  EXPECT_TRUE(store.holds(banks[1]));
}

TEST_F(tTerravoxFixture, ADeviceThatTheStoreDoesNotHoldIsReportedWhateverTheStoreSaid) {
  tStoreAccessor store;
  const tURL url;
  const tZYSAccessorContext context{&url, store.store, store.configuration, nullptr};
  const tSSGUID unknown{0x01234567, 0x89AB, 0xCDEF, {1, 2, 3, 4, 5, 6, 7, 8}};
  for (const tSSGUID& device : {unknown, tSSGUID{}}) {
    tStatus2 status;
    tStorageClassAccessorZYSTerravox::deleteTerravox(context, device, status);
    EXPECT_EQ(status.code, -223807);
  }
}

}  // namespace
