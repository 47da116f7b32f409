// Channels of a channel task's expert data over a device known only to the test expert-configuration
// storage, whose expert makes plain channel experts.

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "qwmas/channels/tChannelTaskExpertData.h"
#include "qwmas/channels/tTestExpertConfigurationStorage.h"
#include "qwmas/task/taskStates.h"
#include "qwmel/channels/tLocalChannelSpecification.h"
#include "qwmel/interfaces/experts.h"
#include "qwms/classReaders/readerSupport.h"

namespace {

using namespace nQWMAS100;
using nQWMEL200::tNameList;

// Every method leaves its status untouched and the lookups return null, so an error code seen by a
// test cannot have started in a channel expert.
class tPlainChannelExpert : public virtual nQWMEL200::iChannelExpert {
  QW_CLASS(tPlainChannelExpert, nQWMEL200::iChannelExpert)
 public:
  void configureChannel(nQWOBK100::tObject*, tStatus2&) override {}
  nQWMEL200::iAttribute* getNamedAttribute(tAttributeID, const tNameList&, tStatus2&) override {
    return nullptr;
  }
  nQWMEL200::iAttribute* getAttribute(tAttributeID, tStatus2&) override { return nullptr; }
  nQWOBK100::tObject* queryInterface(const nQWOBK100::tClass&, tStatus2&) override { return nullptr; }
  void releaseChannel(nQWOBK100::tObject*, tStatus2&) override {}
  void exportUserDesiredValues(nQWOBK100::iObjectWriter&, tStatus2&) override {}
};
QW_DEFINE_CLASS(tPlainChannelExpert);

class tPlainDeviceExpert : public virtual nQWMEL200::iDeviceExpert {
  QW_CLASS(tPlainDeviceExpert, nQWMEL200::iDeviceExpert)
 public:
  nQWOBK100::tObject* queryInterface(const nQWOBK100::tClass&, tStatus2&) override { return nullptr; }
  nQWMEL200::iAttribute* getNamedAttribute(tAttributeID, const tNameList&, tStatus2&) override {
    return nullptr;
  }
  nQWMEL200::iAttribute* getAttribute(tAttributeID, tStatus2&) override { return nullptr; }
  void initialize(nQWMEL200::iTaskFacade*, nZYS::IzysUnknown*, tStatus2&) override {}
  void linkToParent(iDeviceExpert*, tStatus2&) override {}
  void linkChild(iDeviceExpert*, tStatus2&) override {}
  // Indexing the map default-constructs an expert on first use of a name and returns the same one
  // on a repeat. The returned pointer stays valid while other channels come and go, because map
  // nodes do not move. The key keeps the name's own case, so "ai0" and "AI0" would be two experts
  // here.
  nQWMEL200::iChannelExpert* createChannelExpert(const tCaseInsensitiveWString& name,
                                                 const nQWMEL200::tPhysicalChannelConfigurationList&,
                                                 tStatus2&) override {
    return &_channels[std::u16string(name.data(), name.size())];
  }
  // Erasing the entry destroys the expert, so a pointer from createChannelExpert must not be used
  // afterwards. A name that is not in the map is ignored without an error.
  void destroyChannelExpert(const tCaseInsensitiveWString& name, tStatus2&) override {
    _channels.erase(std::u16string(name.data(), name.size()));
  }
  void exportUserDesiredValues(nQWOBK100::iObjectWriter&, tStatus2&) override {}
  void beginVerification(tStatus2&) override {}
  void verify(tStatus2&) override {}
  void endVerification(tStatus2&) override {}

 private:
  // Owns the channel experts by value: those not destroyed one by one go together with this device
  // expert.
  std::map<std::u16string, tPlainChannelExpert> _channels;
};
QW_DEFINE_CLASS(tPlainDeviceExpert);

// The string has to match the expert name that SetUp stores, since that text is the link between a
// stored path and this class. The channel expert is not listed because the device expert creates
// it directly.
const nQWOBK100::tRegistration kTestClasses[] = {
    nQWOBK100::registration<tPlainDeviceExpert>("test::tPlainDeviceExpert"),
};

struct ChannelTask : testing::Test {
  // Enrolls the device expert's class, then describes one expert and stores it as the whole path
  // of three physical channels. The tests depend on exactly these channels being known under
  // TestDev: ai0 to ai2 can be used, while ai9 or another device has no experts.
  void SetUp() override {
    nQWOBK100::enroll(kTestClasses);
    tExpertConfiguration expert;
    expert.setExpertName("test::tPlainDeviceExpert", status);
    expert.getPhysicalChannelConfigurationRef(status).setComponentGUID(nQWOBK100::tGUID(tSSGUID{7, 0, 0, {}}),
                                                                       status);
    expert.setExpertCapabilitiesGUID(nQWOBK100::tGUID(), status);
    auto& storage = tTestExpertConfigurationStorage::getInstanceRef(status);
    for (const char16_t* channel : {u"ai0", u"ai1", u"ai2"})
      storage.storeExpertConfigurationList(tCaseInsensitiveWString(u"TestDev"),
                                           tCaseInsensitiveWString(channel), {expert}, status);
    // A fatal failure in SetUp keeps the test body from running, so a broken storage is reported
    // here and not as a confusing channel error later.
    ASSERT_EQ(status.code, 0);
  }
  void TearDown() override {
    // The experts go while their class is still enrolled.
    tStatus2 clearing;
    // A status of its own is used because a test may end with an error left in the shared one, as
    // the name table test does with -50150. The check below then judges the reset alone.
    data.reset(clearing);
    EXPECT_EQ(clearing.code, 0);
    tTestExpertConfigurationStorage::getInstanceRef(status).makeEmpty(status);
    nQWOBK100::withdraw(kTestClasses);
  }

  // Only the result of createLocalChannel reaches the caller's status; building the specification
  // uses a separate one. The device is spelled "testdev" although SetUp stored "TestDev", so each
  // successful add also relies on the lookup ignoring case.
  void add(const char16_t* name, const char16_t* physical, tStatus2& into) {
    tStatus2 own;
    nQWMEL200::tLocalChannelSpecification specification(own);
    specification.setName(tCaseInsensitiveWString(name), own);
    specification.setEndpointDeviceIdentifier(tCaseInsensitiveWString(u"testdev"), own);
    specification.getPhysicalChannelNameVtrRef(own).push_back(tCaseInsensitiveWString(physical));
    data.createLocalChannel(specification, into);
  }

  // Builds what add builds but hands it back, for calls that take a specification together with a
  // primary channel's name.
  nQWMEL200::tLocalChannelSpecification specificationOf(const char16_t* name, const char16_t* physical) {
    tStatus2 own;
    nQWMEL200::tLocalChannelSpecification specification(own);
    specification.setName(tCaseInsensitiveWString(name), own);
    specification.setEndpointDeviceIdentifier(tCaseInsensitiveWString(u"testdev"), own);
    specification.getPhysicalChannelNameVtrRef(own).push_back(tCaseInsensitiveWString(physical));
    return specification;
  }
  // Also finds secondary channels, which names() leaves out. Comparing the two is how the tests
  // tell a listed channel from one kept only for its dependencies.
  bool has(const char16_t* name) {
    tStatus2 own;
    return data.isChannelInTask(tCaseInsensitiveWString(name), own) != 0;
  }

  // Errors go to the shared status, so a test that expects a failure should collect it in another
  // status before calling this.
  tNameList names() {
    tNameList listed;
    data.getChannelNames(listed, status);
    return listed;
  }

  // Must stay above data, as must noSession: members are initialized in the order of their
  // declaration, and data's initializer uses both.
  tStatus2 status;
  nQWMS100::iStorageSession* noSession = nullptr;
  tChannelTaskExpertData data{noSession, status};
};

TEST_F(ChannelTask, AddsChannelsInOrderAndRefusesADuplicateNameInAnyCase) {
  add(u"Voltage", u"ai0", status);
  add(u"Second", u"ai1", status);
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(names(), (tNameList{tCaseInsensitiveWString(u"Voltage"), tCaseInsensitiveWString(u"Second")}));
  // Added as "Voltage" and found as "voltage": lookup ignores case just as the duplicate check
  // below does.
  EXPECT_NE(data.getChannelExpertPtr(tCaseInsensitiveWString(u"voltage"), status), nullptr);
  EXPECT_EQ(data.getVerificationState(), kNotVerified);

  // Kept apart from the shared status, which names() still uses after the refusal.
  tStatus2 duplicate;
  // Voltage sits on ai0 and this one asks for ai1, so what clashes with Voltage is the name,
  // differing only in case. The list must still hold two names afterwards.
  add(u"VOLTAGE", u"ai1", duplicate);
  EXPECT_EQ(duplicate.code, -200489);
  EXPECT_EQ(names().size(), 2u);
}

TEST_F(ChannelTask, RemovesChannelsAndReportsUnknownNames) {
  add(u"Voltage", u"ai0", status);
  data.removeChannel(tCaseInsensitiveWString(u"voltage"), status);
  EXPECT_EQ(status.code, 0);
  EXPECT_TRUE(names().empty());
  tStatus2 unknown;
  // The same channel, already removed through its lower-case name, must now be reported as unknown
  // instead of being ignored.
  data.removeChannel(tCaseInsensitiveWString(u"Voltage"), unknown);
  EXPECT_EQ(unknown.code, -200486);
}

TEST_F(ChannelTask, AChannelOnADeviceWithoutExpertsIsRefused) {
  // Each row must end in the same error, -200170, and leave no channel behind. The first fails on
  // the device, the second on its second physical channel, the third although a scale name is
  // given.
  const struct {
    const char16_t* device;
    std::vector<const char16_t*> physical;
    std::vector<const char16_t*> scales;
  } cases[] = {
      {u"OtherDev", {u"ai0"}, {}},
      // The test storage knows the first channel only: its path is not taken for both.
      {u"TestDev", {u"ai0", u"ai9"}, {}},
      // Sensor experts alone have no device to make the channel's expert.
      {u"OtherDev", {u"ai0"}, {u"_AICustomScale"}},
  };
  for (const auto& [device, physical, scales] : cases) {
    // A fresh status for each row, so an error from one case cannot be taken for the result of the
    // next.
    tStatus2 own;
    nQWMEL200::tLocalChannelSpecification specification(own);
    specification.setName(tCaseInsensitiveWString(u"Nowhere"), own);
    specification.setEndpointDeviceIdentifier(tCaseInsensitiveWString(device), own);
    for (const char16_t* each : physical)
      specification.getPhysicalChannelNameVtrRef(own).push_back(tCaseInsensitiveWString(each));
    for (const char16_t* each : scales)
      specification.getScaleNameListRef(own).push_back(tCaseInsensitiveWString(each));
    data.createLocalChannel(specification, own);
    EXPECT_EQ(own.code, -200170) << physical.size();
    EXPECT_TRUE(names().empty());
  }
}

TEST_F(ChannelTask, VerifyingAnEmptyTaskGivesNoChannels) {
  // Sets the state explicitly, so the refusal cannot be explained by the task already counting as
  // verified.
  data.setVerificationState(kNotVerified);
  data.verify(status);
  EXPECT_EQ(status.code, -200478);
  // The refusal must come before verification is marked as started; otherwise an empty task would
  // look as if it were part-way through.
  EXPECT_EQ(data.wasVerificationStarted(), 0u);
}

TEST_F(ChannelTask, NameTablesOutsideASaveAreTheTasksOwn) {
  using tTable = nQWMEL200::iChannelTaskFacade::tTable;
  // Indexes are given out from zero in order of first use: "a" gets 0 and "b" gets 1, then "A"
  // finds 0 again because case is ignored. The scale table counts separately, so its first name
  // "s" is also 0.
  EXPECT_EQ(
      data.translateFromNameToTableIndex(tCaseInsensitiveWString(u"a"), tTable::kChannelNameTable, status),
      0u);
  EXPECT_EQ(
      data.translateFromNameToTableIndex(tCaseInsensitiveWString(u"b"), tTable::kChannelNameTable, status),
      1u);
  EXPECT_EQ(
      data.translateFromNameToTableIndex(tCaseInsensitiveWString(u"A"), tTable::kChannelNameTable, status),
      0u);
  EXPECT_EQ(
      data.translateFromNameToTableIndex(tCaseInsensitiveWString(u"s"), tTable::kScaleNameTable, status), 0u);
  EXPECT_EQ(data.translateFromTableIndexToName(1, tTable::kChannelNameTable, status),
            tCaseInsensitiveWString(u"b"));
  // Checked before the next call, which fails on purpose and puts its error in the same status.
  ASSERT_EQ(status.code, 0);
  // The channel table holds two names at indexes 0 and 1, so 2 is the first index past its end.
  data.translateFromTableIndexToName(2, tTable::kChannelNameTable, status);
  EXPECT_EQ(status.code, -50150);
}

// The literal's length is dropped: the name is built from the pointer alone and so ends at the
// first null character.
tCaseInsensitiveWString operator""_n(const char16_t* text, std::size_t) {
  return tCaseInsensitiveWString(text);
}

// Dependencies are counted, not merely recorded as present. Cold starts with one on First and gets
// two on Second, so it takes three releases to remove it.
TEST_F(ChannelTask, ASecondaryChannelGoesWithItsLastDependency) {
  add(u"First", u"ai0", status);
  add(u"Second", u"ai1", status);
  data.createLocalSecondaryChannel(specificationOf(u"Cold", u"ai2"), u"First"_n, status);
  data.addSecondaryChannelDependency(u"Cold"_n, u"Second"_n, status);
  data.addSecondaryChannelDependency(u"Cold"_n, u"Second"_n, status);
  ASSERT_EQ(status.code, 0);
  // Not one of the task's channels as its user sees them, but in the task.
  EXPECT_EQ(names(), (tNameList{u"First"_n, u"Second"_n}));
  // The presence check comes before each release: Cold must survive the release of First and the
  // first release of Second, and go only with the third. The spelling "second" shows that
  // primaries are matched without case as well.
  for (const char16_t* primary : {u"First", u"Second", u"second"}) {
    EXPECT_TRUE(has(u"Cold"));
    data.releaseSecondaryChannelDependency(u"cold"_n, tCaseInsensitiveWString(primary), status);
  }
  EXPECT_EQ(status.code, 0);
  EXPECT_FALSE(has(u"Cold"));

  // A name that is already a channel cannot be made a secondary channel.
  tStatus2 taken;
  // The name differs from the existing Second only in case, and its physical channel ai2 is not
  // the one Second uses.
  data.createLocalSecondaryChannel(specificationOf(u"second", u"ai2"), u"First"_n, taken);
  EXPECT_EQ(taken.code, -200489);
}

// Tests releases that match no held dependency, and that such a release does not disturb the one
// dependency that exists, that of Second on First.
TEST_F(ChannelTask, ReleasingWhatWasNeverAddedChangesNothing) {
  add(u"First", u"ai0", status);
  add(u"Second", u"ai1", status);
  data.addSecondaryChannelDependency(u"Second"_n, u"First"_n, status);
  ASSERT_EQ(status.code, 0);
  // The first row names two real channels with the dependency the wrong way round. The second has
  // an unknown secondary and the third an unknown primary.
  const struct {
    tCaseInsensitiveWString secondary, primary;
  } cases[] = {{u"First"_n, u"Second"_n}, {u"Nowhere"_n, u"First"_n}, {u"Second"_n, u"Nowhere"_n}};
  for (const auto& [secondary, primary] : cases) {
    tStatus2 own;
    data.releaseSecondaryChannelDependency(secondary, primary, own);
    EXPECT_EQ(own.code, -200486) << secondary.str().size();
    tStatus2 adding;
    data.addSecondaryChannelDependency(secondary, primary, adding);
    // Adding tells the rows apart where releasing does not: both names in the first row exist, so
    // it succeeds even though Second already depends on First. An unknown name on either side
    // gives -200486.
    EXPECT_EQ(adding.code, secondary == u"First"_n ? 0 : -200486);
    // Undoes the successful add, so the counts are as before when the final checks run.
    if (adding.code == 0) data.releaseSecondaryChannelDependency(secondary, primary, adding);
  }
  // The dependency that was added is still held once: removing Second keeps it as a secondary channel.
  data.removeChannel(u"Second"_n, status);
  EXPECT_EQ(names(), (tNameList{u"First"_n}));
  EXPECT_TRUE(has(u"Second"));
  // One release is enough to make Second disappear, which proves that the failed releases and the
  // add undone in the loop left the count at one.
  data.releaseSecondaryChannelDependency(u"Second"_n, u"First"_n, status);
  EXPECT_EQ(status.code, 0);
  EXPECT_FALSE(has(u"Second"));
}

// Reports a running task whatever happens, which is all the channel data needs to refuse changes.
class tRunningTask : public virtual iStateAccessor {
  QW_CLASS(tRunningTask, iStateAccessor)
 public:
  tVerificationState getVerificationState(tStatus2&) override { return kVerified; }
  tRuntimeState getRuntimeState(tStatus2&) override { return {}; }
  tTaskStateID getTaskState(tStatus2&) override { return kTaskRunning; }
};
QW_DEFINE_CLASS(tRunningTask);

TEST_F(ChannelTask, ARunningTaskKeepsItsChannelsAndDependencies) {
  add(u"First", u"ai0", status);
  add(u"Second", u"ai1", status);
  data.addSecondaryChannelDependency(u"Second"_n, u"First"_n, status);
  tRunningTask running;
  // Attached only after the channels and the dependency exist, because adding them later would be
  // refused.
  data.initialize(nullptr, &running, nullptr, nullptr, nullptr, status);
  ASSERT_EQ(status.code, 0);
  // One call for each kind of change. The new names are free, the other names exist and the
  // released dependency is held, so -200479 points to the running state and not to bad arguments.
  const std::function<void(tStatus2&)> changes[] = {
      [&](tStatus2& own) { add(u"Third", u"ai2", own); },
      [&](tStatus2& own) {
        data.createLocalSecondaryChannel(specificationOf(u"Cold", u"ai2"), u"First"_n, own);
      },
      [&](tStatus2& own) { data.addSecondaryChannelDependency(u"First"_n, u"Second"_n, own); },
      [&](tStatus2& own) { data.releaseSecondaryChannelDependency(u"Second"_n, u"First"_n, own); },
      [&](tStatus2& own) { data.removeChannel(u"First"_n, own); },
  };
  for (const auto& change : changes) {
    tStatus2 own;
    change(own);
    EXPECT_EQ(own.code, -200479);
  }
  // The refused calls must not have changed the list part-way: Third is absent and First is still
  // there.
  EXPECT_EQ(names(), (tNameList{u"First"_n, u"Second"_n}));
  // Detaches the accessor, a local object that ends with this test body, before TearDown resets
  // the data.
  data.initialize(nullptr, nullptr, nullptr, nullptr, nullptr, status);
}

TEST(TestExpertConfigurationStorage, FindsPathsIgnoringCaseAndSkipsEmptyOnes) {
  tStatus2 status;
  auto& storage = tTestExpertConfigurationStorage::getInstanceRef(status);
  // The storage is a shared instance and this test has no fixture to prepare it, so it is emptied
  // at both ends.
  storage.makeEmpty(status);
  tExpertConfiguration expert;
  expert.setExpertName("x", status);
  const nQWOBK100::tGUID capabilities(tSSGUID{9, 0, 0, {}});
  expert.setExpertCapabilitiesGUID(capabilities, status);
  // An empty list is accepted without an error, but the device then yields no GUID: the later
  // lookup of "empty" returns 0.
  storage.storeExpertConfigurationList(tCaseInsensitiveWString(u"Empty"), tCaseInsensitiveWString(u"ch"), {},
                                       status);
  storage.storeExpertConfigurationList(tCaseInsensitiveWString(u"Dev"), tCaseInsensitiveWString(u"ch"),
                                       {expert}, status);
  tExpertPath path;
  EXPECT_EQ(storage.retrieveExpertConfigurationList(tCaseInsensitiveWString(u"dev"),
                                                    {tCaseInsensitiveWString(u"CH")}, path, status),
            1u);
  EXPECT_EQ(path.size(), 1u);
  nQWOBK100::tGUID guid;
  // The device's GUID is the capabilities GUID of the expert stored for it, found here under a
  // third spelling of the name.
  EXPECT_EQ(storage.getDeviceGUID(tCaseInsensitiveWString(u"DEV"), guid, status), 1u);
  EXPECT_EQ(guid, capabilities);
  EXPECT_EQ(storage.getDeviceGUID(tCaseInsensitiveWString(u"empty"), guid, status), 0u);
  EXPECT_EQ(storage.removeExpertConfigurationList(tCaseInsensitiveWString(u"Dev"),
                                                  tCaseInsensitiveWString(u"ch"), status),
            1u);
  // The second removal returns 0 and not an error, so callers can tell from the result whether
  // anything was there.
  EXPECT_EQ(storage.removeExpertConfigurationList(tCaseInsensitiveWString(u"Dev"),
                                                  tCaseInsensitiveWString(u"ch"), status),
            0u);
  storage.makeEmpty(status);
}

}  // namespace

namespace {

// The lowest value is the reason for the unsigned result: -2147483648 has no positive counterpart
// in 32 signed bits, but 2147483648 fits in 32 unsigned bits. It is written as a subtraction
// because the literal 2147483648 does not fit an int.
TEST(AbsoluteValue, GivesTheMagnitudeOfEverySignedValue) {
  const struct {
    std::int32_t value;
    std::uint32_t magnitude;
  } cases[] = {{0, 0}, {7, 7}, {-7, 7}, {2147483647, 2147483647u}, {-2147483647 - 1, 2147483648u}};
  for (const auto& [value, magnitude] : cases) EXPECT_EQ(absoluteValue(value), magnitude) << value;
}

}  // namespace

namespace {

// An attribute of 0 has two meanings that only the status separates. Type 10132 gives 0 with a
// clear status, having no such attribute, while 10101 gives 0 with -200077.
TEST(CustomScaleName, IsHeldByTheAttributeOfTheChannelType) {
  const struct {
    std::int32_t channelType;
    tAttributeID attribute;
    std::int32_t code;
  } cases[] = {{10100, 0x17E0, 0}, {10102, 0x1188, 0}, {10131, 0x189E, 0}, {15985, 0x303C, 0},
               {10132, 0, 0},      {10151, 0, 0},      {10153, 0, 0},      {10101, 0, -200077}};
  for (const auto& [channelType, attribute, code] : cases) {
    tStatus2 status;
    EXPECT_EQ(nQWKVRA100::nUtilities::getCustomScaleNameAttributeID(channelType, status), attribute)
        << channelType;
    EXPECT_EQ(status.code, code) << channelType;
  }
}

}  // namespace
