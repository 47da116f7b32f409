// A task on the simulated device with local and global channels, one custom scale that they share and
// changed timing, saved to the configuration store and to INI and JSON texts, and loaded and read again.

#include <cmath>

#include "fixture.h"
#include "qwmas/channels/tChannelTaskExpertData.h"
#include "qwmas/experts/channelSpecificationLoaders.h"
#include "qwmas/task/tTaskFactory.h"
#include "qwmel/channels/tLocalChannelSpecification.h"
#include "qwms/access/tStorageSessionWriterWithLock.h"
#include "qwms/session/tStorageSessionBuilderAndBroker.h"
#include "qwms/session/tStorageSessionPtr.h"
#include "qwms/session/tURL.h"
#include "qwms/specifications/tChannelTaskSpecification.h"
#include "qwms/specifications/tScaleSpecification.h"
#include "qwms/specifications/tStorageSessionSpecReaderWithLock.h"
#include "qwmsai/saving/taskSaving.h"
#include "qwmsai/scales/customScales.h"
#include "qwtvcu/tTVCConfiguration.h"
#include "support/englishReport.h"
#include "support/reportItems.h"

namespace taskroads {
namespace {

using nQWMAS100::iTask;
using nQWMAS100::tTaskFactory;
using tScaleName =
    nQWMEL200::tAttribute<tCaseInsensitiveWString, nQWMEL200::tScaleNameAttributeSerializationStrategy>;
using tNames = std::list<tCaseInsensitiveWString>;

tCaseInsensitiveWString name(const char16_t* text) { return tCaseInsensitiveWString(text); }

template <class T>
T* partOf(iTask* task) {
  nQWOBK100::tLongStatus ignored = 0;
  tStatus2 own;
  return nQWOBK100::classCast<T>(task->queryInterface(T::staticGetClass(ignored), own));
}

/// The expert data behind the task's channel manager.
nQWMAS100::tChannelTaskExpertData& expertDataOf(iTask* task) {
  return *nQWOBK100::classCast<nQWMAS100::tChannelTaskExpertData>(partOf<nQWMAS100::iChannelManager>(task));
}

/// The one attribute of the ID of a channel, of the attribute class `T`.
template <class T>
T* attributeOf(iTask* task, const char16_t* channel, nQWKVRA100::tAttributeID id) {
  tStatus2 own;
  nQWMEL200::tAttributeList attributes;
  partOf<nQWMAS100::iChannelManager>(task)->getChannelAttributes({name(channel)}, id, attributes, own);
  return attributes.size() == 1 ? nQWOBK100::classCast<T>(attributes.front()) : nullptr;
}

template <class T>
nQWMEL200::tAttribute<T>* timingOf(iTask* task, nQWKVRA100::tAttributeID id) {
  tStatus2 own;
  return nQWOBK100::classCast<nQWMEL200::tAttribute<T>>(
      partOf<nQWMAS100::iMultiDeviceTimingExpert>(task)->getClockMasterTimingAttribute(id, own));
}

/// A voltage channel of Dev1 as the measurement interface makes one: its type and measurement type set,
/// and its custom scale named.
void addVoltage(iTask* task, const char16_t* channel, const char16_t* physical, const char16_t* scale,
                tStatus2& status) {
  nQWMEL200::tLocalChannelSpecification specification(status);
  specification.setName(name(channel), status);
  specification.setEndpointDeviceIdentifier(name(u"Dev1"), status);
  specification.getPhysicalChannelNameVtrRef(status).push_back(name(physical));
  specification.getScaleNameListRef(status).push_back(name(u"_AICustomScale"));
  partOf<nQWMAS100::iChannelManager>(task)->createLocalChannel(specification, status);
  if (status.isFatal()) return;
  attributeOf<nQWMEL200::tAttribute<std::int32_t>>(task, channel, 6271)
      ->setUserDesiredValue(1, 10100, status);
  attributeOf<nQWMEL200::tAttribute<std::int32_t>>(task, channel, 1685)
      ->setUserDesiredValue(1, 10322, status);
  attributeOf<tScaleName>(task, channel, 6112)->setUserDesiredValue(1, name(scale), status);
}

void setRange(iTask* task, const char16_t* channel, double minimum, double maximum, tStatus2& status) {
  attributeOf<nQWMEL200::tAttribute<double>>(task, channel, 6109)->setUserDesiredValue(1, maximum, status);
  attributeOf<nQWMEL200::tAttribute<double>>(task, channel, 6110)->setUserDesiredValue(1, minimum, status);
}

/// Destroys the task at the end of the scope.
struct tOwnedTask {
  iTask* task = nullptr;
  ~tOwnedTask() {
    tStatus2 own;
    if (task) tTaskFactory::destroyTask(task, own);
  }
};

struct SavedTask : tTaskRoad {
  /// First and Third are the task's own channels on ai0 and ai2, Remote a stored global channel on ai1 that
  /// the task loads between them. All three use the stored scale "Shared" (y = 2x + 3); Remote reads -4 to 4
  /// and Third -5 to 5 volts before scaling. The task takes 500 samples at 5000 per second.
  void buildSource() {
    storeLinearScale(u"Shared", 2.0, 3.0);
    {
      tOwnedTask helper{tTaskFactory::createChannelTask(status)};
      addVoltage(helper.task, u"Remote", u"ai1", u"Shared", status);
      setRange(helper.task, u"Remote", -4.0, 4.0, status);
      partOf<nQWMAS100::iChannelManager>(helper.task)
          ->saveChannel(name(u"Remote"), name(u"Remote"), status, 0, 1);
    }
    addVoltage(task, u"First", u"ai0", u"Shared", status);
    part<nQWMAS100::iChannelManager>()->loadGlobalChannel(name(u"Remote"), status);
    addVoltage(task, u"Third", u"ai2", u"Shared", status);
    setRange(task, u"Third", -5.0, 5.0, status);
    setSampleClock(10178, 500, 5000.0);
    ASSERT_EQ(status.code, 0) << where(status);
  }

  /// The saved task's channels, order, settings and a read of all its samples.
  void expectSameTask(iTask* loaded) {
    ASSERT_TRUE(loaded);
    tStatus2 own;
    tNames channels;
    auto* manager = partOf<nQWMAS100::iChannelManager>(loaded);
    manager->getChannelNames(channels, own);
    EXPECT_EQ(channels, (tNames{name(u"First"), name(u"Remote"), name(u"Third")}));
    EXPECT_EQ(manager->isChannelGlobal(name(u"Remote"), own), 1u);
    EXPECT_EQ(manager->isChannelGlobal(name(u"Third"), own), 0u);
    const struct {
      const char16_t* channel;
      double minimum, maximum;
    } ranges[] = {{u"First", -10.0, 10.0}, {u"Remote", -4.0, 4.0}, {u"Third", -5.0, 5.0}};
    for (const auto& [channel, minimum, maximum] : ranges) {
      EXPECT_EQ(attributeOf<tScaleName>(loaded, channel, 6112)->getCoercedValue(), name(u"Shared"));
      EXPECT_EQ(attributeOf<nQWMEL200::tAttribute<double>>(loaded, channel, 6109)->getCoercedValue(),
                maximum);
      EXPECT_EQ(attributeOf<nQWMEL200::tAttribute<double>>(loaded, channel, 6110)->getCoercedValue(),
                minimum);
    }
    EXPECT_EQ(timingOf<std::int32_t>(loaded, 4864)->getCoercedValue(), 10178);
    EXPECT_EQ(timingOf<std::uint64_t>(loaded, 4880)->getCoercedValue(), 500u);
    EXPECT_EQ(timingOf<double>(loaded, 4932)->getCoercedValue(), 5000.0);
    ASSERT_EQ(own.code, 0) << where(own);

    // Every value is a 16-bit code of its channel's range, which is in the scale's units.
    std::swap(task, loaded);
    const tSamples samples = read(500, own);
    std::swap(task, loaded);
    ASSERT_EQ(own.code, 0) << where(own);
    ASSERT_EQ(samples.channels, 3u);
    ASSERT_EQ(samples.count, 500u);
    for (std::uint32_t channel = 0; channel < 3; ++channel) {
      const double step = (ranges[channel].maximum - ranges[channel].minimum) / 65536.0;
      const double middle = (ranges[channel].maximum + ranges[channel].minimum) / 2.0;
      for (std::uint64_t i = 0; i < samples.count; ++i) {
        const double code = (samples.at(channel, i) - middle) / step;
        ASSERT_NEAR(code, std::round(code), 1e-6) << channel << " " << samples.at(channel, i);
        ASSERT_GE(code, -32768.0);
        ASSERT_LT(code, 32768.0);
      }
    }
  }

  /// The specification that the task saves, and a loader of its channels (the global one from the store).
  void specify(nQWMS100::tChannelTaskSpecification& specification,
               nQWMAS100::tMapChannelSpecificationLoader& loader) {
    std::vector<nQWMS100::tChannelSpecification> channels;
    std::vector<nQWMS100::tScaleSpecification> scales;
    specification.setName(name(u"Edited"), status);
    expertDataOf(task).buildTaskSpecification(nullptr, specification, channels, scales, status);
    for (const nQWMS100::tChannelSpecification& channel : channels)
      loader.addChannelSpecification(channel, status);
    nQWMS100::tStorageSessionPtr session(nQWMS100::tURL(), status);
    nQWMS100::tStorageSessionSpecReaderWithLock reader(session.get(), status);
    nQWMS100::tChannelSpecification remote;
    reader.getChannelSpecification(name(u"Remote"), remote, status);
    loader.addChannelSpecification(remote, status);
    ASSERT_EQ(status.code, 0) << where(status);
  }
};

TEST_F(SavedTask, SavedToTheStoreLoadsWithItsChannelsSettingsAndSamples) {
  buildSource();
  part<nQWMAS100::iTaskManager>()->saveTask(name(u"Stored"), status, 0, 1);
  ASSERT_EQ(status.code, 0) << where(status);
  // With the last session of the store gone, the load reads what the store holds, not a cached copy.
  tTaskFactory::destroyTask(task, status);
  EXPECT_EQ(nQWMS100::tStorageSessionBuilderAndBroker::clearCacheAndGetReferenceCount(status), 0u);
  task = tTaskFactory::createChannelTask(status);
  tOwnedTask loaded{tTaskFactory::loadChannelTask(name(u"Stored"), status)};
  ASSERT_EQ(status.code, 0) << where(status);
  expectSameTask(loaded.task);
}

TEST_F(SavedTask, SavedToATextLoadsWithItsChannelsSettingsAndSamples) {
  buildSource();
  for (nQWMS100::tURL::tFileFormat format : {nQWMS100::tURL::kIni, nQWMS100::tURL::kJson}) {
    std::u16string text;
    part<nQWMAS100::iTaskManager>()->saveTaskToString(nQWMS100::tURL(), name(u"Texted"), format, text,
                                                      status);
    ASSERT_EQ(status.code, 0) << where(status);
    const std::string narrow(text.begin(), text.end());
    // The scale that three channels share is written once; the global channel stays in the store.
    const std::string scale = format == nQWMS100::tURL::kIni ? "[MovraScale Shared]" : "\"8978\":\"Shared\"";
    ASSERT_NE(narrow.find(scale), std::string::npos) << narrow;
    EXPECT_EQ(narrow.find(scale, narrow.find(scale) + 1), std::string::npos) << narrow;
    EXPECT_EQ(narrow.find("Remote"), narrow.rfind("Remote")) << narrow;
    // Saved as the measurement interface saves texts: authored by it, locked and not to be deleted.
    const std::vector<std::string> fields =
        format == nQWMS100::tURL::kIni
            ? std::vector<std::string>{"TaskAuthor = movra", "TaskUnlocked = 0", "TaskDeletable = 0"}
            : std::vector<std::string>{"\"movra\"", "\"8909\":\"0\"", "\"8910\":\"0\""};
    for (const std::string& field : fields)
      EXPECT_NE(narrow.find(field), std::string::npos) << field << narrow;

    nQWMS100::tStringStorageURL url(text, format, status);
    tOwnedTask loaded{tTaskFactory::loadChannelTask(name(u"Texted"), url, status)};
    ASSERT_EQ(status.code, 0) << where(status) << narrow;
    expectSameTask(loaded.task);
  }
}

TEST_F(SavedTask, AnUnknownSavedAttributeIsOnlyAWarning) {
  buildSource();
  nQWMS100::tChannelTaskSpecification specification(status);
  nQWMAS100::tMapChannelSpecificationLoader loader(status);
  specify(specification, loader);
  // A signed 32-bit record of an attribute that no expert holds goes in front of the timing block.
  const std::vector<unsigned char> unknown = {0, 0, 0, 0, 0, 8, 0, 0, 0x77, 0x77, 0, 0, 0, 1};
  auto& timing = specification.getTimingAttributeDataBlockRef(status);
  timing.insert(timing.begin(), unknown.begin(), unknown.end());

  tOwnedTask loaded{tTaskFactory::createChannelTask(status)};
  tStatus2 restored;
  expertDataOf(loaded.task).restoreFromSpecification(loader, specification, restored);
  EXPECT_EQ(restored.code, 200024) << where(restored);
  expectSameTask(loaded.task);
}

TEST_F(SavedTask, AChannelBlockCutShortKeepsWhatCameBeforeTheCut) {
  buildSource();
  nQWMS100::tChannelTaskSpecification specification(status);
  nQWMAS100::tMapChannelSpecificationLoader loader(status);
  specify(specification, loader);
  // Third's block loses its last four bytes: the end of its last record and the terminator.
  nQWMS100::tChannelSpecification third(status);
  tStatus2 own;
  loader.loadChannelSpecification(name(u"Third"), tCaseInsensitiveWString(), third, own);
  auto& block = third.getChannelAttributeDataBlockRef(own);
  ASSERT_GT(block.size(), 20u);
  block.resize(block.size() - 4);
  nQWMAS100::tMapChannelSpecificationLoader cut(own);
  cut.addChannelSpecification(third, own);
  for (const char16_t* other : {u"First", u"Remote"}) {
    nQWMS100::tChannelSpecification channel(own);
    loader.loadChannelSpecification(name(other), tCaseInsensitiveWString(), channel, own);
    cut.addChannelSpecification(channel, own);
  }
  ASSERT_EQ(own.code, 0);

  tOwnedTask loaded{tTaskFactory::createChannelTask(status)};
  tStatus2 restored;
  expertDataOf(loaded.task).restoreFromSpecification(cut, specification, restored);
  EXPECT_EQ(restored.code, 88800) << where(restored);
  tNames channels;
  partOf<nQWMAS100::iChannelManager>(loaded.task)->getChannelNames(channels, own);
  EXPECT_EQ(channels, (tNames{name(u"First"), name(u"Remote"), name(u"Third")}));
  // The records before the cut arrived; the cut one, the scale that the sensor expert writes last, did not.
  EXPECT_EQ(attributeOf<nQWMEL200::tAttribute<double>>(loaded.task, u"Third", 6109)->getCoercedValue(), 5.0);
  EXPECT_EQ(attributeOf<nQWMEL200::tAttribute<double>>(loaded.task, u"Third", 6110)->getCoercedValue(), -5.0);
  EXPECT_NE(attributeOf<tScaleName>(loaded.task, u"Third", 6112)->getValueState(),
            nQWMEL200::kValueStateUserDesired);
  EXPECT_EQ(attributeOf<tScaleName>(loaded.task, u"First", 6112)->getCoercedValue(), name(u"Shared"));
}

TEST_F(SavedTask, ATimingBlockCutShortEndsWithTheEndOfTheData) {
  buildSource();
  nQWMS100::tChannelTaskSpecification specification(status);
  nQWMAS100::tMapChannelSpecificationLoader loader(status);
  specify(specification, loader);
  // A record cut after its head: tag 4, length 12, attribute 4932, and no value.
  auto& timing = specification.getTimingAttributeDataBlockRef(status);
  ASSERT_GT(timing.size(), 2u);
  timing.resize(timing.size() - 2);
  timing.insert(timing.end(), {0, 4, 0, 0, 0, 12, 0, 0, 0x13, 0x44});

  tOwnedTask loaded{tTaskFactory::createChannelTask(status)};
  tStatus2 restored;
  expertDataOf(loaded.task).restoreFromSpecification(loader, specification, restored);
  EXPECT_EQ(restored.code, 88800) << where(restored);
  // The records before the cut came in.
  EXPECT_EQ(timingOf<std::int32_t>(loaded.task, 4864)->getCoercedValue(), 10178);
  EXPECT_EQ(timingOf<std::uint64_t>(loaded.task, 4880)->getCoercedValue(), 500u);
}

TEST(TextStoreURL, IsBuiltOverAnINIOrJSONTextOnly) {
  std::u16string text = u"[Movra]";
  const struct {
    nQWMS100::tURL::tFileFormat format;
    std::u16string* text;
    std::int32_t code;
    std::u16string_view tag;
  } cases[] = {
      {nQWMS100::tURL::kIni, &text, 0, u"127.0.0.1:INISTRINGSTORAGE="},
      {nQWMS100::tURL::kJson, &text, 0, u"127.0.0.1:JSONSTRINGSTORAGE="},
      {nQWMS100::tURL::kTabDelimited, &text, -229751, u""},
      {nQWMS100::tURL::kIni, nullptr, -229750, u""},
  };
  for (const auto& [format, contents, code, tag] : cases) {
    tStatus2 status;
    const nQWMS100::tURL url = nQWMS100::tURL::buildStringStorageURL(format, contents, status);
    EXPECT_EQ(status.code, code) << format;
    EXPECT_EQ(url.hasRecord(), code == 0);
    if (code != 0) continue;
    EXPECT_EQ(url.getAsString(status).substr(0, tag.size()), tag);
    std::u16string read;
    url.getStringBackingContents(read, status);
    EXPECT_EQ(read, text);
  }
}

TEST_F(SavedTask, LoadingAnUnknownNameLeavesNoTask) {
  tStatus2 missing;
  iTask* loaded = tTaskFactory::loadChannelTask(name(u"Nowhere"), missing);
  EXPECT_EQ(missing.code, -200485);
  EXPECT_EQ(loaded, nullptr);
}

TEST_F(SavedTask, AChannelOfADeviceThatIsNotPresentIsRefused) {
  tOwnedTask fresh{tTaskFactory::createChannelTask(status)};
  nQWTVC100::tTVCConfiguration* configuration = expertDataOf(fresh.task).getHardwareConfiguration(status);
  ASSERT_NE(configuration, nullptr);
  nQWTVC100::tDeviceConfiguration& devices = configuration->getDeviceConfiguration();
  const tSSGUID device = devices.getDeviceGuidByDeviceIdentifier(name(u"Dev1"), status);
  ASSERT_EQ(status.code, 0) << where(status);
  devices.setDevicePresentState(device, 0, status);
  tStatus2 absent;
  addVoltage(fresh.task, u"Gone", u"ai0", u"Shared", absent);
  devices.setDevicePresentState(device, 1, status);
  EXPECT_EQ(absent.code, -201003);
  nQWMEL200::tNameList names;
  partOf<nQWMAS100::iChannelManager>(fresh.task)->getChannelNames(names, status);
  EXPECT_TRUE(names.empty());
  addVoltage(fresh.task, u"Back", u"ai0", u"Shared", status);
  EXPECT_EQ(status.code, 0) << where(status);
}

/// Renames or deletes one stored object of the default store in a writer of its own, and saves.
tStatus2 editStored(nQWKVRA100::tStorageClass storageClass, const char16_t* object, const char16_t* newName,
                    std::uint32_t withDependents = 1) {
  tStatus2 status;
  nQWMS100::tStorageSessionPtr session(nQWMS100::tURL(), status);
  nQWMS100::tStorageSessionWriterWithLock writer(session.get(), status);
  tSSGUID found{};
  writer.getObjectGUIDFromName(storageClass, name(object), found, status);
  if (newName)
    writer.setName(found, name(newName), withDependents, status);
  else
    writer.deleteObject(found, 1, status);
  writer.save(status);
  return status;
}

struct StoredDependents : SavedTask {
  /// The source task saved as "Stored", and a fresh task of the fixture, so that loads read the store.
  void SetUp() override {
    SavedTask::SetUp();
    buildSource();
    part<nQWMAS100::iTaskManager>()->saveTask(name(u"Stored"), status, 0, 1);
    tTaskFactory::destroyTask(task, status);
    task = tTaskFactory::createChannelTask(status);
    ASSERT_EQ(status.code, 0) << where(status);
  }
  /// Loads the stored task from the store, not from a cached session, and reads five samples of it.
  tStatus2 loadAndRead(const char16_t* stored, tNames& channels, tCaseInsensitiveWString& scale) {
    tStatus2 own;
    nQWMS100::tStorageSessionBuilderAndBroker::clearCacheAndGetReferenceCount(own);
    tOwnedTask loaded{tTaskFactory::loadChannelTask(name(stored), own)};
    if (!loaded.task) return own;
    partOf<nQWMAS100::iChannelManager>(loaded.task)->getChannelNames(channels, own);
    scale = attributeOf<tScaleName>(loaded.task, channels.front().c_str(), 6112)->getCoercedValue();
    std::swap(task, loaded.task);
    const tSamples samples = read(5, own);
    std::swap(task, loaded.task);
    if (own.code == 0) {
      EXPECT_EQ(samples.count, 5u);
    }
    return own;
  }
};

TEST_F(StoredDependents, RenamesCarryThroughToTheSavedTaskWhichLoadsAndReadsUnderTheNewNames) {
  using enum nQWKVRA100::tStorageClass;
  const struct {
    nQWKVRA100::tStorageClass storageClass;
    const char16_t *from, *to, *task;
    tNames channels;
    const char16_t* scale;
  } renames[] = {
      {Device, u"Dev1", u"Dev9", u"Stored", {name(u"First"), name(u"Remote"), name(u"Third")}, u"Shared"},
      {Scale,
       u"Shared",
       u"Renamed",
       u"Stored",
       {name(u"First"), name(u"Remote"), name(u"Third")},
       u"Renamed"},
      {Channel, u"Remote", u"Far", u"Stored", {name(u"First"), name(u"Far"), name(u"Third")}, u"Renamed"},
      {Task, u"Stored", u"Moved", u"Moved", {name(u"First"), name(u"Far"), name(u"Third")}, u"Renamed"},
  };
  for (const auto& [storageClass, from, to, stored, channels, scale] : renames) {
    const std::string what(from, from + std::char_traits<char16_t>::length(from));
    tStatus2 renaming = editStored(storageClass, from, to);
    ASSERT_EQ(renaming.code, 0) << what << nTest::englishReport(renaming);
    tNames loadedChannels;
    tCaseInsensitiveWString loadedScale;
    const tStatus2 loading = loadAndRead(stored, loadedChannels, loadedScale);
    EXPECT_EQ(loading.code, 0) << what << nTest::englishReport(loading);
    EXPECT_EQ(loadedChannels, channels) << what;
    EXPECT_EQ(loadedScale, name(scale)) << what;
  }
  tNames none;
  tCaseInsensitiveWString unused;
  EXPECT_EQ(loadAndRead(u"Stored", none, unused).code, -200485);
}

TEST_F(StoredDependents, ARefusedRenameNamesTheNameAndLeavesTheSavedTaskAsItWas) {
  storeLinearScale(u"Other", 1.0, 0.0);
  using enum nQWKVRA100::tStorageClass;
  const struct {
    nQWKVRA100::tStorageClass storageClass;
    const char16_t *from, *to;
    std::uint32_t withDependents;
    std::int32_t code;
    std::string named;
  } refusals[] = {
      // Without its channels following, the task would list channels that are not stored.
      {Task, u"Stored", u"Moved", 0, -201072, "Channel: Moved/First\n"},
      {Scale, u"Shared", u"other", 1, -201028, "Name: other\n"},
      // Tasks and global channels share one name space; the holder of the other kind is named.
      {Channel, u"Remote", u"stored", 1, -201028, "Task: Stored\n"},
      {Task, u"Stored", u"remote", 1, -201028, "Channel: Remote\n"},
  };
  for (const auto& [storageClass, from, to, withDependents, code, named] : refusals) {
    const tStatus2 renaming = editStored(storageClass, from, to, withDependents);
    EXPECT_EQ(renaming.code, code) << named;
    EXPECT_NE(nTest::englishReport(renaming).find(named), std::string::npos)
        << nTest::englishReport(renaming);
    tNames channels;
    tCaseInsensitiveWString scale;
    const tStatus2 loading = loadAndRead(u"Stored", channels, scale);
    EXPECT_EQ(loading.code, 0) << named << nTest::englishReport(loading);
    EXPECT_EQ(channels, (tNames{name(u"First"), name(u"Remote"), name(u"Third")})) << named;
    EXPECT_EQ(scale, name(u"Shared")) << named;
  }
}

TEST_F(StoredDependents, WhatADeletionLeavesTheSavedTaskWithoutIsNamedWhenItLoadsOrRuns) {
  // A deleted global channel is not taken out of the tasks that hold it: their load names it.
  nQWMSAI100::MAPIDeleteChannelConfig(u"", u"Remote", status);
  ASSERT_EQ(status.code, 0) << where(status);
  tNames channels;
  tCaseInsensitiveWString scale;
  tStatus2 loading = loadAndRead(u"Stored", channels, scale);
  EXPECT_EQ(loading.code, -200488);
  EXPECT_EQ(nTest::reportedText(loading, 0), u"Remote") << nTest::englishReport(loading);
}

TEST_F(StoredDependents, ADeletedScaleIsNamedWithAChannelThatUsesItWhenTheTaskRuns) {
  nQWMSAI100::MAPIDeleteScaleConfig(u"Shared", status);
  ASSERT_EQ(status.code, 0) << where(status);
  tNames channels;
  tCaseInsensitiveWString scale;
  const tStatus2 running = loadAndRead(u"Stored", channels, scale);
  EXPECT_EQ(running.code, -200378);
  const std::string report = nTest::englishReport(running);
  EXPECT_NE(report.find("Scale: Shared\n"), std::string::npos) << report;
  EXPECT_NE(report.find("Channel: "), std::string::npos) << report;
}

TEST_F(StoredDependents, ADeletedDeviceIsNamedWithAChannelOnItWhenTheTaskLoads) {
  const tStatus2 deleting = editStored(nQWKVRA100::tStorageClass::Device, u"Dev1", nullptr);
  ASSERT_EQ(deleting.code, 0) << nTest::englishReport(deleting);
  tNames channels;
  tCaseInsensitiveWString scale;
  const tStatus2 loading = loadAndRead(u"Stored", channels, scale);
  EXPECT_EQ(loading.code, -200220);
  EXPECT_NE(nTest::englishReport(loading).find("Name looked up: Dev1\nChannel: First\n"), std::string::npos)
      << nTest::englishReport(loading);
}

}  // namespace
}  // namespace taskroads
