// The attribute frame over a task laid out by the test: transactions, the order and the context of a
// failing set, agreement reads, single-object look-ups and the master classification.

#include "support.h"

#include "qwmsai/attributes/attributeTemplates.h"
#include "qwmsai/attributes/deviceWideReads.h"
#include "qwmsai/buffers/bufferAttributes.h"
#include "support/registeredHandle.h"

namespace nTest {
QW_DEFINE_CLASS(tRecordingTransaction);
QW_DEFINE_CLASS(tLaidOutTask);

/// Devices whose double attributes the test lays out: the first is the clock master, the last the trigger
/// master. Answers the timing and device multi-attribute look-ups of the attribute frame.
class tLaidOutDevices final : public tIdleTask,
                              public virtual nQWMAS100::iMultiDeviceTimingExpert,
                              public virtual nQWMEL200::iDeviceExpertMultiAttributeAccessor,
                              public virtual nQWMAS100::iAttributeStateFacade {
  QW_CLASS(tLaidOutDevices, nQWMAS100::iMultiDeviceTimingExpert,
           nQWMEL200::iDeviceExpertMultiAttributeAccessor, nQWMAS100::iAttributeStateFacade)
 public:
  struct tDevice {
    tCaseInsensitiveWString name;
    std::map<tAttributeID, std::unique_ptr<tAttribute<double>>> attributes;
  };

  /// Gives device `name` (added when new) the attribute `id` holding `value`, in 0 to `maximum`.
  tAttribute<double>& add(const char16_t* name, tAttributeID id, double value, double maximum = 10) {
    tDevice* device = find(name);
    if (!device) device = &devices.emplace_back(tDevice{tCaseInsensitiveWString(name), {}});
    tStatus2 status;
    auto* attribute = nQWMEL200::createAttribute<tAttribute<double>>(id, nullptr, value, status);
    auto& range = ranges.emplace_back(std::make_unique<nQWMEL200::tContinuousRangeFlyweight<double>>(
        nQWMEL200::tContinuousRangeFlyweight<double>{0, maximum}));
    attribute->setRange(nQWMEL200::tContinuousRange<double>::getInstancePtr(status), range.get());
    device->attributes[id].reset(attribute);
    return *attribute;
  }
  tAttribute<double>* attribute(const tDevice& device, tAttributeID id) const {
    auto found = device.attributes.find(id);
    return found == device.attributes.end() ? nullptr : found->second.get();
  }
  tDevice* find(const tCaseInsensitiveWString& name) {
    for (tDevice& device : devices)
      if (device.name == name) return &device;
    return nullptr;
  }

  nQWOBK100::tObject* queryInterface(const nQWOBK100::tClass& type, tStatus2&) override {
    ++queries;
    const auto* record = type.record();
    if (record == &nQWMAS100::iMultiDeviceTimingExpert::___myClassImplementation ||
        record == &nQWMEL200::iDeviceExpertMultiAttributeAccessor::___myClassImplementation ||
        record == &nQWMAS100::iAttributeStateFacade::___myClassImplementation)
      return &___OBKGetTObject();
    return nullptr;
  }
  void setNotVerified(tStatus2&) override { ++markedNotVerified; }
  void verifyIfNeeded(tStatus2&) override { ++verified; }

  void getNamedTimingAttributes(tAttributeID id, const tCaseInsensitiveWString& name,
                                nQWMAS100::tAttributeVector& found, tStatus2&) override {
    if (tDevice* device = find(name); device && attribute(*device, id))
      found.push_back(attribute(*device, id));
  }
  void getTimingAttributes(tAttributeID id, nQWMAS100::tAttributeVector& found, tStatus2&) override {
    for (const tDevice& device : devices)
      if (attribute(device, id)) found.push_back(attribute(device, id));
  }
  nQWMEL200::iAttribute* getNamedClockMasterTimingAttribute(tAttributeID id,
                                                            const tCaseInsensitiveWString& name,
                                                            tStatus2&) override {
    tDevice* device = find(name);
    return device ? attribute(*device, id) : nullptr;
  }
  nQWMEL200::iAttribute* getClockMasterTimingAttribute(tAttributeID id, tStatus2&) override {
    return attribute(devices.front(), id);
  }
  nQWMEL200::iAttribute* getNamedTriggerMasterTimingAttribute(tAttributeID id,
                                                              const tCaseInsensitiveWString& name,
                                                              tStatus2& status) override {
    return getNamedClockMasterTimingAttribute(id, name, status);
  }
  nQWMEL200::iAttribute* getTriggerMasterTimingAttribute(tAttributeID id, tStatus2&) override {
    return attribute(devices.back(), id);
  }

  void getNamedAttributes(tAttributeID id, const tCaseInsensitiveWString& name,
                          nQWMEL200::tAttributeList& found, tStatus2&) override {
    if (tDevice* device = find(name); device && attribute(*device, id))
      found.push_back(attribute(*device, id));
  }
  void getAttributes(tAttributeID id, nQWMEL200::tAttributeList& found, tStatus2&) override {
    for (const tDevice& device : devices)
      if (attribute(device, id)) found.push_back(attribute(device, id));
  }
  void getNamedAttributeOwnerNames(tAttributeID id, const tCaseInsensitiveWString& name, tNames& names,
                                   tStatus2&) override {
    if (tDevice* device = find(name); device && attribute(*device, id)) names.push_back(device->name);
  }
  void getAttributeOwnerNames(tAttributeID id, tNames& names, tStatus2&) override {
    for (const tDevice& device : devices)
      if (attribute(device, id)) names.push_back(device.name);
  }

  std::list<tDevice> devices;
  std::vector<std::unique_ptr<nQWMEL200::tContinuousRangeFlyweight<double>>> ranges;
  int queries = 0;
  int markedNotVerified = 0;
  int verified = 0;
};
QW_DEFINE_CLASS(tLaidOutDevices);
}  // namespace nTest

namespace {

using namespace nQWMSAI100;
using nQWMEL200::iAttribute;
using nQWMEL200::tAttribute;
using nTest::tLaidOutDevices;
using nTest::tLaidOutTask;
using nTest::tNames;

constexpr tAttributeID kID = tLaidOutTask::kID;

std::u16string namedChannel(const tStatus2& status) { return nTest::reportedText(status, 0); }

TEST(AttributeTransactions, BeginFailureEndsTheBegunOnesNewestFirst) {
  tLaidOutTask task;
  for (const char16_t* name : {u"a", u"b", u"c", u"d"}) task.addChannel(name);
  task.transaction(2).beginCode = -12345;
  tStatus2 status;
  setChannelAttributeF64(task, {}, kID, 5, status);
  EXPECT_EQ(status.code, -12345);
  EXPECT_EQ(task.log, (std::vector<std::string>{"b1", "b2", "b3", "e2", "e1"}));
  for (std::size_t channel = 0; channel < 4; ++channel) EXPECT_EQ(task.part(channel).getCoercedValue(), 1);
  EXPECT_EQ(task.markedNotVerified, 0);
}

TEST(ChannelSets, StopAtTheFirstFailureNameItsChannelAndEndEveryTransaction) {
  tLaidOutTask task;
  task.addChannel(u"first");
  task.addChannel(u"second", 1, 1);
  task.addChannel(u"third");
  // The second channel cannot take 7: its range ends at 6.
  nQWMEL200::tContinuousRangeFlyweight<double> narrow{0, 6};
  tStatus2 unused;
  task.part(1).setRange(nQWMEL200::tContinuousRange<double>::getInstancePtr(unused), &narrow);
  tStatus2 status;
  setChannelAttributeF64(task, {}, kID, 7, status);
  EXPECT_EQ(status.code, -200077);
  EXPECT_EQ(namedChannel(status), u"second");
  EXPECT_EQ(task.part(0).getCoercedValue(), 7);
  EXPECT_EQ(task.part(1).getCoercedValue(), 1);
  EXPECT_EQ(task.part(2).getCoercedValue(), 1);
  EXPECT_EQ(task.log, (std::vector<std::string>{"b1", "b2", "b3", "e1", "e2", "e3"}));
  // The first channel changed, so the task must be verified again although the set failed.
  EXPECT_EQ(task.markedNotVerified, 1);
}

TEST(ChannelSets, SkipUnchangedUserValuesAndMarkChangesOnce) {
  tLaidOutTask task;
  for (const char16_t* name : {u"a", u"b", u"c"}) task.addChannel(name);
  tStatus2 status;
  setChannelAttributeF64(task, {}, kID, 4, status);
  EXPECT_EQ(task.markedNotVerified, 1);
  setChannelAttributeF64(task, {}, kID, 4, status);
  EXPECT_EQ(task.markedNotVerified, 1);
  setChannelAttributeF64(task, {u"b"}, kID, 2, status);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(task.markedNotVerified, 2);
  EXPECT_EQ(task.part(0).getCoercedValue(), 4);
  EXPECT_EQ(task.part(1).getCoercedValue(), 2);
}

TEST(ChannelSets, EndWarningReachesTheCallerButNeverHidesASetError) {
  tLaidOutTask task;
  task.addChannel(u"a");
  task.addChannel(u"b");
  task.transaction(0).endCode = 200012;
  tStatus2 ending;
  setChannelAttributeF64(task, {}, kID, 3, ending);
  EXPECT_EQ(ending.code, 200012);

  task.transaction(1).endCode = -200001;
  tStatus2 refused;
  setChannelAttributeF64(task, {}, kID, 11, refused);
  EXPECT_EQ(refused.code, -200077);
  EXPECT_EQ(task.log.size(), 8u) << "both sets end both transactions";
}

/// Refuses every change with -201000.
class tVetoingObserver final : public nQWMEL200::iAttributeObserver {
 public:
  void notify(const nQWMEL200::iAttribute&, nQWMEL200::iAttribute&, tStatus2& status) override {
    status.code = -201000;
  }
};

TEST(ChannelSets, AnObserversVetoReachesTheCallerAndKeepsTheEarlierValue) {
  tLaidOutTask task;
  task.addChannel(u"a");
  tStatus2 made;
  auto* observable =
      nQWMEL200::createAttribute<nQWMEL200::tAttributeObservable<double>>(kID, nullptr, 3.0, made);
  tVetoingObserver veto;
  observable->setObserver(&veto);
  task.channels[0].parts[0].reset(observable);
  tStatus2 status;
  setChannelAttributeF64(task, {}, kID, 5, status);
  EXPECT_EQ(status.code, -201000);
  tStatus2 reading;
  double value = 0;
  getChannelAttributeF64(task, {}, kID, value, reading);
  EXPECT_EQ(reading.code, 0);
  EXPECT_EQ(value, 3);
}

TEST(ChannelReads, NameHowTheChannelsDisagree) {
  tLaidOutTask task;
  task.addChannel(u"a", 1, 1);
  task.addChannel(u"b", 2, 1);
  task.addChannel(u"c", 1, 1);
  tStatus2 setting;
  task.part(1, 1).setUserDesiredValue(nQWMEL200::kValueStateUserDesired, 2, setting);
  task.part(2).setUserDesiredValue(nQWMEL200::kValueStateUserDesired, 3, setting);
  const struct {
    tNames names;
    std::int32_t code;
  } cases[] = {
      {{}, -200658},
      {{u"b"}, -200659},
      {{u"a", u"c"}, -200657},
  };
  for (const auto& [names, code] : cases) {
    tStatus2 status;
    double value = -1;
    getChannelAttributeF64(task, names, kID, value, status);
    EXPECT_EQ(status.code, code);
    EXPECT_EQ(value, -1) << "the value is written only when the channels agree";
  }
  tStatus2 status;
  double value = -1;
  getChannelAttributeF64(task, {u"a"}, kID, value, status);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(value, 1);
  EXPECT_GT(task.verified, 0) << "reads verify the task first";
}

TEST(ChannelLookUps, CountTheNamesBeforeAskingTheTask) {
  auto owned = std::make_unique<tLaidOutTask>();
  tLaidOutTask& task = *owned;
  task.addChannel(u"a");
  task.addChannel(u"b", 2);
  tCaseInsensitiveWString name;
  tStatus2 made;
  tTask handle(std::move(owned), name, u"", made);
  struct tCase {
    tNames names;
    std::int32_t code;
    bool asks;
  };
  const tCase cases[] = {
      {{u"a", u"b"}, -200643, false},
      {{}, -200642, true},
      {{u"b"}, -200643, true},
      {{u"a"}, 0, true},
  };
  for (const tCase& row : cases) {
    tStatus2 status;
    const int before = task.queries;
    iAttribute* found = getChannelAttributePtr(handle, row.names, kID, status);
    EXPECT_EQ(status.code, row.code);
    EXPECT_EQ(task.queries > before, row.asks);
    EXPECT_EQ(found, row.code == 0 ? &task.part(0) : nullptr);
  }
}

TEST(ErrorContext, PicksTheNameOfTheFailingObject) {
  tLaidOutTask task;
  task.addChannel(u"a");
  task.addChannel(u"b", 2);
  task.addChannel(u"c");
  const struct {
    tNames names;
    std::uint32_t index;
    std::u16string expected;
  } cases[] = {
      {{}, 0, u"a"}, {{}, 2, u"b"}, {{}, 3, u"c"}, {{u"c", u"a"}, 1, u"c"}, {{}, 4, u"kept"},
  };
  for (const auto& [names, index, expected] : cases) {
    tCaseInsensitiveWString name(u"kept");
    tStatus2 status;
    getChannelAttributeErrorContext(task, kID, names, index, name, status);
    EXPECT_EQ(status.code, 0);
    EXPECT_EQ(name.str(), expected) << index;
  }
}

TEST(MasterClassification, KnowsTheTriggerMasterIDs) {
  const struct {
    tAttributeID id;
    bool trigger;
  } cases[] = {
      {0x1393, true},  {0x314A, true},  {0x584, true},   {0x586, false}, {0x2EE1, true}, {0x2EF9, true},
      {0x2EFA, false}, {0x1344, false}, {0x1347, false}, {-1, false},    {0, false},     {0x7FFFFFFF, false},
  };
  for (const auto& [id, trigger] : cases) EXPECT_EQ(isTriggerMasterTimingAttribute(id), trigger) << id;
}

TEST(MasterReads, AskTheClockOrTheTriggerMasterAndNameADisagreement) {
  tLaidOutDevices task;
  task.add(u"Dev1", 0x1344, 1000, 5000);  // a rate: the clock master's
  task.add(u"Dev2", 0x1344, 2000, 5000);
  task.add(u"Dev1", 0x1396, 1);  // a trigger level: the trigger master's
  task.add(u"Dev2", 0x1396, 2.5);
  const struct {
    tNames devices;
    tAttributeID id;
    double expected;
    std::int32_t code;
  } cases[] = {
      {{}, 0x1344, 1000, 0},
      {{}, 0x1396, 2.5, 0},
      {{u"dev2"}, 0x1344, 2000, 0},
      {{u"Dev1", u"Dev2"}, 0x1344, -1, -200708},
      {{u"Dev1", u"Dev2"}, 0x1396, -1, -200708},
      {{}, 0x1345, -1, -89000},  // the master has no such object
  };
  for (const auto& [devices, id, expected, code] : cases) {
    tStatus2 status;
    double value = -1;
    getMasterTimingAttributeF64(task, devices, id, value, status);
    EXPECT_EQ(status.code, code) << id;
    EXPECT_EQ(value, expected) << id;
    if (code == -200708) {
      EXPECT_EQ(nTest::reportedAttribute(status), id);
    }
  }
  EXPECT_GT(task.verified, 0) << "master reads verify the task first";
}

TEST(TimingSets, WriteEveryDeviceAndMarkEachChange) {
  tLaidOutDevices task;
  task.add(u"Dev1", 0x1344, 1000, 5000);
  task.add(u"Dev2", 0x1344, 1000, 3000);
  tStatus2 status;
  setTimingAttributeF64(task, 0x1344, 2000, status);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(task.markedNotVerified, 2);
  setTimingAttributeF64(task, 0x1344, 2000, status);
  EXPECT_EQ(task.markedNotVerified, 2) << "unchanged values are skipped";
  // The second device refuses: the first keeps its new value, and no channel or device is named.
  tStatus2 refused;
  setTimingAttributeF64(task, 0x1344, 4000, refused);
  EXPECT_EQ(refused.code, -200077);
  EXPECT_EQ(task.attribute(task.devices.front(), 0x1344)->getCoercedValue(), 4000);
  EXPECT_EQ(task.attribute(task.devices.back(), 0x1344)->getCoercedValue(), 2000);
  EXPECT_EQ(nTest::reportedText(refused, 0), u"");
  tStatus2 absent;
  setTimingAttributeF64(task, 0x1345, 1, absent);
  EXPECT_EQ(absent.code, 0) << "devices without the attribute take nothing";
}

TEST(DeviceMultiAttributes, StopAtTheFirstRefusalNameItsDeviceAndCountTheNames) {
  tLaidOutDevices task;
  for (const char16_t* name : {u"Dev1", u"Dev2", u"Dev3"})
    task.add(name, kID, 1, name == std::u16string_view(u"Dev2") ? 3 : 10);
  tStatus2 status;
  setDeviceMultiAttributeF64(task, {}, kID, 5, status);
  EXPECT_EQ(status.code, -200077);
  EXPECT_EQ(nTest::reportedText(status, 0), u"Dev2");
  auto value = [&](const char16_t* name) { return task.attribute(*task.find(name), kID)->getCoercedValue(); };
  EXPECT_EQ(value(u"Dev1"), 5);
  EXPECT_EQ(value(u"Dev2"), 1);
  EXPECT_EQ(value(u"Dev3"), 1) << "the devices after the refusal are not touched";
  EXPECT_EQ(task.markedNotVerified, 1) << "the first device changed";
  tStatus2 named;
  setDeviceMultiAttributeF64(task, {u"Dev3"}, kID, 7, named);
  EXPECT_EQ(named.code, 0);
  EXPECT_EQ(value(u"Dev3"), 7);

  auto owned = std::make_unique<tLaidOutDevices>();
  tLaidOutDevices& devices = *owned;
  devices.add(u"Dev1", kID, 1);
  devices.add(u"Dev2", kID, 2);
  tCaseInsensitiveWString name;
  tStatus2 made;
  tTask handle(std::move(owned), name, u"", made);
  const struct {
    tNames names;
    std::int32_t code;
    bool asks;
  } cases[] = {
      {{u"Dev1", u"Dev2"}, -200625, false},
      {{}, -200624, true},
      {{u"Dev9"}, -200625, true},
      {{u"Dev2"}, 0, true},
  };
  for (const auto& [names, code, asks] : cases) {
    tStatus2 looking;
    const int before = devices.queries;
    iAttribute* found = getDeviceMultiAttributePtr(handle, names, kID, looking);
    EXPECT_EQ(looking.code, code);
    EXPECT_EQ(devices.queries > before, asks);
    EXPECT_EQ(found, code == 0 ? devices.attribute(*devices.find(u"Dev2"), kID) : nullptr);
  }
}

TEST(ReaderAndWriterAttributes, NeedTheExpertOfTheHandle) {
  nTest::tRegisteredHandle handle(std::make_unique<tLaidOutTask>());
  tStatus2 reading, writing;
  EXPECT_EQ(getReadAttributePtr(*handle.get(), 0x1221, reading), nullptr);
  EXPECT_EQ(getWriteAttributePtr(*handle.get(), 0x1458, writing), nullptr);
  EXPECT_EQ(reading.code, -200092);
  EXPECT_EQ(writing.code, -200092);
  EXPECT_EQ(nTest::reportedAttribute(reading), 0x1221);
}

TEST(DeviceWideReads, FoldTheValuesOfEveryDevice) {
  tLaidOutTask task;
  task.addDeviceAttribute<std::uint32_t>(0x2174, 0);
  task.addDeviceAttribute<std::uint32_t>(0x2174, 4);
  task.addDeviceAttribute<tNameVector>(0x2175, {u"first"});
  task.addDeviceAttribute<tNameVector>(0x2175, {u"second", u"third"});
  tStatus2 status;
  std::uint32_t flag = 99;
  getRuntimeConditionFlag(task, 0x2174, flag, status);
  EXPECT_EQ(flag, 4u);
  tNameVector names{u"old"};
  getRuntimeNameListAttribute(task, 0x2175, names, status);
  EXPECT_EQ(names, (tNameVector{u"first", u"second", u"third"}));
  EXPECT_EQ(status.code, 0);

  // Devices without the attribute give nothing; an object of another class is refused.
  getRuntimeConditionFlag(task, 0x29E8, flag, status);
  EXPECT_EQ(flag, 0u);
  getRuntimeNameListAttribute(task, 0x2174, names, status);
  EXPECT_EQ(status.code, -89000);
}

TEST(BufferAttributes, NeedTheTasksBufferAccessor) {
  nTest::tRegisteredHandle handle(std::make_unique<tLaidOutTask>());
  std::uint64_t size = 9;
  tStatus2 reading, setting, resetting;
  get186C(handle.get(), size, reading);
  set186D(handle.get(), 5, setting);
  reset230B(handle.get(), resetting);
  EXPECT_EQ(reading.code, -89000);
  EXPECT_EQ(setting.code, -89000);
  EXPECT_EQ(resetting.code, -89000);
  EXPECT_EQ(size, 9u);
}

TEST(AttributeCasts, RefuseOtherClassesAndKeepEarlierErrors) {
  tStatus2 unused;
  std::unique_ptr<tAttribute<double>> real(
      nQWMEL200::createAttribute<tAttribute<double>>(0x1344, nullptr, 1.0, unused));
  nQWOBK100::tLongStatus status = 0;
  EXPECT_EQ(castToF64Attribute(real.get(), &status), real.get());
  EXPECT_EQ(castToI32Attribute(real.get(), &status), nullptr);
  EXPECT_EQ(status, -89000);
  status = -50352;
  EXPECT_EQ(castToF64Attribute(real.get(), &status), nullptr);
  EXPECT_EQ(castToStringVectorAttribute(nullptr, &status), nullptr);
  EXPECT_EQ(status, -50352);
}

}  // namespace
