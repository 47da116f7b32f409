// Global channels, tasks and scales as objects of the configuration store of this machine.

#include <gtest/gtest.h>

#include "qwms/bags/tPropertyBag.h"
#include "qwms/zys/classAccessors/iStorageClassAccessorZYS.h"
#include "qwms/zys/tSoftwareResourceStorageZYS.h"
#include "qwms/zys/zysStore.h"
#include "zysTesting.h"

namespace {

using namespace nTest;

/// The software resources of a fresh transaction on this machine's store.
class Resources : public testing::Test {
 protected:
  void SetUp() override { open(); }
  void open() {
    tStatus2 status;
    store = IzysStorageEZPtr(tZYSStorageBroker::createStorage(tURL(), status));
    ASSERT_EQ(status.code, 0);
    resources = std::make_unique<tSoftwareResourceStorageZYS>(store.get(), status);
    ASSERT_EQ(status.code, 0);
  }
  void commit() {
    tStatus2 status;
    resources->commit(status);
    ASSERT_EQ(status.code, 0);
  }
  /// A new store object that sees only what was saved.
  void reopen() {
    resources.reset();
    store.reset();
    open();
  }
  IzysObjectEZPtr object(const tSSGUID& id) {
    tStatus2 status;
    return openZYSObject(store.get(), id, status);
  }
  void writeStream(const tSSGUID& id, std::vector<std::uint8_t> bytes) {
    tStatus2 status;
    writeZYSStream(object(id).get(), 0xE2C0001F, bytes.data(), static_cast<std::uint32_t>(bytes.size()),
                   status);
    ASSERT_EQ(status.code, 0);
  }
  std::vector<std::uint8_t> readStream(const tSSGUID& id) {
    tStatus2 status;
    std::vector<std::uint8_t> bytes;
    readZYSStream(object(id).get(), 0xE2C0001F, bytes, status);
    return bytes;
  }

  IzysStorageEZPtr store;
  std::unique_ptr<tSoftwareResourceStorageZYS> resources;
};

TEST_F(Resources, GlobalChannelsAndTasksShareOneNameSpace) {
  tStatus2 status;
  const tSSGUID taskID = resources->addTask(task(u"Shared"), status);
  ASSERT_EQ(status.code, 0);
  resources->addChannel(channel(u"", u"shared"), status);
  EXPECT_EQ(status.code, -201028);
  tStatus2 second;
  resources->addTask(task(u"SHARED"), second);
  EXPECT_EQ(second.code, -201028);
  // A channel of a task may carry a task's name; a task may not take a global channel's.
  tStatus2 local;
  resources->addChannel(channel(u"Shared", u"Shared"), local);
  resources->addChannel(channel(u"", u"Temp"), local);
  EXPECT_EQ(local.code, 0);
  resources->addTask(task(u"temp"), local);
  EXPECT_EQ(local.code, -201028);
  tStatus2 looking;
  EXPECT_EQ(resources->findTaskIDForName(u"shared", looking), taskID);
  EXPECT_TRUE(resources->findTaskIDForName(u"Other", looking).isNull());
  EXPECT_EQ(looking.code, -201233);
}

TEST_F(Resources, ChannelsKeepTheirGUIDThroughOverwritesRenamesAndMoves) {
  tStatus2 status;
  resources->addTask(task(u"TaskA"), status);
  tSSGUID blob;
  const tSSGUID global = resources->addChannel(channel(u"", u"Temp"), blob, status);
  EXPECT_FALSE(blob.isNull());
  tSSGUID again;
  EXPECT_EQ(resources->addChannel(channel(u"", u"Temp"), again, status), global);
  EXPECT_EQ(again, blob);
  const tSSGUID local = resources->addChannel(channel(u"TaskA", u"Ch0"), status);
  ASSERT_EQ(status.code, 0);

  EXPECT_EQ(resources->setChannelSpecification(local, channel(u"TaskA", u"Ch1"), status), local);
  tStatus2 old;
  resources->findChannelIDForName(u"Ch0", u"TaskA", old);
  EXPECT_EQ(old.code, -201233);
  // Moved out of its task, a channel is found only in its new place, also by a fresh reader.
  EXPECT_EQ(resources->setChannelSpecification(local, channel(u"", u"Moved"), status), local);
  commit();
  reopen();
  std::vector<tCaseInsensitiveWString> names;
  resources->lookUpNameCache(u"TaskA", names, status);
  EXPECT_TRUE(names.empty());
  resources->lookUpNameCache(u"", names, status);
  std::ranges::sort(names);
  EXPECT_EQ(names, (tNames{u"Moved", u"Temp"}));
  EXPECT_EQ(resources->findChannelIDForName(u"moved", u"", status), local);
  // And moved into a task it has no GUI blob object any more.
  resources->setChannelSpecification(local, channel(u"TaskA", u"Back"), status);
  resources->lookUpNameCache(u"", names, status);
  EXPECT_EQ(names, (tNames{u"Temp"}));
  // A rename onto a task's name is refused, also for a channel of a task.
  tStatus2 onTask;
  resources->setChannelSpecification(local, channel(u"TaskA", u"TaskA"), onTask);
  EXPECT_EQ(onTask.code, -201028);
  EXPECT_EQ(status.code, 0);

  struct tCollect final : tObjectIDNamePairAdder {
    void add(const tObjectIDNamePair& pair, tStatus2&) override { names.push_back(pair.name); }
    tNames names;
  } listed;
  resources->appendChannels(listed, status);
  std::ranges::sort(listed.names);
  EXPECT_EQ(listed.names, (tNames{u"TaskA/Back", u"Temp"}));
}

TEST_F(Resources, TheChangeNumberRisesOncePerTransaction) {
  tStatus2 status;
  EXPECT_EQ(resources->getChangeNumber(status), 0u);
  resources->addChannel(channel(u"", u"One"), status);
  resources->addChannel(channel(u"", u"Two"), status);
  EXPECT_EQ(resources->getChangeNumber(status), 1u);
  // A channel of a task that was not saved from the API does not move the number.
  commit();
  resources->addTask(task(u"T"), status);
  EXPECT_EQ(resources->getChangeNumber(status), 2u);
  commit();
  resources->addChannel(channel(u"T", u"a"), status);
  EXPECT_EQ(resources->getChangeNumber(status), 2u);
  resources->revert(status);
  resources->deleteChannelForName(u"One", u"", status);
  EXPECT_EQ(resources->getChangeNumber(status), 3u);
  EXPECT_EQ(status.code, 0);
}

TEST_F(Resources, ScalesKeepTheirFieldsAndChangeObjectOnlyWithTheirClass) {
  tStatus2 status;
  for (tScaleType type : {kScaleTypeLinear, kScaleTypeMapRanges, kScaleTypePolynomial, kScaleTypeTable}) {
    const std::u16string name = u"S" + std::u16string(1, static_cast<char16_t>(u'0' + type % 10));
    const tSSGUID id = resources->addScale(scale(name, type), status);
    tScaleSpecification back;
    EXPECT_TRUE(resources->getScaleSpecification(id, back, status));
    EXPECT_EQ(back, scale(name, type)) << type;
  }
  const tSSGUID linear = resources->addScale(scale(u"Gain", kScaleTypeLinear), status);
  tStatus2 twice;
  resources->addScale(scale(u"GAIN", kScaleTypePolynomial), twice);
  EXPECT_EQ(twice.code, -201028);
  EXPECT_EQ(resources->storeScaleSpecification(scale(u"Gain", kScaleTypePolynomial), status), linear);
  const tSSGUID table = resources->storeScaleSpecification(scale(u"Gain", kScaleTypeTable), status);
  EXPECT_NE(table, linear);
  EXPECT_EQ(resources->setScaleSpecification(table, scale(u"Renamed", kScaleTypeTable), status), table);
  tStatus2 old;
  resources->findScaleIDForName(u"Gain", old);
  EXPECT_EQ(old.code, -201233);
  // Only scale objects are a scale's to delete.
  const tSSGUID taskID = resources->addTask(task(u"T"), status);
  EXPECT_FALSE(resources->deleteScale(taskID, status));
  EXPECT_FALSE(resources->deleteScale(tSSGUID::generateGUID(), status));
  EXPECT_TRUE(resources->deleteScale(table, status));
  EXPECT_EQ(status.code, 0);
  tStatus2 badType;
  resources->storeScaleSpecification(scale(u"Odd", 10100), badType);
  EXPECT_EQ(badType.code, -50150);
}

TEST_F(Resources, ReadsTellObjectsOfOtherClassesApart) {
  tStatus2 status;
  const tSSGUID taskID = resources->addTask(task(u"T"), status);
  tSSGUID blob;
  const tSSGUID channelID = resources->addChannel(channel(u"", u"G"), blob, status);
  ASSERT_EQ(status.code, 0);
  tChannelSpecification readChannel;
  tChannelTaskSpecification readTask;
  tStatus2 channelOfTask, taskOfBlob;
  EXPECT_FALSE(resources->getChannelSpecification(taskID, readChannel, channelOfTask));
  EXPECT_EQ(channelOfTask.code, -201233);
  EXPECT_FALSE(resources->getTaskSpecification(blob, readTask, taskOfBlob));
  EXPECT_EQ(taskOfBlob.code, -201233);
  // The GUI blob of a channel that is still there deletes nothing.
  EXPECT_FALSE(resources->deleteChannel(blob, status));
  EXPECT_TRUE(resources->getChannelSpecification(channelID, readChannel, status));
  EXPECT_EQ(status.code, 0);
}

TEST_F(Resources, AssistantBlobsOfOneByteCountAsNone) {
  tStatus2 status;
  tSSGUID blob;
  resources->addChannel(channel(u"", u"G"), blob, status);
  const tSSGUID taskID = resources->addTask(task(u"T"), status);
  EXPECT_FALSE(resources->hasAssistantBlob(blob, status));
  const std::uint8_t two[] = {1, 2};
  writeZYSStream(object(blob).get(), 0xE2C00012, two, 2, status);
  EXPECT_TRUE(resources->hasAssistantBlob(blob, status));
  EXPECT_FALSE(resources->hasAssistantBlob(taskID, status));
  EXPECT_FALSE(resources->hasAssistantBlob(tSSGUID::generateGUID(), status));
  EXPECT_EQ(status.code, 0);
}

TEST_F(Resources, DamagedStreamsGiveAnErrorAndLeaveOtherObjectsReadable) {
  tStatus2 status;
  tChannelTaskSpecification full = task(u"T");
  full.getReadAttributeDataBlockRef(status) = {1, 2, 3};
  full.getWriteAttributeDataBlockRef(status) = {4};
  const tSSGUID taskID = resources->addTask(full, status);
  tSSGUID blob;
  const tSSGUID channelID = resources->addChannel(channel(u"", u"G"), blob, status);
  const tSSGUID healthy = resources->addChannel(channel(u"", u"Healthy"), status);
  ASSERT_EQ(status.code, 0);
  tChannelTaskSpecification back;
  ASSERT_TRUE(resources->getTaskSpecification(taskID, back, status));
  EXPECT_EQ(back.getReadAttributeDataBlockRef(status), (std::vector<std::uint8_t>{1, 2, 3}));
  EXPECT_EQ(back.getWriteAttributeDataBlockRef(status), (std::vector<std::uint8_t>{4}));

  const std::vector<std::uint8_t> taskStream = readStream(taskID), channelStream = readStream(channelID);
  auto newer = [](std::vector<std::uint8_t> bytes) {
    bytes[3] = 0x01;  // 0x0100C001
    return bytes;
  };
  const struct {
    std::vector<std::uint8_t> taskBytes, channelBytes;
    std::int32_t taskCode, channelCode;
  } cases[] = {
      {newer(taskStream), newer(channelStream), -200470, -200469},
      {{taskStream.begin(), taskStream.begin() + 9},
       {channelStream.begin(), channelStream.begin() + 9},
       -50150,
       -50150},
      {{}, {}, -50150, -50150},
  };
  for (const auto& [taskBytes, channelBytes, taskCode, channelCode] : cases) {
    writeStream(taskID, taskBytes);
    writeStream(channelID, channelBytes);
    tStatus2 readingTask, readingChannel;
    tChannelSpecification readChannel;
    EXPECT_FALSE(resources->getTaskSpecification(taskID, back, readingTask));
    EXPECT_EQ(readingTask.code, taskCode);
    EXPECT_FALSE(resources->getChannelSpecification(channelID, readChannel, readingChannel));
    EXPECT_EQ(readingChannel.code, channelCode);
    tStatus2 other;
    EXPECT_TRUE(resources->getChannelSpecification(healthy, readChannel, other));
    EXPECT_EQ(other.code, 0);
  }
}

}  // namespace

namespace {

TEST_F(Resources, DamagedAttributeBlocksOfStoredChannelsGiveAnErrorAndNoBag) {
  const std::vector<std::uint8_t> blocks[] = {
      {0, 1, 0, 0, 0, 8, 0, 0, 0, 9, 0, 0, 0, 1},               // no end mark
      {0, 12, 0, 0, 0, 8, 0, 0, 0, 9, 0, 0, 0, 5, 0xFF, 0xFF},  // a channel name outside the table
  };
  tStatus2 status;
  const tSSGUID healthy = resources->addChannel(channel(u"", u"Healthy"), status);
  const tURL local;
  const tZYSAccessorContext context{&local, store.get(), nullptr, resources.get()};
  const iStorageClassAccessorZYS& channels =
      iStorageClassAccessorZYS::getAccessorForStorageClass(tStorageClass::Channel, status);
  ASSERT_EQ(status.code, 0);
  int n = 0;
  for (const auto& block : blocks) {
    tChannelSpecification damaged = channel(u"", u"Damaged" + std::u16string(1, u'0' + n++));
    damaged.getChannelAttributeDataBlockRef(status) = block;
    const tSSGUID id = resources->addChannel(damaged, status);
    ASSERT_EQ(status.code, 0);
    tPropertyBag bag;
    tStatus2 reading;
    channels.getProperties(context, id, bag, reading);
    EXPECT_EQ(reading.code, -50150);
    EXPECT_TRUE(bag.empty());
    tStatus2 other;
    channels.getProperties(context, healthy, bag, other);
    EXPECT_EQ(other.code, 0);
    EXPECT_FALSE(bag.empty());
  }
}

}  // namespace

namespace {

TEST_F(Resources, ClassAccessorsDeleteOnlyTheirOwnObjectsAndNoGUIBlobOfALiveOne) {
  tStatus2 status;
  tSSGUID channelBlob;
  const tSSGUID global = resources->addChannel(channel(u"", u"Temp"), channelBlob, status);
  const tSSGUID taskID = resources->addTask(task(u"Acquire"), status);
  const tSSGUID taskBlob = getZYSObjectID(
      resources->findGUIBlobObjectForName(kZYSTaskGUIBlobClass, u"Acquire", status).get(), status);
  ASSERT_EQ(status.code, 0);
  const tURL local;
  const tZYSAccessorContext context{&local, store.get(), nullptr, resources.get()};
  const iStorageClassAccessorZYS& channels =
      iStorageClassAccessorZYS::getAccessorForStorageClass(tStorageClass::Channel, status);
  const iStorageClassAccessorZYS& tasks =
      iStorageClassAccessorZYS::getAccessorForStorageClass(tStorageClass::Task, status);
  const struct {
    const iStorageClassAccessorZYS* accessor;
    tSSGUID object;
  } refused[] = {{&channels, channelBlob}, {&channels, taskID}, {&tasks, taskBlob}, {&tasks, global}};
  for (const auto& [accessor, object] : refused) {
    tStatus2 deleting;
    accessor->deleteObject(context, object, deleting);
    EXPECT_EQ(deleting.code, -201233);
  }
  tChannelSpecification stillThere;
  tChannelTaskSpecification taskStillThere;
  EXPECT_TRUE(resources->getChannelSpecification(global, stillThere, status));
  EXPECT_TRUE(resources->getTaskSpecification(taskID, taskStillThere, status));
  EXPECT_TRUE(object(channelBlob));
  EXPECT_TRUE(object(taskBlob));
  channels.deleteObject(context, global, status);
  tasks.deleteObject(context, taskID, status);
  EXPECT_EQ(status.code, 0);
  tStatus2 gone;
  EXPECT_FALSE(resources->getChannelSpecification(global, stillThere, gone));
  EXPECT_TRUE(resources->findChannelIDForName(u"Temp", u"", gone).isNull());
  EXPECT_FALSE(resources->findTaskObjectForName(u"Acquire", status));
}

}  // namespace
