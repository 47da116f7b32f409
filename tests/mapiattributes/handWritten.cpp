// The hand-written task and channel attributes, the fields of saved tasks and channels, the condition
// and system attributes, and the small functions that the device attributes share.

#include "support.h"

#include "qwms/hardware/tvcConfigInstance.h"
#include "qwms/session/tStorageSessionPtr.h"
#include "qwms/specifications/tStorageSessionSpecReaderWithLock.h"
#include "qwms/zys/tSoftwareResourceStorageZYS.h"
#include "qwms/zys/zysStore.h"
#include "qwmsai/attributes/attributeFrame.h"
#include "qwmsai/attributes/handWrittenAttributes.h"
#include "qwmsai/attributes/projectChannels.h"
#include "qwmsai/attributes/readWriteSystemAttributes.h"
#include "qwmsai/names/nameQueries.h"
#include "qwmsai/tConstCache.h"
#include "qwmsai/utilities/deviceLookups.h"
#include "qwmsai/utilities/storageNames.h"
#include "qwmsai/utilities/tChannelListCache.h"
#include "qwtvcu/tTVCConfiguration.h"

namespace {

using namespace nQWMSAI100;

class TaskAttributes : public nTest::SimulatedTask {
 protected:
  void SetUp() override {
    // The base set-up has to come first: addChannel reaches the channel manager through the handle
    // that the base creates.
    SimulatedTask::SetUp();
    addChannel(u"Voltage0", u"Dev1/ai0");
    addChannel(u"Voltage1", u"Dev1/ai1");
    addChannel(u"Voltage2", u"Dev1/ai2");
  }
};

TEST_F(TaskAttributes, NameChannelsAndCounts) {
  tStatus2 status;
  tCaseInsensitiveWString name;
  get1276(task, name, status);
  EXPECT_EQ(name, task->getName());
  // The list starts with a leftover name, so the comparison below also shows that the getter
  // replaces the contents instead of appending to them. The device list further down is seeded for
  // the same reason.
  tNameList channels{u"stale"};
  get1273(task, channels, status);
  EXPECT_EQ(channels, (tNameList{u"Voltage0", u"Voltage1", u"Voltage2"}));
  std::uint32_t count = 0;
  get2181(task, count, status);
  EXPECT_EQ(count, 3u);
  // The device is not in the store, so the task names no devices.
  tNameList devices{u"stale"};
  get230E(task, devices, status);
  EXPECT_TRUE(devices.empty());
  get29BA(task, count, status);
  EXPECT_EQ(count, 0u);
  EXPECT_EQ(status.code, 0);

  // A second handle without channels: zero is a valid count here, not an error. It gets its own
  // status, so nothing from the first half of the test can influence it.
  tStatus2 empty;
  nQWMSAI100::tTask* noChannels = makeHandle(empty);
  get2181(noChannels, count, empty);
  EXPECT_EQ(count, 0u);
  EXPECT_EQ(empty.code, 0);
  delete noChannels;
}

// The query takes exactly one channel. No name gives -200093, two names give -200097 and an
// unknown name gives -200486. The last row differs from "Voltage1" only in case and succeeds, so
// channel names are matched without regard to case.
TEST_F(TaskAttributes, ChannelCountsOfTheGlobalChannelQueryNameThePhysicalChannels) {
  const struct {
    tNameList names;
    std::int32_t code;
  } cases[] = {
      {{}, -200093}, {{u"Voltage0", u"Voltage1"}, -200097}, {{u"NoSuch"}, -200486}, {{u"voltage1"}, 0}};
  for (const auto& [names, code] : cases) {
    tStatus2 status;
    // Seeded with 7, so the zero expected in the successful case must have been written by the
    // call.
    std::uint32_t global = 7;
    get2304(task, names, global, status);
    EXPECT_EQ(status.code, code);
    // The two errors about the number of names report attribute 0x18F5, the physical-channel
    // attribute, although the call made here is get2304. A caller that reads the description sees
    // that ID.
    if (code == -200093 || code == -200097) {
      EXPECT_EQ(nTest::reportedAttribute(status), 0x18F5);
    }
    if (code == 0) {
      EXPECT_EQ(global, 0u) << "a channel made in the task is local";
    }
  }
}

// The lower-case name resolves to the second channel and yields only that channel's "Dev1/ai1".
// The refused rows then use an empty list and a list of two names, which give the same codes as in
// the global-channel query above.
TEST_F(TaskAttributes, PhysicalChannelsOfAnAnalogInputAreItsOwnAndNeedOneChannel) {
  tStatus2 status;
  tCaseInsensitiveWString physical;
  get18F5(task, {u"voltage1"}, physical, status);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(physical, u"Dev1/ai1");
  const struct {
    tNameList names;
    std::int32_t code;
  } refused[] = {{{}, -200093}, {{u"Voltage0", u"Voltage2"}, -200097}};
  for (const auto& [names, code] : refused) {
    // A fresh status for each row keeps the error of one from showing up as the result of the
    // next.
    tStatus2 counting;
    get18F5(task, names, physical, counting);
    EXPECT_EQ(counting.code, code);
    EXPECT_EQ(nTest::reportedAttribute(counting), 0x18F5);
  }
}

// Both attempts are refused with the same code: one on the task as built, one after a successful
// verify. Verification alone is therefore not enough to permit the change. The attribute ID is
// checked on the second refusal.
TEST_F(TaskAttributes, PhysicalChannelsChangeOnlyOnACommittedTask) {
  tStatus2 status;
  set18F5(task, {u"Voltage0"}, u"Dev1/ai2", status);
  EXPECT_EQ(status.code, -200971);
  tStatus2 verified;
  task->verify(verified);
  set18F5(task, {u"Voltage0"}, u"Dev1/ai2", verified);
  EXPECT_EQ(verified.code, -200971);
  EXPECT_EQ(nTest::reportedAttribute(verified), 0x18F5);
}

TEST(SharedAttributeFunctions, RuntimeListReservedTypesAndCategories) {
  tStatus2 status;
  // The three starting entries must vanish: appending would give 42 entries, not 39.
  std::list<std::int32_t> ids{1, 2, 3};
  getRuntimeChangeableAttributeList(ids, status);
  ASSERT_EQ(ids.size(), 39u);
  EXPECT_EQ(ids.front(), 0x148);
  // The fourteenth entry, counted from one. Together with the first and last it pins the order of
  // the list as well as its length.
  EXPECT_EQ(*std::next(ids.begin(), 13), 0x2A98);
  EXPECT_EQ(ids.back(), 0x192B);

  // 16033 sits among the reserved values and still survives, so the filter works on single values
  // and not on a range from 16028 to 16032 and beyond. The survivors keep their order: of five
  // entries, the first and the fourth remain.
  std::vector<std::int32_t> types{10322, 16028, 16032, 16033, 16030};
  removeReservedMeasurementTypes(types);
  EXPECT_EQ(types, (std::vector<std::int32_t>{10322, 16033}));

  // Codes 18, 0 and -3 share the result 12588, while 29, which lies beyond 18, has a value of its
  // own. The mapping therefore has gaps and accepts zero and negative codes without failing.
  const std::pair<std::int32_t, std::int32_t> categories[] = {
      {1, 14642}, {11, 14646}, {17, 14704}, {18, 12588}, {29, 16151}, {0, 12588}, {-3, 12588}};
  for (const auto& [code, category] : categories) EXPECT_EQ(mapDeviceCategory(code), category) << code;
}

// The part before "::||::" is the name, and the key after it is matched in either case. A URL
// qualifier, an empty host value and a name with no qualifier leave the host empty, and the name
// is still split off.
TEST(SharedAttributeFunctions, HostQualifiedNamesKeepOnlyAHost) {
  const struct {
    std::u16string_view qualified, host, name;
  } cases[] = {
      {u"Dev1::||::hostname=lab7", u"lab7", u"Dev1"},
      {u"Dev1::||::HOSTNAME=lab7", u"lab7", u"Dev1"},
      {u"Dev1/ai0::||::URL=127.0.0.1:INIFILESTORAGE=a.ini", u"", u"Dev1/ai0"},
      {u"Dev1::||::hostname=", u"", u"Dev1"},
      {u"Dev1", u"", u"Dev1"},
  };
  for (const auto& [qualified, host, name] : cases) {
    tStatus2 status;
    // The host starts as "old", so the rows that expect an empty host prove that the function
    // clears it.
    tCaseInsensitiveWString gotHost(u"old"), gotName;
    parseHostQualifiedDeviceName(tCaseInsensitiveWString(qualified), gotHost, gotName, status);
    // Comparing views makes the check exact to the letter, whereas comparing the string objects
    // would ignore case.
    EXPECT_EQ(gotHost.view(), host);
    EXPECT_EQ(gotName.view(), name);
  }
}

/// A task and a global channel saved in this machine's store with explorer flags and an author.
class SavedObjects : public testing::Test {
 protected:
  void SetUp() override {
    tStatus2 status;
    // Session first, then a writer on it, then the two objects, and the save last. Session and
    // writer are locals, so both are gone before a test body starts to read.
    nQWMS100::tStorageSessionPtr session(nQWMS100::tURL(), status);
    nQWMS100::tStorageSessionSpecWriterWithLock writer(session.get(), status);
    nQWMS100::tChannelTaskSpecification task(status);
    task.setName(u"Saved", status);
    task.setAuthor(u"Ada", status);
    // The task stores lock 1 and delete 0, and the channel below stores lock 0 and delete 1.
    // Between them the read-back test sees both values of both flags.
    task.setPrxLockStatus(1, status);
    task.setPrxDeleteStatus(0, status);
    task.setSavedFromAPI(1, status);
    writer.addTask(task, status);
    nQWMS100::tChannelSpecification channel(status);
    channel.setName(u"Shared", status);
    channel.setGlobal(1, status);
    channel.setAuthor(u"Grace", status);
    channel.setPrxLockStatus(0, status);
    channel.setPrxDeleteStatus(1, status);
    writer.addChannel(channel, status);
    writer.save(status);
    // A fatal failure in the set-up makes the framework skip the test body, so no test runs
    // against a half-written store. TearDown is still called.
    ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  }
  void TearDown() override {
    tStatus2 status;
    nQWMS100::tStorageSessionBuilderAndBroker::clearCacheAndGetReferenceCount(status);
    nQWMSAI100::cleanupTVCConfigInstance(status);
  }
};

TEST_F(SavedObjects, FieldsReadBackWithTheExplorerFlagsInverted) {
  tStatus2 status;
  tCaseInsensitiveWString author;
  // None of the expected results is 9, so each of the three values must really have been written.
  std::uint32_t unlocked = 9, deletable = 9, saved = 9;
  // The lower-case name finds the task saved as "Saved".
  get22CC(u"saved", author, status);
  get22CD(u"saved", unlocked, status);
  get22CE(u"saved", deletable, status);
  get2307(u"saved", saved, status);
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(author, u"Ada");
  // The stored lock flag 1 reads back as 0 and the stored delete flag 0 reads back as 1. The
  // saved-from-API flag is passed through as it was stored.
  EXPECT_EQ(unlocked, 0u);
  EXPECT_EQ(deletable, 1u);
  EXPECT_EQ(saved, 1u);

  get22D0(u"Shared", author, status);
  get22D1(u"Shared", unlocked, status);
  get22D2(u"Shared", deletable, status);
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(author, u"Grace");
  EXPECT_EQ(unlocked, 1u);
  EXPECT_EQ(deletable, 0u);

  // A missing task and a missing channel have different codes, and they report the name under
  // different usages: 178 for the task, 0 for the channel.
  tStatus2 noTask;
  get22CC(u"Missing", author, noTask);
  EXPECT_EQ(noTask.code, -200485);
  EXPECT_EQ(nTest::reportedText(noTask, 178), u"Missing");
  tStatus2 noChannel;
  get22D1(u"Missing", unlocked, noChannel);
  EXPECT_EQ(noChannel.code, -200882);
  EXPECT_EQ(nTest::reportedText(noChannel, 0), u"Missing");
  // The failed task query was handed this same variable, so a failure leaves the earlier value in
  // place.
  EXPECT_EQ(author, u"Grace");
}

TEST_F(SavedObjects, SystemListsNameTheSavedTasksAndGlobalChannels) {
  tStatus2 status;
  tNameVector tasks{u"old"}, channels;
  get1267(tasks, status);
  get1265(channels, status);
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(tasks, tNameVector{u"Saved"});
  EXPECT_EQ(channels, tNameVector{u"Shared"});
  // Each flag adds a group of tasks, and with no flag set nothing is listed. "Saved" appears both
  // for savedFromInterface, because the set-up set that field to 1, and for notVerified. Asking
  // for verified tasks alone does not find it.
  const struct {
    std::uint32_t verified, notVerified, savedFromInterface;
    tNameVector expected;
  } filters[] = {{0, 0, 0, {}}, {1, 0, 0, {}}, {0, 0, 1, {u"Saved"}}, {0, 1, 0, {u"Saved"}}};
  for (const auto& [verified, notVerified, savedFromInterface, expected] : filters) {
    // The same list is passed for each row, so going from one name to none and back also depends
    // on it being replaced.
    GetTaskNames(u"", verified, notVerified, savedFromInterface, tasks, status);
    EXPECT_EQ(tasks, expected);
  }
  EXPECT_EQ(status.code, 0);
}

TEST_F(SavedObjects, ProjectChannelsTellTheirTypeAndAnalogOnesKeepTheDataType) {
  tStatus2 status;
  nQWKVRA100::tChannelType type = 0;
  getProjectChannelType(u"", u"Shared", type, status);
  EXPECT_EQ(type, 10100);
  // The call succeeds for this channel of type 10100 without writing the output: 42 goes in and 42
  // comes out. A caller must therefore give the variable a value beforehand.
  std::uint32_t dataType = 42;
  getProjectChannelDataType(u"", u"Shared", dataType, status);
  EXPECT_EQ(dataType, 42u);
  EXPECT_EQ(status.code, 0);

  // Separate statuses, so that the second call has to find its own error and cannot simply inherit
  // the first one.
  tStatus2 missingType, missingData;
  getProjectChannelType(u"", u"Missing", type, missingType);
  getProjectChannelDataType(u"", u"Missing", dataType, missingData);
  EXPECT_EQ(missingType.code, -200087);
  EXPECT_EQ(missingData.code, -200087);
  EXPECT_EQ(dataType, 42u);
}

TEST_F(SavedObjects, AssistantRecordsAreFoundInTheConfigurationStore) {
  tStatus2 status;
  {
    using namespace nQWMS100;
    // The store, the resources and the stream live in this inner block and are released before the
    // queries below look at the configuration.
    IzysStorageEZPtr store(tZYSStorageBroker::createStorage(tURL(), status));
    tSoftwareResourceStorageZYS resources(store.get(), status);
    tChannelSpecification channel(status);
    channel.setName(u"Assisted", status);
    channel.setGlobal(1, status);
    tSSGUID blob;
    // Adding the channel fills in the GUID of its blob object. The record is written into that
    // object, so this call has to precede the stream, and the commit has to follow both.
    resources.addChannel(channel, blob, status);
    const std::uint8_t record[] = {1, 2};
    writeZYSStream(openZYSObject(store.get(), blob, status).get(), 0xE2C00012, record, 2, status);
    resources.commit(status);
    ASSERT_EQ(status.code, 0);
  }
  std::uint32_t present = 7;
  persistedChannelAssistantBLObPresent(u"Assisted", present, status);
  EXPECT_EQ(present, 1u);
  // "Shared" was saved by the fixture without such a record. An existing channel that has none
  // yields 0 and no error.
  persistedChannelAssistantBLObPresent(u"Shared", present, status);
  EXPECT_EQ(present, 0u);
  persistedTaskAssistantBLObPresent(u"Saved::||::URL=", present, status);
  EXPECT_EQ(present, 0u);
  EXPECT_EQ(status.code, 0);
}

TEST_F(TaskAttributes, ConditionsOfDevicesWithoutThemAreClearAndEmpty) {
  tStatus2 status;
  std::uint32_t flag = 5;
  tNameVector names{u"old"};
  get2174(task, flag, status);
  get2175(task, names, status);
  EXPECT_EQ(flag, 0u);
  EXPECT_TRUE(names.empty());
  // The device does not carry this one at all.
  flag = 5;
  get3081(task, flag, status);
  get3140(task, names, status);
  EXPECT_EQ(flag, 0u);
  EXPECT_EQ(status.code, 0);
}

// The laid-out task returns null for interfaces other than its own four, so a handle over it has
// no reader to find. The calculation then yields 0 samples and -200092.
TEST(SamplesToRead, NeedTheReaderOfTheHandle) {
  tStatus2 reading;
  nTest::tRegisteredHandle bare(std::make_unique<nTest::tLaidOutTask>());
  EXPECT_EQ(MAPICalculateNumberOfSamplesToRead(*bare.get(), reading), 0);
  EXPECT_EQ(reading.code, -200092);
}

TEST_F(TaskAttributes, TheReaderAnswersOnlyItsOwnAttributes) {
  tStatus2 status;
  EXPECT_NE(getReadAttributePtr(*task, 0x1221, status), nullptr);
  EXPECT_EQ(status.code, 0);
  // An ID that is not a read attribute gives null together with an error that names the ID, so
  // callers can test either the pointer or the status.
  tStatus2 foreign;
  EXPECT_EQ(getReadAttributePtr(*task, 0x1234, foreign), nullptr);
  EXPECT_EQ(foreign.code, -200452);
  EXPECT_EQ(nTest::reportedAttribute(foreign), 0x1234);
}

/// Two devices named so that a plain text order would put Dev10 first, and a scale.
class StoredDevices : public testing::Test {
 protected:
  void SetUp() override {
    tStatus2 status;
    auto* configuration = nQWTVC100::tTVCConfiguration::initialize4(nullptr, 0, status);
    ASSERT_TRUE(configuration);
    auto& devices = configuration->getDeviceConfiguration();
    // "Dev10" is also created first, so creation order cannot produce the expected result either:
    // only an order that compares 2 with 10 as numbers does.
    for (const char16_t* name : {u"Dev10", u"Dev2"}) {
      const tSSGUID device = devices.createInstanceOfProduct(kProduct, 1, status);
      devices.setDeviceIdentifier(device, tCaseInsensitiveWString(name), status);
    }
    configuration->saveConfiguration(status);
    // Finalizing comes before the status check, so the configuration is released even when one of
    // the steps above has failed.
    nQWTVC100::tTVCConfiguration::finalize(configuration, status);
    ASSERT_EQ(status.code, 0);
  }
  void TearDown() override {
    tStatus2 status;
    nQWMS100::tStorageSessionBuilderAndBroker::clearCacheAndGetReferenceCount(status);
    nQWMSAI100::cleanupTVCConfigInstance(status);
  }
  static constexpr tSSGUID kProduct{
      0xC1991D10, 0xC495, 0x5EF1, {0xA2, 0x12, 0x5B, 0xF7, 0x1E, 0xD1, 0x4A, 0x12}};
};

TEST_F(StoredDevices, SystemAttributesListThemInNameOrder) {
  tStatus2 status;
  tNameVector devices;
  get193B(devices, status);
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(devices, (tNameVector{u"Dev2", u"Dev10"}));

  // The look-up ignores case: "dev10" finds the device named "Dev10".
  tSSGUID found{};
  queryDeviceGUIDByDeviceName(nQWMS100::tURL(), u"dev10", found, status);
  EXPECT_EQ(status.code, 0);
  EXPECT_NE(found, tSSGUID{});
  tStatus2 unknown;
  queryDeviceGUIDByDeviceName(nQWMS100::tURL(), u"Dev99", found, unknown);
  EXPECT_EQ(unknown.code, -200220);
  // The variable held the GUID of Dev10 from the look-up before, so the failed look-up must have
  // reset it. A stale GUID cannot be mistaken for a result.
  EXPECT_EQ(found, tSSGUID{});

  // The version parts are written whatever the status holds.
  tStatus2 failed;
  failed.code = -1;
  std::uint32_t major = 12345;
  get1272(major, failed);
  EXPECT_EQ(major, nQWTVC100::getMovraMajorVersion());
  EXPECT_EQ(failed.code, -1);
}

// A match needs more than one shared bit. Query 0x2001 has 0x1 in common with mask 0x4009 but
// fails because 0x2000 is absent, while 0x4001 passes. The terminal bit 0x4000 enters the mask
// only when the query asks about terminals: the same port yields just 0x9 for query 0x8.
TEST(PhysicalChannelUsage, MatchesTerminalKindsAndUsageFamilies) {
  nQWTVC100::tPhysicalChannelInfo line;
  line.usageTypes = {1200010420, 1000010322};
  // Copied after the usage types are set, so port and line differ only in the two fields below.
  nQWTVC100::tPhysicalChannelInfo port = line;
  port.port = true;
  port.terminalKind = 1;
  const struct {
    const nQWTVC100::tPhysicalChannelInfo* channel;
    std::uint32_t query;
    bool match;
    std::uint32_t mask;
  } cases[] = {
      {&line, 0x0, true, 0x0},   // asks for nothing: matches, reads nothing
      {&line, 0x4, true, 0x5},   // a digital input line and an analog input
      {&line, 0x8, false, 0x5},  // not a port
      {&port, 0x8, true, 0x9},   // the port bit in place of the line bit
      {&port, 0x2000 | 0x1, false, 0x4009},
      {&port, 0x4000 | 0x1, true, 0x4009},
      {&line, 0x80, false, 0x5},
  };
  for (const auto& row : cases) {
    tStatus2 status;
    std::uint32_t mask = 0;
    EXPECT_EQ(getPhysicalChannelUsageMask(row.query, *row.channel, mask, status), row.match) << row.query;
    EXPECT_EQ(mask, row.mask) << row.query;
  }
}

// The test compares two consecutive names and not fixed numbers, since the counter's value depends
// on what was generated before.
TEST(GeneratedItemNames, CountUpInHexadecimal) {
  tStatus2 status;
  tCaseInsensitiveWString first, second;
  makeGeneratedItemName(first, status);
  makeGeneratedItemName(second, status);
  ASSERT_EQ(status.code, 0);
  const std::u16string_view prefix = u"MovraGeneratedItemName";
  ASSERT_TRUE(first.view().starts_with(prefix));
  ASSERT_TRUE(second.view().starts_with(prefix));
  auto number = [&](const tCaseInsensitiveWString& name) {
    std::string digits;
    for (char16_t c : name.view().substr(prefix.size())) digits.push_back(static_cast<char>(c));
    // Read in base 16, a step such as 9 to a, or ff to 100, is still a difference of one. Text
    // without any digits would make stoull throw and fail the test.
    return std::stoull(digits, nullptr, 16);
  };
  EXPECT_EQ(number(second), number(first) + 1);
}

TEST(ChannelListCache, KeepsTheListUntilTheStringChanges) {
  tChannelListCache cache;
  tStatus2 status;
  // The cache hands out a reference to its own list. Later calls on the cache therefore change
  // what this name shows, which the check after the refused string relies on.
  const tNameList& first = cache.getChannelList(u"Dev1/ai0:1", status);
  EXPECT_EQ(first, (tNameList{u"Dev1/ai0", u"Dev1/ai1"}));
  // The same string in other letters is not parsed again: the names keep their first spelling.
  const tNameList& again = cache.getChannelList(u"DEV1/AI0:1", status);
  // Equal addresses show that the same list came back, and the exact spelling below shows that it
  // was not filled again from the upper-case string.
  EXPECT_EQ(&again, &first);
  EXPECT_EQ(again.front().str(), u"Dev1/ai0");
  EXPECT_EQ(status.code, 0);

  tStatus2 refused;
  // A refused string and an empty one both return the shared empty list, not the cache's own, so
  // the caller always gets a valid reference.
  EXPECT_EQ(&cache.getChannelList(u"Dev1/ai0:x", refused), &tConstCache::emptyListW);
  EXPECT_LT(refused.code, 0);
  EXPECT_TRUE(first.empty()) << "a string that does not parse empties the cache";
  EXPECT_EQ(&cache.getChannelList(u"", status), &tConstCache::emptyListW);

  // The other way to fill the cache: the caller puts the names into the list first and then states
  // which string they stand for. A look-up with that string in different case returns those names.
  tNameList& filled = cache.getChannelListForInitialization();
  filled.push_back(u"Voltage0");
  cache.initializeChannelString(u"voltage0", status);
  EXPECT_EQ(cache.getChannelList(u"Voltage0", status), tNameList{u"Voltage0"});
  EXPECT_EQ(status.code, 0);
}

TEST(QualifiedNames, OnlyAHostSelectsAnotherStore) {
  const struct {
    std::u16string_view qualified, name, url;
  } cases[] = {
      {u"Saved::||::hostname=lab7", u"Saved", u"lab7"},
      {u"Saved::||::HostName=lab7", u"Saved", u"lab7"},
      {u"Saved::||::URL=127.0.0.1:INIFILESTORAGE=a.ini", u"Saved", u"127.0.0.1"},
      {u"Saved", u"Saved", u"127.0.0.1"},
  };
  for (const auto& [qualified, name, url] : cases) {
    tStatus2 status;
    nQWMS100::tURL chosen;
    tCaseInsensitiveWString plain;
    getStorageURLForQualifiedName(tCaseInsensitiveWString(qualified), chosen, plain, status);
    EXPECT_EQ(status.code, 0);
    EXPECT_EQ(plain.view(), name);
    std::u16string host;
    // The host is read back from the chosen URL. A host name such as "lab7" comes out unchanged,
    // and a name without a qualifier yields the local address 127.0.0.1.
    chosen.getIPv4NetworkAddressPortion(host, status);
    EXPECT_EQ(host, url) << std::string(qualified.begin(), qualified.end());
  }
}

}  // namespace
