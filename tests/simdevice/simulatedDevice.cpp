// The simulated device's experts as a task's device-expert tree, synchronisation and stream terminal
// collector see them.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "qwmas/experts/tDeviceExpertTree.h"
#include "qwmas/interfaces/taskInterfaces.h"
#include "qwmas/streams/tStreamTerminalCollector.h"
#include "qwmas/sync/itemAdders.h"
#include "qwmas/sync/tRootDeviceExpertCoordinator.h"
#include "qwmas/sync/tSyncStrategyBroker.h"
#include "qwmas/sync/tSyncStrategyTaskFacade.h"
#include "qwmel/attributes/tAttribute.h"
#include "qwmel/channels/tPhysicalChannelConfiguration.h"
#include "qwmsel/expressions/digitalAndCounterSpecifications.h"
#include "qwmsel/expressions/outputExpressions.h"
#include "qwmsel/terminals/streamFlavors.h"
#include "qwsmcu/core/tScaler.h"
#include "simdevice/experts/classes.h"
#include "simdevice/experts/tSimulatedDeviceExpert.h"
#include "simdevice/sensors/tCustomScaleExpert.h"
#include "support/idleTaskFacade.h"

namespace {

using namespace nQWMAS100;
using nQWMEL200::iAttribute;
using nQWMEL200::tAttribute;
using nQWSDX100::tStatus2;
using nQWSIMDEV100::tDeviceStep;

/// Hands out primitive IDs from 7 on and holds no runtime.
class tTestTaskFacade final : public virtual nTest::tIdleTaskFacade {
  QW_CLASS(tTestTaskFacade, nTest::tIdleTaskFacade)
 public:
  // Counts upwards with no reuse: the first terminal gets 7, the next 8. The tests compare
  // terminal and leaf IDs with 7, so an extra allocation before the first terminal would shift
  // what they expect.
  std::uint32_t allocatePrimitiveID(tStatus2&) override { return next++; }
  void releasePrimitiveID(std::uint32_t, tStatus2&) override { ++released; }
  // The empty overrides leave the status as it came, so handing settings or control to this facade
  // succeeds without effect.
  void addPrimitiveSettings(const nQWHXT100::iPrimitiveSettings&, const std::string&,
                            const nQWHXT100::tEnvironmentID&, tStatus2&) override {}
  void removePrimitiveSettings(std::uint32_t&, const nQWHXT100::tEnvironmentID&, tStatus2&) override {}
  void changePrimitiveSettings(const nQWHXT100::iPrimitiveSettings&, const nQWHXT100::tEnvironmentID&,
                               std::uint32_t, tStatus2&) override {}
  void executeControl(const void*, nQWHXT100::iControlParameterBlock*, nQWHXT100::iControlParameterBlock*,
                      tStatus2&) override {}
  bool isRuntimeReserved() override { return false; }

  std::uint32_t next = 7;
  int released = 0;
};

QW_DEFINE_CLASS(tTestTaskFacade);

// Passes the test facade to an expert when the tree asks for initialisation. It keeps only a
// reference, so the facade must outlive it; the fixture declares the facade first for that reason.
class tFacadeInitializer final : public virtual iDeviceExpertInitializer {
  QW_CLASS(tFacadeInitializer, iDeviceExpertInitializer)
 public:
  explicit tFacadeInitializer(nQWMEL200::iTaskFacade& facade) : _facade(facade) {}
  void initializeDeviceExpert(const nQWOBK100::tGUID&, nQWMEL200::iDeviceExpert* expert,
                              tStatus2& status) override {
    expert->initialize(&_facade, nullptr, status);
  }

 private:
  nQWMEL200::iTaskFacade& _facade;
};

QW_DEFINE_CLASS(tFacadeInitializer);

// The same GUID stands in the expert configurations and in each physical channel configuration,
// which ties the channels to the device in the tree.
const nQWOBK100::tGUID kDevice(tSSGUID{0x51D, 1, 2, {}});

// Builds one step of an expert path: the class name and the device it belongs to. The local status
// is dropped, so a bad configuration can show up only where the path is added.
tExpertConfiguration expert(const char* className) {
  tStatus2 status;
  tExpertConfiguration configuration;
  configuration.setExpertName(className, status);
  configuration.getPhysicalChannelConfigurationRef(status).setComponentGUID(kDevice, status);
  return configuration;
}

/// A task's view of one simulated device "Dev1": the tree over the device and its custom-scale sensor
/// expert, and the single-device synchronisation.
struct SimulatedDevice : testing::Test {
  // The class names must be enrolled before the path is added, since the configurations name the
  // experts by class name only. The path runs from the device down to the sensor expert, and the
  // expert returned is the sensor one, through which addChannel creates its channels.
  void SetUp() override {
    nQWSIMDEV100::enrollExpertClasses();
    sensor = tree.addExpertPath(
        {expert(nQWSIMDEV100::kDeviceExpertClassName), expert(nQWSIMDEV100::kAICustomScaleExpertClassName)},
        initializer, status);
    ASSERT_EQ(status.code, 0);
    ASSERT_TRUE(sensor);
    // The synchronisation is wired from the inside out: the facade needs the tree, the broker
    // needs the facade, and the coordinator needs both the broker and the tree before a test may
    // call verifyDevices.
    syncFacade.initialize(&facade, nullptr, nullptr, nullptr, &tree);
    broker.setTaskFacade(&syncFacade, status);
    coordinator.setStrategyBroker(&broker);
    coordinator.setDeviceExpertTree(&tree);
  }
  // Channels made through the sensor expert go first, then the tree, then the class enrolment, so
  // that no expert outlives the registration of its class.
  void TearDown() override {
    // These are the names that tests give to addChannel. A test may have made one, both or none,
    // so the result of each call goes into a status of its own that is not checked.
    for (const char16_t* name : {u"first", u"second"}) {
      tStatus2 own;
      sensor->destroyChannelExpert(name, own);
    }
    tStatus2 clearing;
    tree.clear(clearing);
    EXPECT_EQ(clearing.code, 0);
    nQWSIMDEV100::withdrawExpertClasses();
  }

  // Creates a channel through the sensor expert for one physical channel. On failure it returns
  // null, adds nothing to channels and leaves the error in the shared status, which the test must
  // reset before it goes on.
  nQWMEL200::iChannelExpert* addChannel(const char16_t* name, const char16_t* physical) {
    nQWMEL200::tPhysicalChannelConfigurationList configurations;
    configurations.emplace_back(kDevice, nQWMEL200::tNameVector{physical}, status);
    nQWMEL200::iChannelExpert* channel = sensor->createChannelExpert(name, configurations, status);
    if (channel) channels.push_back(channel);
    return channel;
  }
  /// A channel made by the device itself, without the sensor expert in front of it.
  nQWMEL200::iChannelExpert* addDeviceChannel(const char16_t* name, nQWMEL200::tNameVector physical) {
    // Several physical names may be given, which together form one channel, as with two lines of a
    // port. TearDown does not destroy these channels by name, so a test that reuses a name must
    // destroy the earlier channel itself.
    nQWMEL200::tPhysicalChannelConfigurationList configurations;
    configurations.emplace_back(kDevice, physical, status);
    nQWMEL200::iChannelExpert* channel = device().createChannelExpert(name, configurations, status);
    if (channel) channels.push_back(channel);
    return channel;
  }
  // Writes a channel attribute as the user would. T must be the attribute's exact value type,
  // because the cast gives null for another one. A failed lookup stops only this helper, not the
  // calling test; a refused value shows up in the shared status.
  template <class T>
  void set(nQWMEL200::iChannelExpert* channel, tAttributeID id, T value) {
    tStatus2 own;
    auto* attribute = nQWOBK100::classCast<tAttribute<T>>(channel->getAttribute(id, own));
    ASSERT_TRUE(attribute) << id;
    attribute->setUserDesiredValue(nQWMEL200::kValueStateUserDesired, value, status);
  }
  template <class T>
  void setOnDevice(tAttributeID id, T value) {
    deviceAttribute<T>(id)->setUserDesiredValue(nQWMEL200::kValueStateUserDesired, value, status);
  }
  // Returns the channel's expression tree for one direction. Null has two causes: the channel
  // lacks the interface, in which case changed keeps the caller's value, or the provider itself
  // has no tree. Callers zero changed beforehand to tell these apart.
  template <class tProvider>
  const nQWMSEL200::iExpression* treeOf(nQWMEL200::iChannelExpert* channel, std::uint32_t& changed) {
    auto* provider =
        nQWOBK100::classCast<tProvider>(channel->queryInterface(tProvider::staticGetClass(ignored), status));
    if (!provider) return nullptr;
    // The choice is made at compile time because only the call that fits tProvider may be
    // instantiated.
    if constexpr (std::is_same_v<tProvider, nQWMSEL200::iInputProviderExpert>)
      return provider->getInputExpression(changed, status);
    else
      return provider->getOutputExpression(changed, status);
  }
  // Finds the concrete device anew at each call: it asks the tree for the root's timing interface
  // and casts that to the simulated class. It works only while the tree holds the path added in
  // SetUp.
  nQWSIMDEV100::tSimulatedDeviceExpert& device() {
    nQWOBK100::tLongStatus ignored = 0;
    tStatus2 own;
    return *nQWOBK100::classCast<nQWSIMDEV100::tSimulatedDeviceExpert>(
        tree.getRootDeviceInterface(nQWMEL200::iTimingExpert::staticGetClass(ignored), own));
  }
  // Looks up an attribute of the device itself, such as timing and buffer sizes, which belong to
  // the whole task and not to one channel. A T other than the attribute's value type gives null.
  template <class T>
  tAttribute<T>* deviceAttribute(tAttributeID id) {
    tStatus2 own;
    return nQWOBK100::classCast<tAttribute<T>>(device().getAttribute(id, own));
  }
  /// Verifies the devices and collects the terminals as a channel task does.
  void verifyAndCollect(tStreamTerminalCollector& collector) {
    // The three verification steps must come before collecting: verifyDevices fixes the strategy
    // and the buffer sizes that the terminals then report. Errors gather in the shared status,
    // which the test checks after the call.
    tree.preVerifyExperts(status);
    coordinator.verifyDevices(status);
    tree.postVerifyExperts(status);
    std::vector<nQWMEL200::iDeviceExpert*> roots;
    tree.getDeviceExperts(roots, status);
    // The buffer accessor comes from the current strategy, so without a strategy the collector is
    // given null.
    collector.collectStreamRecords(
        roots,
        coordinator.getCurrentStrategy()
            ? nQWOBK100::classCast<iMultiDeviceBufferAttributeAccessor>(coordinator.queryStrategyInterface(
                  iMultiDeviceBufferAttributeAccessor::staticGetClass(ignored), status))
            : nullptr,
        status);
  }
  // Like treeOf for inputs, but with the top of the tree cast to the linear leaf. It returns null
  // when the top is of another type, so a scale that was stacked on the leaf instead of merged
  // into it would fail the caller's check.
  const nQWMSEL200::tInputLinearScalingDataSpecification* expressionOf(nQWMEL200::iChannelExpert* channel,
                                                                       std::uint32_t& changed) {
    auto* provider = nQWOBK100::classCast<nQWMSEL200::iInputProviderExpert>(
        channel->queryInterface(nQWMSEL200::iInputProviderExpert::staticGetClass(ignored), status));
    if (!provider) return nullptr;
    return dynamic_cast<const nQWMSEL200::tInputLinearScalingDataSpecification*>(
        provider->getInputExpression(changed, status));
  }

  // Takes the second result of staticGetClass, which no test reads.
  nQWOBK100::tLongStatus ignored = 0;
  // Shared by most helpers, so an error stays visible until a test replaces it. It is declared
  // ahead of the tree and the broker because their constructors write to it.
  tStatus2 status;
  tTestTaskFacade facade;
  tFacadeInitializer initializer{facade};
  // Declared before the coordinator, which keeps a pointer to it. Members are destroyed in reverse
  // order, so the coordinator goes first.
  tDeviceExpertTree tree{status};
  tSyncStrategyBroker broker{status};
  tSyncStrategyTaskFacade syncFacade;
  tRootDeviceExpertCoordinator coordinator;
  nQWMEL200::iDeviceExpert* sensor = nullptr;
  // Raw pointers in order of creation, handed to the collector. The experts own the channels, so a
  // test that destroys one must also clear this list.
  std::vector<nQWMEL200::iChannelExpert*> channels;
};

/// The attributes that the task model reads, each in the class its setters cast to, with its default.
TEST_F(SimulatedDevice, AnswersEveryAttributeInItsClassWithItsDefault) {
  nQWMEL200::iChannelExpert* channel = addChannel(u"first", u"Dev1/ai0");
  ASSERT_TRUE(channel);
  // One row per numeric attribute. The kind selects the class to cast to, and a double holds each
  // of the expected values exactly.
  struct tNumber {
    tAttributeID id;
    bool onDevice;
    char kind;  // i, u, l (u64), d
    double expected;
  };
  // The first seven rows are read from the device, the others from the channel. Later tests build
  // on these defaults, for example the limits 10 and -10 and the rate 1000.
  const tNumber numbers[] = {
      {0x1347, true, 'i', 10390},  {0x1300, true, 'i', 10178},  {0x1301, true, 'i', 0},
      {0x1310, true, 'l', 1000},   {0x1344, true, 'd', 1000},   {0x186C, true, 'l', 0},
      {0x186D, true, 'l', 0},      {0x187F, false, 'i', 10100}, {0x695, false, 'i', 10322},
      {0x1094, false, 'i', 10348}, {0x1097, false, 'i', 10083}, {0x50, false, 'i', 10279},
      {0x17DD, false, 'd', 10},    {0x17DE, false, 'd', -10},   {0x1765, false, 'd', 16},
      {0x22DA, false, 'u', 16},    {0x183A, false, 'u', 0},     {0x218A, false, 'u', 0},
  };
  for (const tNumber& row : numbers) {
    SCOPED_TRACE(row.id);
    iAttribute* attribute =
        row.onDevice ? device().getAttribute(row.id, status) : channel->getAttribute(row.id, status);
    ASSERT_TRUE(attribute);
    // No row expects -1, so a kind that matches no case fails the comparison.
    double value = -1;
    switch (row.kind) {
      case 'i':
        value = nQWOBK100::classCast<tAttribute<std::int32_t>>(attribute)->getCoercedValue();
        break;
      case 'u':
        value = nQWOBK100::classCast<tAttribute<std::uint32_t>>(attribute)->getCoercedValue();
        break;
      case 'l':
        value = static_cast<double>(
            nQWOBK100::classCast<tAttribute<std::uint64_t>>(attribute)->getCoercedValue());
        break;
      case 'd':
        value = nQWOBK100::classCast<tAttribute<double>>(attribute)->getCoercedValue();
        break;
    }
    EXPECT_EQ(value, row.expected);
  }
  // The string type compares without regard to case, which is why the channel made as Dev1/ai0
  // equals dev1/AI0 below.
  auto* source = nQWOBK100::classCast<tAttribute<nQWMEL200::tCaseInsensitiveWString>>(
      device().getAttribute(0x1852, status));
  ASSERT_TRUE(source);
  EXPECT_EQ(source->getCoercedValue(), u"OnboardClock");
  auto* physical = nQWOBK100::classCast<tAttribute<nQWMEL200::tCaseInsensitiveWString>>(
      channel->getAttribute(0x18F5, status));
  ASSERT_TRUE(physical);
  EXPECT_EQ(physical->getCoercedValue(), u"dev1/AI0");
  // The sensor expert's own attribute, in front of the device's channel.
  using tScaleName =
      tAttribute<nQWMEL200::tCaseInsensitiveWString, nQWMEL200::tScaleNameAttributeSerializationStrategy>;
  // The serialization strategy is part of the attribute's type, so a cast to the plain string
  // attribute would name a different class.
  EXPECT_TRUE(nQWOBK100::classCast<tScaleName>(channel->getAttribute(0x17E0, status)));
  EXPECT_EQ(status.code, 0);

  // Unknown IDs: null from the experts, -200452 from the task's device accessor.
  EXPECT_FALSE(device().getAttribute(0x1234, status));
  EXPECT_FALSE(channel->getAttribute(0x1234, status));
  EXPECT_EQ(status.code, 0);
  // Verification comes first because the accessor is queried from the strategy, which exists only
  // once the devices have been verified.
  coordinator.verifyDevices(status);
  tStatus2 unknown;
  tAttributeVector found;
  coordinator.getCurrentStrategy();
  auto* accessor =
      nQWOBK100::classCast<iMultiDeviceBufferAttributeAccessor>(coordinator.queryStrategyInterface(
          iMultiDeviceBufferAttributeAccessor::staticGetClass(ignored), status));
  ASSERT_TRUE(accessor);
  accessor->getBufferAttributes(0x1234, {}, found, unknown);
  EXPECT_EQ(unknown.code, -200452);
}

// A value that is out of range by itself is refused by the set call, without waiting for
// verification. Conflicts between two values are a matter for verifyDevices, as the next test
// shows.
TEST_F(SimulatedDevice, RangesRefuseValuesOutsideThem) {
  nQWMEL200::iChannelExpert* channel = addChannel(u"first", u"Dev1/ai0");
  struct tCase {
    tAttributeID id;
    double value;
    std::int32_t code;
  };
  const tCase cases[] = {
      {0x17DD, 5, 0}, {0x17DD, 10.5, -200077}, {0x17DE, -11, -200077}, {0x1765, 12, -200077}};
  for (const tCase& row : cases) {
    SCOPED_TRACE(row.id);
    // A fresh status per row keeps one refusal from being counted against the next row.
    tStatus2 own;
    auto* attribute = nQWOBK100::classCast<tAttribute<double>>(channel->getAttribute(row.id, own));
    ASSERT_TRUE(attribute);
    attribute->setUserDesiredValue(nQWMEL200::kValueStateUserDesired, row.value, own);
    EXPECT_EQ(own.code, row.code);
  }
  tStatus2 own;
  deviceAttribute<std::uint64_t>(0x1310)->setUserDesiredValue(nQWMEL200::kValueStateUserDesired, 1, own);
  EXPECT_EQ(own.code, -200077);
  tStatus2 rate;
  deviceAttribute<double>(0x1344)->setUserDesiredValue(nQWMEL200::kValueStateUserDesired, 300000, rate);
  EXPECT_EQ(rate.code, -200077);
  // The refused 300000 leaves the earlier value in force, here the default of 1000.
  EXPECT_EQ(deviceAttribute<double>(0x1344)->getCoercedValue(), 1000);
}

/// One terminal with a frame of all channels; each channel's leaf points into it by position.
TEST_F(SimulatedDevice, OffersOneTerminalThatTheChannelTreesPointInto) {
  nQWMEL200::iChannelExpert* first = addChannel(u"first", u"Dev1/ai0");
  nQWMEL200::iChannelExpert* second = addChannel(u"second", u"Dev1/ai1");
  ASSERT_TRUE(first && second);
  // The device has ai0 to ai31, ao0 and ao1, ctr0 to ctr3 and ports 0 to 2 of 32, 8 and 8 lines.
  const char16_t* unknown[] = {u"Dev1/port3", u"Dev1/port1/line8", u"Dev1/ao",  u"Dev1/ctrl0",
                               u"Dev1/xy0",   u"Dev1/ai32",        u"Dev1/ao2", u"Dev1/ctr4"};
  // Each name breaks one rule: line8 is one past the last of port1's eight lines, ai32 one past
  // ai31, and ao has no number. The status is reset after each so that the next name is judged
  // alone.
  for (std::size_t i = 0; i < std::size(unknown); ++i) {
    EXPECT_FALSE(addChannel(u"third", unknown[i])) << i;
    EXPECT_EQ(status.code, -200170) << i;
    status = tStatus2();
  }

  tStreamTerminalCollector collector(channels, 1, status);
  verifyAndCollect(collector);
  ASSERT_EQ(status.code, 0);
  ASSERT_EQ(collector.getStreamRecords().size(), 1u);
  const nQWMSEL200::tTerminal* terminal = collector.getStreamRecords().front().terminal;
  EXPECT_EQ(terminal->getPrimitiveID(), 7u);
  // Two channels of two bytes each make a frame of four, which puts the second channel at offset
  // 2.
  EXPECT_EQ(terminal->getRawDataWidth(), 4u);
  EXPECT_EQ(terminal->getEnvironment().getKind(), 1u);
  EXPECT_FALSE(nQWMSEL200::isBufferedStreamFlavor(terminal->getStreamFlavorPtr()));
  EXPECT_TRUE(collector.getStreamRecords().front().extendedTerminal.getIsOnDemand());

  // A provider reports a change once per new tree: 1 on the first read, then 0 until something
  // alters the tree. The variable is zeroed before the second read so that an old 1 cannot be
  // mistaken for a new one.
  std::uint32_t changed = 0;
  const auto* leaf = expressionOf(second, changed);
  ASSERT_TRUE(leaf);
  EXPECT_EQ(changed, 1u);
  EXPECT_EQ(leaf->getStreamID(status), 7u);
  EXPECT_EQ(leaf->getOffset(status), 2u);
  EXPECT_EQ(leaf->getDataType(status), 4u);
  // The slope is the range divided by the number of 16-bit codes: (10 - -10) / 65536. The offset
  // is the middle of the range, which is 0 for these limits.
  EXPECT_DOUBLE_EQ(leaf->getM(status), 20.0 / 65536);
  EXPECT_DOUBLE_EQ(leaf->getB(status), 0);
  changed = 0;
  expressionOf(second, changed);
  EXPECT_EQ(changed, 0u);

  // Nothing changed: the terminals stay as the task has them.
  verifyAndCollect(collector);
  EXPECT_TRUE(collector.getStreamRecords().empty());

  // A new range changes the tree and, as a channel change, the terminal.
  tStatus2 own;
  nQWOBK100::classCast<tAttribute<double>>(second->getAttribute(0x17DE, own))
      ->setUserDesiredValue(nQWMEL200::kValueStateUserDesired, 0, own);
  verifyAndCollect(collector);
  // Only the second channel's range was altered, yet the record that comes back is the one
  // terminal the two channels share.
  EXPECT_EQ(collector.getStreamRecords().size(), 1u);
  leaf = expressionOf(second, changed);
  EXPECT_EQ(changed, 1u);
  // The range is now 0 to 10, so its middle, and with it the offset, moves from 0 to 5.
  EXPECT_DOUBLE_EQ(leaf->getB(status), 5);

  // A range that spans nothing is refused at verification.
  nQWOBK100::classCast<tAttribute<double>>(first->getAttribute(0x17DE, own))
      ->setUserDesiredValue(nQWMEL200::kValueStateUserDesired, 10, own);
  // Both limits are now 10. Each is valid alone, so the set call had no reason to refuse it; the
  // conflict shows only when verification compares the two.
  tStatus2 verifying;
  coordinator.verifyDevices(verifying);
  EXPECT_EQ(verifying.code, -200077);
}

// The input buffer size is derived at verification from timing, mode, sample count and rate, and
// it stays 0 while the timing is 10390. A size written by the user takes precedence over the
// derived one.
TEST_F(SimulatedDevice, SizesTheInputBufferUnlessTheUserDid) {
  addChannel(u"first", u"Dev1/ai0");
  auto* buffer = deviceAttribute<std::uint64_t>(0x186C);
  struct tCase {
    std::int32_t timing;
    std::int32_t mode;
    std::uint64_t samples;
    double rate;
    std::uint64_t expected;
    bool buffered;
  };
  // With mode 10178 the size is the sample count, 1000 or 250. With mode 10123 it goes by the
  // rate: 250 samples lead to 10000 at a rate of 1000 and to 1000 at a rate of 50.
  const tCase cases[] = {
      {10390, 10178, 1000, 1000, 0, false}, {10388, 10178, 1000, 1000, 1000, true},
      {10388, 10178, 250, 1000, 250, true}, {10388, 10123, 250, 1000, 10000, true},
      {10388, 10123, 250, 50, 1000, true},
  };
  for (const tCase& row : cases) {
    SCOPED_TRACE(row.expected);
    // Attribute values persist from row to row, so each row writes all four. Errors of these
    // writes land here, those of verification in the shared status, and both are asserted.
    tStatus2 own;
    deviceAttribute<std::int32_t>(0x1347)->setUserDesiredValue(nQWMEL200::kValueStateUserDesired, row.timing,
                                                               own);
    deviceAttribute<std::int32_t>(0x1300)->setUserDesiredValue(nQWMEL200::kValueStateUserDesired, row.mode,
                                                               own);
    deviceAttribute<std::uint64_t>(0x1310)->setUserDesiredValue(nQWMEL200::kValueStateUserDesired,
                                                                row.samples, own);
    deviceAttribute<double>(0x1344)->setUserDesiredValue(nQWMEL200::kValueStateUserDesired, row.rate, own);
    tStreamTerminalCollector collector(channels, 1, own);
    verifyAndCollect(collector);
    ASSERT_EQ(own.code, 0);
    ASSERT_EQ(status.code, 0);
    EXPECT_EQ(buffer->getCoercedValue(), row.expected);
    ASSERT_EQ(collector.getStreamRecords().size(), 1u);
    EXPECT_EQ(nQWMSEL200::isBufferedStreamFlavor(
                  collector.getStreamRecords().front().terminal->getStreamFlavorPtr()),
              row.buffered);
    EXPECT_EQ(collector.getStreamRecords().front().extendedTerminal.getInputBufferSize(), row.expected);
  }
  tStatus2 own;
  // The timing is still that of the last row, which would derive 1000; 77 survives because the
  // user wrote it.
  buffer->setUserDesiredValue(nQWMEL200::kValueStateUserDesired, 77, own);
  coordinator.verifyDevices(own);
  EXPECT_EQ(buffer->getCoercedValue(), 77u);
}

/// A task on one device is committed, started, stopped and uncommitted through the device's resource
/// controller, once each and in that order.
TEST_F(SimulatedDevice, SeesCommitStartStopAndUncommitOnceEachInOrder) {
  addChannel(u"first", u"Dev1/ai0");
  addChannel(u"second", u"Dev1/ai1");
  // The strategy that hands out the control operations is available only after verification.
  coordinator.verifyDevices(status);
  ASSERT_EQ(status.code, 0);
  ASSERT_TRUE(coordinator.getCurrentStrategy());
  std::vector<iControlOperation*> commit, start, stop, uncommit;
  tVectorItemAdder<iControlOperation*> commitAdder(commit), startAdder(start), stopAdder(stop),
      uncommitAdder(uncommit);
  coordinator.getCurrentStrategy()->getControlOperations(commitAdder, startAdder, stopAdder, uncommitAdder,
                                                         status);
  // The operations run phase by phase in the order a task uses. The test receives them as raw
  // pointers and deletes each after running it. Success is asserted after the loop, so a failing
  // operation does not leave the rest undeleted.
  for (auto* sequence : {&commit, &start, &stop, &uncommit})
    for (iControlOperation* operation : *sequence) {
      operation->execute(nullptr, status);
      delete operation;
    }
  ASSERT_EQ(status.code, 0);
  // The whole vector is compared, so a step repeated for the second channel would fail as much as
  // a missing one.
  EXPECT_EQ(device().getSteps(), (std::vector<tDeviceStep>{tDeviceStep::kCommit, tDeviceStep::kStart,
                                                           tDeviceStep::kStop, tDeviceStep::kUncommit}));
}

/// A task that runs again and again keeps only the device's latest steps.
TEST_F(SimulatedDevice, KeepsOnlyItsLatestStepsOverManyRuns) {
  addChannel(u"first", u"Dev1/ai0");
  coordinator.verifyDevices(status);
  ASSERT_EQ(status.code, 0);
  constexpr std::size_t kKept = nQWSIMDEV100::tSimulatedDeviceExpert::kKeptDeviceSteps;
  device().commit(status);
  // One commit, kKept pairs of start and stop and one uncommit make 2 * kKept + 2 steps, more than
  // the device keeps, so the commit and the early runs must drop out.
  for (std::size_t run = 0; run < kKept; ++run) {
    device().start(status);
    device().stop(status);
  }
  device().uncommit(status);
  ASSERT_EQ(status.code, 0);
  const std::vector<tDeviceStep> steps = device().getSteps();
  ASSERT_EQ(steps.size(), kKept);
  EXPECT_EQ(steps.back(), tDeviceStep::kUncommit);
  // Counting back from the final uncommit, the steps alternate stop, start, stop. With four kept
  // they are stop, start, stop, uncommit, so even positions hold stop. This pattern relies on
  // kKept being even.
  for (std::size_t i = 0; i + 1 < steps.size(); ++i)
    ASSERT_EQ(steps[i], i % 2 ? tDeviceStep::kStart : tDeviceStep::kStop) << i;
}

/// Each physical channel's family answers the channel type and measurement type that the task sets after
/// creating it with the kind's direction, width and tree.
TEST_F(SimulatedDevice, EachChannelFollowsItsTypesWithItsKindsTree) {
  using nQWMSEL200::iInputProviderExpert;
  using nQWMSEL200::iOutputProviderExpert;
  // A typeAttribute of 0 marks a kind without a measurement type, and the type is then ignored.
  // The leaf names which class the top of the tree must have.
  struct tCase {
    const char16_t* physical;
    std::int32_t channelType;
    tAttributeID typeAttribute;
    std::int32_t type;
    bool output;
    const char* leaf;
  };
  const tCase cases[] = {
      {u"Dev1/ai3", 10100, 0x695, 10322, false, "analog"},
      {u"Dev1/ao0", 10102, 0x1108, 10322, true, "limits"},
      {u"Dev1/ao1", 10102, 0x1108, 10134, true, "limits"},
      {u"Dev1/port0", 10151, 0, 0, false, "lines"},
      {u"Dev1/port1/line2", 10153, 0, 0, true, "lines"},
      {u"Dev1/ctr0", 10131, 0x18A0, 10125, false, "count"},
      {u"Dev1/ctr1", 10132, 0x18B5, 10119, true, "pulses"},
  };
  for (const tCase& row : cases) {
    SCOPED_TRACE(row.channelType);
    nQWMEL200::iChannelExpert* channel = addDeviceChannel(u"channel", {row.physical});
    ASSERT_TRUE(channel);
    // The channel type is set before the measurement type, as a task does it, and both must be
    // accepted without an error.
    set<std::int32_t>(channel, 0x187F, row.channelType);
    if (row.typeAttribute) set<std::int32_t>(channel, row.typeAttribute, row.type);
    ASSERT_EQ(status.code, 0);
    std::uint32_t changed = 0;
    // Both directions are asked for, and exactly one may answer with a tree: an output channel has
    // no input tree and the reverse.
    const nQWMSEL200::iExpression* in = treeOf<iInputProviderExpert>(channel, changed);
    const nQWMSEL200::iExpression* out = treeOf<iOutputProviderExpert>(channel, changed);
    EXPECT_EQ(in == nullptr, row.output);
    EXPECT_EQ(out == nullptr, !row.output);
    const nQWMSEL200::iExpression* tree = row.output ? out : in;
    const std::string leaf = row.leaf;
    // Stays true for the lines case, whose tree is cast and checked separately below because its
    // fields are inspected too.
    bool expected = true;
    if (leaf == "analog") {
      expected = dynamic_cast<const nQWMSEL200::tInputLinearScalingDataSpecification*>(tree);
    } else if (leaf == "limits") {
      expected = dynamic_cast<const nQWMSEL200::tOutputLimitVerifyingExpression*>(tree);
    } else if (leaf == "count") {
      expected = dynamic_cast<const nQWMSEL200::tInputDataSpecification*>(tree);
    } else if (leaf == "pulses") {
      expected = dynamic_cast<const nQWMSEL200::tCounterPulseTrainUpdateOutputDataSpecification*>(tree);
    }
    EXPECT_TRUE(expected) << leaf;
    if (leaf == "lines") {
      const auto* lines = dynamic_cast<const nQWMSEL200::tDigitalDataSpecificationFields*>(tree);
      ASSERT_TRUE(lines);
      // The view makes this a comparison of text; two character pointers would be compared by
      // address.
      const bool wholePort = row.physical == std::u16string_view(u"Dev1/port0");
      // One bit offset per line and one byte offset per byte touched: all of port0 has 32 lines in
      // 4 bytes, while a single line has 1 and 1.
      EXPECT_EQ(lines->getLineBitOffsetVtrRef(status).size(), wholePort ? 32u : 1u);
      EXPECT_EQ(lines->getPortByteOffsetVtrRef(status).size(), wholePort ? 4u : 1u);
    }
    // The next row creates a channel of the same name, so this one is destroyed and its pointer
    // dropped from the list.
    tStatus2 own;
    device().destroyChannelExpert(u"channel", own);
    channels.clear();
  }
  // Lines of one port make one channel; lines of two ports do not.
  EXPECT_TRUE(addDeviceChannel(u"lines", {u"Dev1/port0/line4", u"Dev1/port0/line6"}));
  EXPECT_FALSE(addDeviceChannel(u"mixed", {u"Dev1/port0/line4", u"Dev1/port1/line6"}));
  EXPECT_EQ(status.code, -50256);
}

/// A digital line that becomes an output leaves the input side of the stream with a tree of null, and a
/// current output takes its own range unless the user set one; verification holds the range to the kind.
TEST_F(SimulatedDevice, AChangedKindChangesTheTreeAndTheRange) {
  nQWMEL200::iChannelExpert* line = addDeviceChannel(u"line", {u"Dev1/port0/line1"});
  std::uint32_t changed = 0;
  // A digital line is an input until its channel type is set. This read also uses up the first
  // change report, so the next one can come only from the switch to output.
  ASSERT_TRUE(treeOf<nQWMSEL200::iInputProviderExpert>(line, changed));
  set<std::int32_t>(line, 0x187F, 10153);
  changed = 0;
  // The null tree comes with a change report, so the reader learns that the input side is gone. A
  // channel without the input interface would have left changed at 0.
  EXPECT_EQ(treeOf<nQWMSEL200::iInputProviderExpert>(line, changed), nullptr);
  EXPECT_EQ(changed, 1u);
  changed = 0;
  EXPECT_EQ(treeOf<nQWMSEL200::iInputProviderExpert>(line, changed), nullptr);
  EXPECT_EQ(changed, 0u);
  EXPECT_TRUE(treeOf<nQWMSEL200::iOutputProviderExpert>(line, changed));
  tStatus2 refused;
  // A digital line accepts 10151 and 10153, but 10152 is refused by the set call itself.
  nQWOBK100::classCast<tAttribute<std::int32_t>>(line->getAttribute(0x187F, refused))
      ->setUserDesiredValue(nQWMEL200::kValueStateUserDesired, 10152, refused);
  EXPECT_EQ(refused.code, -200077);

  nQWMEL200::iChannelExpert* current = addDeviceChannel(u"current", {u"Dev1/ao0"});
  ASSERT_TRUE(current);
  set<std::int32_t>(current, 0x1108, 10134);
  // Reads the coerced value, which is the user's setting if there is one and otherwise the default
  // for the present output type.
  auto range = [&](tAttributeID id) {
    tStatus2 own;
    return nQWOBK100::classCast<tAttribute<double>>(current->getAttribute(id, own))->getCoercedValue();
  };
  EXPECT_EQ(range(0x1186), 0.02);
  EXPECT_EQ(range(0x1187), 0.0);
  ASSERT_EQ(status.code, 0);
  coordinator.verifyDevices(status);
  EXPECT_EQ(status.code, 0);
  // 5.0 passes the set call, since it would suit the other output type. Verification holds it
  // against the present type and refuses it.
  set<double>(current, 0x1186, 5.0);
  ASSERT_EQ(status.code, 0);
  tStatus2 verifying;
  coordinator.verifyDevices(verifying);
  EXPECT_EQ(verifying.code, -200077);
  // A range that the user set stays when the output type changes back.
  set<std::int32_t>(current, 0x1108, 10322);
  // Only 0x1186 was written by the user and keeps 5.0. The other limit was left alone and follows
  // the type from 0.0 back to -10.0.
  EXPECT_EQ(range(0x1186), 5.0);
  EXPECT_EQ(range(0x1187), -10.0);
}

/// A counter's or an output's type that the device has no stream for is refused when the task verifies.
TEST_F(SimulatedDevice, ATypeWithoutAStreamIsRefusedAtVerification) {
  // The set calls accept these types without an error; only verifyDevices finds that no stream
  // serves them. The counters refuse 10322 here, although an analog channel works with that same
  // value.
  const struct {
    const char16_t* physical;
    std::int32_t channelType;
    tAttributeID typeAttribute;
    std::int32_t type;
  } cases[] = {
      {u"Dev1/ctr0", 10131, 0x18A0, 10322},
      {u"Dev1/ctr1", 10132, 0x18B5, 10322},
      {u"Dev1/ao0", 10102, 0x1108, 10179},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.type);
    nQWMEL200::iChannelExpert* channel = addDeviceChannel(u"channel", {row.physical});
    ASSERT_TRUE(channel);
    set<std::int32_t>(channel, 0x187F, row.channelType);
    set<std::int32_t>(channel, row.typeAttribute, row.type);
    ASSERT_EQ(status.code, 0);
    tStatus2 verifying;
    coordinator.verifyDevices(verifying);
    EXPECT_EQ(verifying.code, -50256);
    // A channel left behind would make the following row's verification fail for the wrong reason.
    tStatus2 own;
    device().destroyChannelExpert(u"channel", own);
    channels.clear();
  }
}

/// Inputs and outputs get a terminal each; the output is buffered only once clocked with a buffer size.
TEST_F(SimulatedDevice, EachDirectionHasItsTerminalAndOutputsAreBufferedOnceSized) {
  nQWMEL200::iChannelExpert* input = addDeviceChannel(u"in", {u"Dev1/ai0"});
  nQWMEL200::iChannelExpert* first = addDeviceChannel(u"out0", {u"Dev1/ao0"});
  nQWMEL200::iChannelExpert* second = addDeviceChannel(u"out1", {u"Dev1/ao1"});
  ASSERT_TRUE(input && first && second);
  struct tCase {
    std::int32_t timing;
    std::uint64_t outputBuffer;
    bool buffered;
  };
  // Buffering needs both timing 10388 and a size above 0. Unlike the input buffer, the output size
  // is not derived: it stays 0 in the second row, and in the last row 1000 is still reported
  // although the terminal is unbuffered.
  const tCase cases[] = {{10390, 0, false}, {10388, 0, false}, {10388, 1000, true}, {10390, 1000, false}};
  for (const tCase& row : cases) {
    SCOPED_TRACE(row.outputBuffer);
    setOnDevice<std::int32_t>(0x1347, row.timing);
    setOnDevice<std::uint64_t>(0x186D, row.outputBuffer);
    tStreamTerminalCollector collector(channels, 1, status);
    verifyAndCollect(collector);
    ASSERT_EQ(status.code, 0);
    ASSERT_EQ(collector.getStreamRecords().size(), 2u);
    // The input terminal is expected first and the output terminal second. Their widths follow
    // from two bytes per channel: 2 for one input, 4 for two outputs.
    const nQWMSEL200::tTerminal* inputTerminal = collector.getStreamRecords()[0].terminal;
    const nQWMSEL200::tTerminal* outputTerminal = collector.getStreamRecords()[1].terminal;
    EXPECT_EQ(inputTerminal->getStreamFlavorPtr()->getDirection(status), nQWMSEL200::kStreamInput);
    EXPECT_EQ(outputTerminal->getStreamFlavorPtr()->getDirection(status), nQWMSEL200::kStreamOutput);
    EXPECT_NE(inputTerminal->getPrimitiveID(), outputTerminal->getPrimitiveID());
    EXPECT_EQ(inputTerminal->getRawDataWidth(), 2u);
    EXPECT_EQ(outputTerminal->getRawDataWidth(), 4u);
    EXPECT_EQ(nQWMSEL200::isBufferedStreamFlavor(outputTerminal->getStreamFlavorPtr()), row.buffered);
    EXPECT_EQ(collector.getStreamRecords()[1].extendedTerminal.getOutputBufferSize(), row.outputBuffer);
    std::uint32_t changed = 0;
    // An output tree is walked from the value to the raw code: limit check, then linear scale,
    // then data specification. The last names the output terminal's stream and offset 2, right
    // behind the first output's two bytes.
    const auto* leaf = dynamic_cast<const nQWMSEL200::tOutputLimitVerifyingExpression*>(
        treeOf<nQWMSEL200::iOutputProviderExpert>(second, changed));
    ASSERT_TRUE(leaf);
    const auto* code =
        dynamic_cast<const nQWMSEL200::tOutputLinearScaleExpression*>(leaf->getOutputPtr(status));
    ASSERT_TRUE(code);
    const auto* raw = dynamic_cast<const nQWMSEL200::tOutputDataSpecification*>(code->getOutputPtr(status));
    ASSERT_TRUE(raw);
    EXPECT_EQ(raw->getStreamID(status), outputTerminal->getPrimitiveID());
    EXPECT_EQ(raw->getOffset(status), 2u);
  }
}

/// Every stream of one index: what the analog output's tree writes of each value.
class tOneStream final : public nQWMSEL200::iPrimitiveIDToStreamIDMap {
 public:
  // Whatever the primitive ID, the data goes to stream 0, the single entry of the buffer array in
  // the test below.
  std::uint32_t getStreamID(const std::uint32_t&) const override { return 0; }
};

TEST_F(SimulatedDevice, AnalogOutputCodesAreRoundedAndValuesBeyondTheRangeRefused) {
  nQWMEL200::iChannelExpert* channel = addDeviceChannel(u"out", {u"Dev1/ao0"});
  ASSERT_TRUE(channel);
  // Only the lower limit is written, so the range runs from -5 to the default upper limit of 10.
  set<double>(channel, 0x1187, -5.0);
  std::uint32_t changed = 0;
  const nQWMSEL200::iExpression* tree = treeOf<nQWMSEL200::iOutputProviderExpert>(channel, changed);
  ASSERT_TRUE(tree);
  // The creation data holds a pointer to this map, so it is declared before the scaler chain and
  // destroyed after it.
  tOneStream streams;
  nQWMSRL100::tScaler chain(tree->createScaler(nQWMSEL200::tRawScalerCreationData{&streams}, status), status);
  ASSERT_TRUE(chain);
  const double values[] = {10, -5, 2.5, 0.001};
  std::int16_t codes[std::size(values)] = {};
  std::uint8_t* buffers[] = {reinterpret_cast<std::uint8_t*>(codes)};
  // The distance in bytes from one sample to the next; with a single channel it is the size of one
  // code.
  const std::uint32_t stride = sizeof codes[0];
  chain->scale(const_cast<double*>(values), sizeof(double), buffers, &stride, 0, std::size(values),
               nQWMSRL100::kFormatF64, status);
  ASSERT_EQ(status.code, 0);
  // 32767 codes per half range of 7.5 V around 2.5 V.
  EXPECT_EQ(codes[0], 32767);
  EXPECT_EQ(codes[1], -32767);
  EXPECT_EQ(codes[2], 0);
  // (0.001 - 2.5) / 7.5 * 32767 is about -10917.96. Cutting off the fraction would give -10917, so
  // this value shows that the code is rounded.
  EXPECT_EQ(codes[3], -10918);
  // The upper limit is 10, so 10.5 must end in an error instead of being written as some other
  // code.
  double beyond = 10.5;
  chain->scale(&beyond, sizeof beyond, buffers, &stride, 0, 1, nQWMSRL100::kFormatF64, status);
  EXPECT_EQ(status.code, -200561);
  EXPECT_EQ(codes[0], 32767);
}

/// The sensor expert puts a linear scale after the device's leaf and leaves every other attribute to it.
TEST_F(SimulatedDevice, CustomScaleFoldsIntoTheDevicesLeaf) {
  nQWMEL200::iChannelExpert* channel = addChannel(u"first", u"Dev1/ai0");
  // The cast succeeds only if the channel is the sensor expert's wrapper and not the device's own
  // channel.
  auto* wrapper = nQWOBK100::classCast<nQWSNSE100::tCustomScaleChannelExpert>(channel);
  ASSERT_TRUE(wrapper);
  coordinator.verifyDevices(status);
  std::uint32_t changed = 0;
  const auto* plain = expressionOf(channel, changed);
  ASSERT_TRUE(plain);
  // Taken before the scale is set, as the reference for both comparisons below.
  const double m = plain->getM(status);
  wrapper->setScale({.kind = nQWSNSE100::tCustomScale::tKind::kLinear, .m = 2, .b = 1});
  changed = 0;
  const auto* scaled = expressionOf(channel, changed);
  ASSERT_TRUE(scaled);
  EXPECT_EQ(changed, 1u);
  // Scaling the leaf's result gives 2 * (m * x + 0) + 1, that is slope 2m and offset 1. The raw
  // data is read from the same place, so the byte offset must not move.
  EXPECT_DOUBLE_EQ(scaled->getM(status), 2 * m);
  EXPECT_DOUBLE_EQ(scaled->getB(status), 1);
  EXPECT_EQ(scaled->getOffset(status), plain->getOffset(status));
  // Without a scale name the next verification drops the scale.
  tree.preVerifyExperts(status);
  changed = 0;
  // The comparison is exact: the original slope has to come back, not a value recomputed from the
  // scaled one.
  EXPECT_EQ(expressionOf(channel, changed)->getM(status), m);
  EXPECT_EQ(changed, 1u);
  // A named scale that no store holds fails the verification.
  tStatus2 own;
  nQWOBK100::classCast<
      tAttribute<nQWMEL200::tCaseInsensitiveWString, nQWMEL200::tScaleNameAttributeSerializationStrategy>>(
      channel->getAttribute(0x17E0, own))
      ->setUserDesiredValue(nQWMEL200::kValueStateUserDesired, u"NoSuchScale", own);
  // Writing the name succeeds because it is only looked up when the experts are verified.
  ASSERT_EQ(own.code, 0);
  nQWMS100::tURL memory(u"127.0.0.1:INMEMORYSTORAGE={00000000-0000-0000-0000-000000005105}", own);
  nQWSNSE100::setScaleStorageURL(memory, own);
  // This failure is expected and goes into its own status, so the shared one can still prove that
  // all earlier steps succeeded.
  tree.preVerifyExperts(own);
  EXPECT_NE(own.code, 0);
  EXPECT_EQ(status.code, 0);
}

}  // namespace
