// The editing session itself: its copy of the source, reverting it, and writing edits back.

#include <gmock/gmock.h>

#include "fixture.h"
#include "qwavl/tValue.h"
#include "qwms/configUI/tConfigUIStorageSessionAccessor.h"
#include "qwms/teds/tPhysicalChannelTedsInfoCache.h"

extern "C" std::int32_t clearCaches();

namespace {

using namespace nTest;
using tString = tCaseInsensitiveWString;

class EditingSession : public tConfigUIFixture {
 protected:
  void SetUp() override {
    tStatus2 status;
    source = api::getSession(u"", status);
    ASSERT_EQ(status.code, 0);
  }
  void TearDown() override {
    tStatus2 status;
    api::releaseSession(source, status);
    // The sensor caches hold hardware configurations of their own, which go before the store library.
    clearCaches();
    tConfigUIFixture::TearDown();
  }

  /// A simulated chassis with modules in slots 1, 2 and so on, saved in the source; the chassis first.
  std::vector<tSSGUID> saveChassis(std::initializer_list<tSSGUID> modules, tStatus2& status) {
    std::vector<tString> names;
    {
      tStorageSessionWriterWithLock writer(source, status);
      const tSSGUID chassis = nStorageSessionMultiClass::createProduct(writer, kChassis8, 1, status);
      std::vector<tSSGUID> added{chassis};
      std::uint32_t slot = 1;
      for (const tSSGUID& module : modules)
        added.push_back(
            nStorageSessionMultiClass::createModuleProduct(writer, module, chassis, slot++, status));
      for (const tSSGUID& each : added) writer.getName(each, names.emplace_back(), status);
      writer.save(status);
    }
    std::vector<tSSGUID> saved;
    tStorageSessionReaderWithLock reader(source, status);
    for (std::size_t index = 0; index < names.size(); ++index)
      reader.getObjectGUIDFromName(index == 0 ? tStorageClass::ZMODChassis : tStorageClass::ZMODModule,
                                   names[index], saved.emplace_back(), status);
    return saved;
  }

  iStorageSession* source = nullptr;
};

TEST_F(EditingSession, RevertCopiesTheSourceAgainAndForgetsCreatedObjects) {
  tStatus2 status;
  const auto saved = saveChassis({kInputModule}, status);
  ASSERT_EQ(status.code, 0);
  tConfigUIStorageSessionAccessor editing(u"", 1, status);
  tStorageSessionWriterWithLock* copy = copyWriter(editing.getInMemoryStorageSessionWriterToken(status));
  ASSERT_NE(copy, nullptr);
  const tSSGUID made =
      editing.createNewObjectForInMemoryStorage(kChassis4, {}, tStorageClass::None, 1, 0, status);
  std::uint32_t isNew = 0;
  EXPECT_TRUE(editing.getMatchingObjectGUIDFromSourceStorage(made, isNew, status).isNull());
  EXPECT_EQ(isNew, 1u);
  ASSERT_EQ(status.code, 0);

  editing.revert(status);
  ASSERT_EQ(status.code, 0);
  tStatus2 gone;
  editing.getMatchingObjectGUIDFromSourceStorage(made, isNew, gone);
  EXPECT_EQ(gone.code, -201233);
  // The source's objects are in the copy again, and their matches name objects that the copy holds.
  for (const tSSGUID& object : saved) {
    const tSSGUID match = editing.getMatchingObjectGUIDFromInMemoryStorage(object, status);
    EXPECT_NE(copy->getStorageClassForObject(match, status), tStorageClass::None);
  }
  std::vector<tSSGUID> chassis;
  copy->appendObjectsForStorageClass(tStorageClass::ZMODChassis, chassis, status);
  EXPECT_EQ(chassis.size(), 1u);
  EXPECT_EQ(status.code, 0);
}

TEST_F(EditingSession, SavingAChassisWritesItsModulesAndEveryCreatedObject) {
  tStatus2 status;
  const auto saved = saveChassis({kInputModule, kDigitalModule}, status);
  ASSERT_EQ(status.code, 0);
  tConfigUIStorageSessionAccessor editing(u"", 1, status);
  tStorageSessionWriterWithLock* copy = copyWriter(editing.getInMemoryStorageSessionWriterToken(status));
  const tSSGUID chassis = editing.getMatchingObjectGUIDFromInMemoryStorage(saved[0], status);
  // In the copy: the digital module removed, an output module added in slot 3, and a chassis of its own
  // made elsewhere.
  copy->deleteObject(editing.getMatchingObjectGUIDFromInMemoryStorage(saved[2], status), 1, status);
  editing.createNewObjectForInMemoryStorage(kOutputModule, chassis, tStorageClass::None, 0, 3, status);
  const tSSGUID other =
      editing.createNewObjectForInMemoryStorage(kChassis4, {}, tStorageClass::None, 1, 0, status);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  EXPECT_EQ(stored(tStorageClass::ZMODModule), (std::vector<tSSGUID>{saved[1], saved[2]}));

  tSSGUID written;
  editing.saveObject(chassis, written, status);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  EXPECT_EQ(written, saved[0]);
  const std::vector<tSSGUID> modules = stored(tStorageClass::ZMODModule);
  EXPECT_EQ(modules.size(), 2u);
  EXPECT_THAT(modules, testing::Contains(saved[1]));
  EXPECT_THAT(modules, testing::Not(testing::Contains(saved[2])));
  EXPECT_EQ(stored(tStorageClass::ZMODChassis).size(), 2u);
  // Every saved object has its counterpart in the source now.
  std::uint32_t isNew = 1;
  EXPECT_FALSE(editing.getMatchingObjectGUIDFromSourceStorage(other, isNew, status).isNull());
  EXPECT_EQ(isNew, 0u);

  // A second save carries a rename of the chassis, which its modules follow.
  copy->setName(chassis, u"Edited", 1, status);
  editing.saveObject(chassis, written, status);
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(storedName(saved[0]), u"Edited");
  tStorageSessionReaderWithLock reader(source, status);
  for (const tSSGUID& module : modules) {
    tSSGUID parent;
    reader.getParent(module, parent, status);
    EXPECT_EQ(parent, saved[0]);
  }
  EXPECT_EQ(status.code, 0);
}

TEST_F(EditingSession, ARenameOfTheChassisAndAModuleAddedToItShareOneSave) {
  tStatus2 status;
  const auto saved = saveChassis({kInputModule}, status);
  ASSERT_EQ(status.code, 0);
  tConfigUIStorageSessionAccessor editing(u"", 1, status);
  tStorageSessionWriterWithLock* copy = copyWriter(editing.getInMemoryStorageSessionWriterToken(status));
  const tSSGUID chassis = editing.getMatchingObjectGUIDFromInMemoryStorage(saved[0], status);
  copy->setName(chassis, u"Edited", 1, status);
  editing.createNewObjectForInMemoryStorage(kOutputModule, chassis, tStorageClass::None, 0, 2, status);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();

  tSSGUID written;
  editing.saveObject(chassis, written, status);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  EXPECT_EQ(storedName(saved[0]), u"Edited");
  const std::vector<tSSGUID> modules = stored(tStorageClass::ZMODModule);
  ASSERT_EQ(modules.size(), 2u);
  tStorageSessionReaderWithLock reader(source, status);
  for (const tSSGUID& module : modules) {
    tSSGUID parent;
    reader.getParent(module, parent, status);
    EXPECT_EQ(parent, saved[0]);
  }
  EXPECT_EQ(status.code, 0);
}

TEST_F(EditingSession, AnotherCreatedObjectReachesTheSourceWithWhatWasMadeWithIt) {
  // A distributed device is made with its three banks; saving an unrelated chassis brings all four.
  constexpr tSSGUID kBankDevice{0xC2A8F3D1, 0x6E47, 0x5B09, {0x8D, 0x15, 0xB4, 0xE0, 0x7A, 0x93, 0xC6, 0x2F}};
  tStatus2 status;
  tConfigUIStorageSessionAccessor editing(u"", 1, status);
  const tSSGUID chassis =
      editing.createNewObjectForInMemoryStorage(kChassis8, {}, tStorageClass::None, 1, 0, status);
  editing.createNewObjectForInMemoryStorage(kBankDevice, {}, tStorageClass::None, 1, 0, status);
  tSSGUID written;
  editing.saveObject(chassis, written, status);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  EXPECT_EQ(stored(tStorageClass::TerravoxDevice).size(), 1u);
  const std::vector<tSSGUID> banks = stored(tStorageClass::TerravoxBank);
  EXPECT_EQ(banks.size(), 3u);
  // The banks are matched to their copies for the next save.
  for (const tSSGUID& bank : banks)
    EXPECT_FALSE(editing.getMatchingObjectGUIDFromInMemoryStorage(bank, status).isNull());
  EXPECT_EQ(status.code, 0);
}

TEST_F(EditingSession, ARefusedDeletionFailsTheSaveAndWritesNothing) {
  // A real chassis with a real module: both are found by the system, and a client may not delete them.
  tStatus2 status;
  tSSGUID chassis, module;
  {
    tStorageSessionWriterWithLock system(source, 1, status);
    chassis = nStorageSessionMultiClass::createProduct(system, kChassis8, 0, status);
    module = nStorageSessionMultiClass::createModuleProduct(system, kInputModule, chassis, 1, status);
    system.save(status);
    ASSERT_EQ(status.code, 0);
  }
  chassis = stored(tStorageClass::ZMODChassis).at(0);
  module = stored(tStorageClass::ZMODModule).at(0);
  tConfigUIStorageSessionAccessor editing(u"", 1, status);
  tStorageSessionWriterWithLock* copy = copyWriter(editing.getInMemoryStorageSessionWriterToken(status));
  // In the copy the module moves to another chassis, so that saving this one would delete it.
  copy->setAttributeString(editing.getMatchingObjectGUIDFromInMemoryStorage(module, status), 10679,
                           u"Elsewhere", status);
  const tSSGUID made =
      editing.createNewObjectForInMemoryStorage(kChassis4, {}, tStorageClass::None, 1, 0, status);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  tSSGUID written;
  editing.saveObject(editing.getMatchingObjectGUIDFromInMemoryStorage(chassis, status), written, status);
  EXPECT_EQ(status.code, -223802);
  EXPECT_TRUE(written.isNull());
  EXPECT_EQ(stored(tStorageClass::ZMODModule), std::vector<tSSGUID>{module});
  EXPECT_EQ(stored(tStorageClass::ZMODChassis), std::vector<tSSGUID>{chassis});
  // The chassis made in the copy still waits for a save.
  std::uint32_t isNew = 0;
  tStatus2 asking;
  editing.getMatchingObjectGUIDFromSourceStorage(made, isNew, asking);
  EXPECT_EQ(isNew, 1u);
}

// One basic sensor record of template 12, one byte in each element.
const std::vector<std::uint8_t> kRecord{0x0D, 0x31, 0x4A, 0x00, 0x12, 0x34, 0x56, 0x78,
                                        0x30, 0,    0,    0,    0,    0,    0};

TEST_F(EditingSession, AChannelRefreshedFromTheSensorCacheKeepsItsSourceCounterpart) {
  tStatus2 status;
  const auto saved = saveChassis({kInputModule}, status);
  tString module;
  tSSGUID channel;
  {
    tStorageSessionWriterWithLock writer(source, status);
    writer.getName(saved[1], module, status);
    tPropertyBag bag;
    bag.setValue(10702, nQWAVL100::tValue(tString(module.str() + u"/ai0")), status);
    bag.setValue(8671, nQWAVL100::tValue(std::vector<std::uint32_t>(kRecord.begin(), kRecord.end())), status);
    bag.setValue(10871, nQWAVL100::tValue(std::uint32_t{1}), status);
    writer.addObject(tStorageClass::PhysicalChannel, bag, status);
    writer.save(status);
    ASSERT_EQ(status.code, 0);
    channel = stored(tStorageClass::PhysicalChannel).at(0);
  }
  // The host holds a record for the channel, read from the hardware, that the store does not have yet.
  const tString name(module.str() + u"/ai0");
  tPhysicalChannelTedsInfoManager& sensors = tPhysicalChannelTedsInfoManager::getInstanceRef();
  sensors.setTedsBitstream(u"", name, kRecord, 0, 0, status);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  tConfigUIStorageSessionAccessor editing(u"", 1, status);
  const tSSGUID before = editing.getMatchingObjectGUIDFromInMemoryStorage(channel, status);
  editing.updateHardwareTedsInfo(name, status);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  const tSSGUID after = editing.getMatchingObjectGUIDFromInMemoryStorage(channel, status);
  EXPECT_NE(after, before);
  tStorageSessionWriterWithLock* copy = copyWriter(editing.getInMemoryStorageSessionWriterToken(status));
  EXPECT_EQ(copy->getAttributeU32(after, 10871, status), 0u);
  // The host dropped its pending record, to read the hardware's again.
  tTedsBitstream pending;
  std::uint32_t layout = 0, isVirtual = 0;
  tStatus2 reading;
  sensors.getTedsBitstream(u"", name, pending, layout, isVirtual, reading);
  EXPECT_TRUE(reading.isFatal() || pending != kRecord || isVirtual != 0);

  // The next save updates the stored channel instead of adding a second one.
  tSSGUID written;
  editing.saveObject(editing.getMatchingObjectGUIDFromInMemoryStorage(saved[1], status), written, status);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  EXPECT_EQ(stored(tStorageClass::PhysicalChannel), std::vector<tSSGUID>{channel});
  tStorageSessionReaderWithLock reader(source, status);
  EXPECT_EQ(reader.getAttributeU32(channel, 10871, status), 0u);
  EXPECT_EQ(status.code, 0);
}

TEST_F(EditingSession, RefusesUnknownObjectsTypesAndNumbers) {
  tStatus2 status;
  tConfigUIStorageSessionAccessor editing(u"", 1, status);
  const tSSGUID chassis =
      editing.createNewObjectForInMemoryStorage(kChassis8, {}, tStorageClass::None, 1, 0, status);
  ASSERT_EQ(status.code, 0);
  tString url;
  editing.getURL(tConfigUIStorageSessionURLType::Copy, url, status);
  EXPECT_EQ(url.str().rfind(u"127.0.0.1:INMEMORYSTORAGE={", 0), 0u) << narrowed(url.str());
  const struct {
    const char* call;
    std::function<void(tStatus2&)> call_;
    std::int32_t code;
  } cases[] = {
      {"url type",
       [&](tStatus2& each) { editing.getURL(static_cast<tConfigUIStorageSessionURLType>(2), url, each); },
       -229750},
      {"chassis 0", [&](tStatus2& each) { editing.setDefaultNameForPXIDevice(chassis, 0, 2, each); },
       -201151},
      {"unknown source",
       [&](tStatus2& each) { editing.getMatchingObjectGUIDFromInMemoryStorage(kChassis8, each); }, -201233},
      {"unknown copy",
       [&](tStatus2& each) {
         tSSGUID written;
         editing.saveObject(kChassis8, written, each);
       },
       -201233},
      {"unknown class",
       [&](tStatus2& each) {
         editing.createNewObjectForInMemoryStorage(tSSGUID{0x12345678, 1, 2, {1, 2, 3, 4, 5, 6, 7, 8}}, {},
                                                   tStorageClass::None, 1, 0, each);
       },
       -224509},
  };
  for (const auto& [name, call, code] : cases) {
    tStatus2 each;
    call(each);
    EXPECT_EQ(each.code, code) << name;
  }
  editing.setDefaultNameForPXIDevice(chassis, 1, 2, status);
  tString name;
  copyWriter(editing.getInMemoryStorageSessionWriterToken(status))->getName(chassis, name, status);
  EXPECT_EQ(name.str(), u"PXI1Slot2");
}

}  // namespace
