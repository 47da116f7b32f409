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

/// A store that refuses to delete one object and passes everything else to the real one.
class tRefusingStorage final : public nZYS::IzysStorage {
 public:
  tRefusingStorage(nZYS::IzysStorage& store, const tSSGUID& refused) : _store(store), _refused(refused) {}
  nZYS::tResult queryInterface(const tSSGUID& iid, void** out) override {
    return _store.queryInterface(iid, out);
  }
  std::uint32_t addRef() override { return 1; }
  std::uint32_t release() override { return 1; }
  nZYS::tResult createQuery(const tSSGUID& classID, std::uint32_t flags, std::uint32_t reserved,
                            nZYS::IzysQuery** query) override {
    return _store.createQuery(classID, flags, reserved, query);
  }
  nZYS::tResult save(std::uint32_t reserved, nZYS::IzysUnknown** result) override {
    return _store.save(reserved, result);
  }
  nZYS::tResult revert() override { return _store.revert(); }
  nZYS::tResult createObject(const tSSGUID& classID, std::uint32_t reserved,
                             nZYS::IzysObject** object) override {
    return _store.createObject(classID, reserved, object);
  }
  nZYS::tResult deleteObject(const tSSGUID& id, nZYS::IzysObject* object) override {
    return id == _refused ? kRefusal : _store.deleteObject(id, object);
  }
  nZYS::tResult getObject(const tSSGUID& id, nZYS::IzysObject** object) override {
    return _store.getObject(id, object);
  }
  nZYS::tResult runQuery(nZYS::IzysQuery* query, nZYS::IzysIDEnumerator** ids) override {
    return _store.runQuery(query, ids);
  }
  static constexpr nZYS::tResult kRefusal = static_cast<nZYS::tResult>(0x80070005);

 private:
  nZYS::IzysStorage& _store;
  tSSGUID _refused;
};

TEST_F(tTerravoxFixture, AStoreDeletionThatFailsIsReportedAndTheRestIsStillDeleted) {
  tStatus2 status;
  const tString name = saveDevice(kDevice3, 1, status);
  ASSERT_EQ(status.code, 0);
  tStoreAccessor store;
  const tSSGUID device = find(tStorageClass::TerravoxDevice, name);
  const std::vector<tSSGUID> banks = banksOf(store, device, kBanks);
  ASSERT_EQ(banks.size(), 3u);
  const tStoredDevice stored = collect(store, device, banks, status);
  // The second bank's sensor record, which nothing owns: device, its hardware, then bank, hardware and
  // sensor record per bank.
  const tSSGUID refused = stored.objects[2 + 3 + 2];
  tRefusingStorage refusing(*store.store, refused);
  const tURL url;
  const tZYSAccessorContext context{&url, &refusing, store.configuration, nullptr};
  tStorageClassAccessorZYSTerravox::deleteTerravox(context, device, status);
  EXPECT_EQ(status.code, tRefusingStorage::kRefusal);
  for (const tSSGUID& each : stored.objects) EXPECT_EQ(store.holds(each), each == refused);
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
