// The stream ends that a channel task collects from its root devices at verification: records made from
// terminals and from device streams, their stream parameters read from timing, device and channel
// attributes, and the raw ranges of the channels of a simulated task.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "qwmas/streams/tStreamTerminalCollector.h"
#include "qwmel/attributes/createAttribute.h"
#include "qwmel/attributes/tAttribute.h"
#include "qwmel/interfaces/capabilities.h"
#include "qwmel/interfaces/experts.h"
#include "qwmsel/terminals/streamFlavors.h"
#include "qwmsel/terminals/tTerminal.h"

namespace {

using namespace nQWMAS100;
using nQWMEL200::iAttribute;
using nQWMEL200::tAttribute;
using nQWMSEL200::tExtendedTerminal;
using nQWSDX100::tStatus2;

// Matching is by equality with T's own class object, which lets each queryInterface below answer
// interface by interface. The status that staticGetClass fills is dropped.
template <class T>
bool isClass(const nQWOBK100::tClass& type) {
  nQWOBK100::tLongStatus ignored = 0;
  return type == T::staticGetClass(ignored);
}

/// Attributes by ID; `set` gives one a value, as the user would (or as its default).
class tAttributes {
 public:
  // The value becomes the default when the attribute is created, and only with `byUser` also its
  // user-desired value. Callers spell out T because a plain 250 would otherwise make a
  // tAttribute<int>. A second call with the same ID destroys the earlier attribute, so a pointer
  // obtained from `find` before it no longer holds.
  template <class T>
  void set(tAttributeID id, T value, bool byUser = true) {
    tStatus2 status;
    auto* attribute = nQWMEL200::createAttribute<tAttribute<T>>(id, nullptr, value, status);
    if (byUser) attribute->setUserDesiredValue(nQWMEL200::kValueStateUserDesired, value, status);
    _attributes[id].reset(attribute);
  }
  // Null stands for an attribute that the device or channel lacks, which is how the tests bring
  // about the defaults. The attribute stays owned by the map.
  iAttribute* find(tAttributeID id) const {
    auto found = _attributes.find(id);
    return found == _attributes.end() ? nullptr : found->second.get();
  }

 private:
  std::map<tAttributeID, std::unique_ptr<iAttribute>> _attributes;
};

/// A root device that offers a terminal, a device stream, or both, and optionally timing settings.
class tStreamDevice : public virtual nQWMEL200::iDeviceExpert,
                      public virtual nQWMEL200::iTimingExpert,
                      public virtual nQWMSEL200::iTerminalProviderExpert,
                      public virtual nQWMSEL200::iStreamProvider {
  QW_CLASS(tStreamDevice, nQWMEL200::iDeviceExpert, nQWMEL200::iTimingExpert,
           nQWMSEL200::iTerminalProviderExpert, nQWMSEL200::iStreamProvider)
 public:
  // The terminal carries a buffer input flavor, which is why records made from it are expected to
  // be buffered.
  tStreamDevice() {
    tStatus2 status;
    terminal.setPrimitiveID(5);
    flavor = nQWMSEL200::tStreamFlavorFactory::createBufferInputStreamFlavor(status);
    terminal.setStreamFlavorPtr(flavor);
  }
  // The flavor came from the factory and goes back to it; the terminal was only handed the
  // pointer.
  ~tStreamDevice() override {
    tStatus2 status;
    nQWMSEL200::tStreamFlavorFactory::destroyStreamFlavor(flavor, status);
  }
  // The flags are read at each query, so a test can change what the device offers between two
  // collections. The stream pointer serves as its own flag: while it is null, the device is no
  // stream provider.
  nQWOBK100::tObject* queryInterface(const nQWOBK100::tClass& type, tStatus2&) override {
    if (isClass<nQWMEL200::iTimingExpert>(type) && hasTiming) return this;
    if (isClass<nQWMSEL200::iTerminalProviderExpert>(type) && offersTerminal) return this;
    if (isClass<nQWMSEL200::iStreamProvider>(type) && stream) return this;
    return nullptr;
  }
  iAttribute* getNamedAttribute(tAttributeID id, const nQWMEL200::tNameList&, tStatus2&) override {
    return attributes.find(id);
  }
  iAttribute* getAttribute(tAttributeID id, tStatus2&) override { return attributes.find(id); }
  void initialize(nQWMEL200::iTaskFacade*, nZYS::IzysUnknown*, tStatus2&) override {}
  void linkToParent(iDeviceExpert*, tStatus2&) override {}
  void linkChild(iDeviceExpert*, tStatus2&) override {}
  nQWMEL200::iChannelExpert* createChannelExpert(const tCaseInsensitiveWString&,
                                                 const nQWMEL200::tPhysicalChannelConfigurationList&,
                                                 tStatus2&) override {
    return nullptr;
  }
  void destroyChannelExpert(const tCaseInsensitiveWString&, tStatus2&) override {}
  void exportUserDesiredValues(nQWOBK100::iObjectWriter&, tStatus2&) override {}
  void beginVerification(tStatus2&) override {}
  void verify(tStatus2&) override {}
  void endVerification(tStatus2&) override {}
  void configureTiming(nQWOBK100::tObject*, nQWOBK100::tObject*, tStatus2&) override {}
  void prepareTiming(nQWOBK100::tObject*, tStatus2&) override {}
  void releaseTiming(nQWOBK100::tObject*, tStatus2&) override {}

  // Counting the calls lets a test show that a device with a stream is not asked for terminals.
  // The terminal added is the device's own member, so the device has to outlive the records that
  // refer to it.
  std::uint32_t getTerminals(nQWMSEL200::tTerminalAdder& terminals, std::uint32_t& changed,
                             tStatus2& status) override {
    ++terminalsAsked;
    terminals.add(&terminal, status);
    changed |= 1;
    return 1;
  }
  // The stream is added whatever `streamsChanged` holds. With 0 the caller's `changed` stays as it
  // was, and that alone must keep the collector from leaving a record.
  void getStreams(nQWMSEL200::tStreamAdder& streams, std::uint32_t& changed, tStatus2& status) override {
    streams.add(stream, status);
    changed |= streamsChanged;
  }

  // One store answers for timing and device settings alike, as this object is both experts at
  // once. A test therefore sets either kind in the same place.
  tAttributes attributes;
  nQWMSEL200::tTerminal terminal;
  nQWMSEL200::iStreamFlavor* flavor = nullptr;
  // Borrowed from the test, which keeps the stream alive while a collection uses it.
  const nQWMSEL200::iStreamWithProperties* stream = nullptr;
  std::uint32_t streamsChanged = 1;
  bool hasTiming = true;
  bool offersTerminal = true;
  int terminalsAsked = 0;
};

QW_DEFINE_CLASS(tStreamDevice);

/// A device stream with fixed properties.
class tDeviceStream final : public nQWMSEL200::iStreamWithProperties {
 public:
  // The kind is taken as a plain number so that a test can also pass one that gets no flavor, such
  // as 36000. The other properties are fixed, and the first test looks for the same numbers on the
  // terminal made from the stream.
  explicit tDeviceStream(std::uint32_t kind) : _kind(kind) {}
  nQWMSEL200::tStreamKind getStreamKind(tStatus2&) const override {
    return static_cast<nQWMSEL200::tStreamKind>(_kind);
  }
  nQWOBK100::tObject* getStreamObject(tStatus2&) const override { return nullptr; }
  std::uint32_t getPrimitiveID(tStatus2&) const override { return 12; }
  std::uint32_t getRawDataWidth(tStatus2&) const override { return 4; }
  std::uint32_t isMaskingEnabled(tStatus2&) const override { return 1; }
  double getSampleRate(tStatus2&) const override { return 2500; }

 private:
  std::uint32_t _kind;
};

/// A channel whose attributes the test chooses, with a scaler that negates when it has one.
class tChannel : public virtual nQWMEL200::iChannelExpert, public virtual nQWMEL200::iChannelExpertScaler {
  QW_CLASS(tChannel, nQWMEL200::iChannelExpert, nQWMEL200::iChannelExpertScaler)
 public:
  void configureChannel(nQWOBK100::tObject*, tStatus2&) override {}
  iAttribute* getNamedAttribute(tAttributeID id, const nQWMEL200::tNameList&, tStatus2&) override {
    return attributes.find(id);
  }
  iAttribute* getAttribute(tAttributeID id, tStatus2&) override { return attributes.find(id); }
  // Without `scales` the channel denies having a scaler, and its raw range has to come from its
  // attributes.
  nQWOBK100::tObject* queryInterface(const nQWOBK100::tClass& type, tStatus2&) override {
    return isClass<nQWMEL200::iChannelExpertScaler>(type) && scales ? this : nullptr;
  }
  void releaseChannel(nQWOBK100::tObject*, tStatus2&) override {}
  void exportUserDesiredValues(nQWOBK100::iObjectWriter&, tStatus2&) override {}
  // The negation turns the order of a range round: 10 becomes -1000 and -10 becomes 1000. A
  // collector that took the converted upper end as the maximum would be caught by this.
  double convertValue(double value, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t* flags,
                      tStatus2&) override {
    *flags = 1;
    return -value * 100;
  }

  tAttributes attributes;
  bool scales = false;
};

QW_DEFINE_CLASS(tChannel);

/// The task's buffer sizes, one per device.
class tBuffers : public virtual iMultiDeviceBufferAttributeAccessor {
  QW_CLASS(tBuffers, iMultiDeviceBufferAttributeAccessor)
 public:
  // The two sizes differ so that a mix-up of input (6252) and output (6253) would show.
  tBuffers() {
    sizes.set<std::uint64_t>(6252, 4000);
    sizes.set<std::uint64_t>(6253, 3000);
  }
  void getBufferAttributes(tAttributeID id, const tCaseInsensitiveWString&, tAttributeVector& attributes,
                           tStatus2&) override {
    if (iAttribute* attribute = sizes.find(id)) attributes.push_back(attribute);
  }
  iAttribute* getMasterBufferAttribute(tAttributeID id, const tCaseInsensitiveWString&, tStatus2&) override {
    return sizes.find(id);
  }
  tAttributes sizes;
};

QW_DEFINE_CLASS(tBuffers);

/// Collects over one device and the given channels; the first record's parameters.
struct tCollection {
  // The whole collection runs in the constructor, so a test sets up the device and channels first
  // and then only reads the results. Both are borrowed.
  tCollection(tStreamDevice& device, std::vector<nQWMEL200::iChannelExpert*> channels,
              std::uint32_t simulated = 0)
      : collector(channels, simulated, status) {
    collector.collectStreamRecords({&device}, &buffers, status);
  }
  // Needs at least one record, as front() of an empty vector is undefined. Tests that may get none
  // look at the record list instead.
  const tExtendedTerminal& first() { return collector.getStreamRecords().front().extendedTerminal; }

  // Declared before `collector`, whose initializer already uses it; members are initialized in the
  // order of their declaration.
  tStatus2 status;
  tBuffers buffers;
  tStreamTerminalCollector collector;
};

// The device offers a terminal as well as a stream in each row, so the count of 0 shows that the
// stream takes precedence. Being buffered and having a flavor are separate results: kind 35996 has
// a flavor but is not buffered, and kind 36000 has neither yet still gets a record with a
// terminal.
TEST(StreamTerminalCollector, ADeviceStreamGetsATerminalOfItsOwnAndNoTerminalProviderIsAsked) {
  tStreamDevice device;
  tChannel channel;
  const struct {
    std::uint32_t kind;
    bool buffered;
    bool flavored;
  } kinds[] = {{35996, false, true}, {35997, true, true}, {35999, true, true}, {36000, false, false}};
  for (const auto& [kind, buffered, flavored] : kinds) {
    SCOPED_TRACE(kind);
    // Lives for one pass only, so the device is pointed at a new stream each time. It is declared
    // before the collection and thus outlives it.
    tDeviceStream stream(kind);
    device.stream = &stream;
    tCollection collection(device, {&channel});
    ASSERT_EQ(collection.status.code, 0);
    // The count is not reset between passes, so one request in any row would also fail the rows
    // after it.
    EXPECT_EQ(device.terminalsAsked, 0);
    EXPECT_TRUE(collection.collector.isPassThroughNeeded());
    ASSERT_EQ(collection.collector.getStreamRecords().size(), 1u);
    tStreamRecord& record = collection.collector.getStreamRecords().front();
    EXPECT_EQ(record.ownsStreamData, 1u);
    EXPECT_EQ(record.stream, &stream);
    EXPECT_EQ(record.flavor != nullptr, flavored);
    EXPECT_EQ(record.terminal->getPrimitiveID(), 12u);
    EXPECT_EQ(record.terminal->getRawDataWidth(), 4u);
    EXPECT_EQ(record.terminal->getMaskingEnabled(), 1u);
    EXPECT_EQ(record.terminal->getSampleRate(), 2500);
    EXPECT_EQ(record.terminal->getEnvironment().getKind(), 1u);
    EXPECT_EQ(record.extendedTerminal.getIsBuffered(), buffered ? 1u : 0u);
    // Whoever takes the records takes what they own.
    releaseStreamRecord(record);
  }
  // A device that asks for nothing leaves no record, and what the collector made is freed.
  tDeviceStream stream(35997);
  // The streams of the loop are gone by now, so the pointer has to be renewed before the device is
  // used again.
  device.stream = &stream;
  device.streamsChanged = 0;
  tCollection unchanged(device, {&channel});
  EXPECT_FALSE(unchanged.collector.isPassThroughNeeded());
  EXPECT_TRUE(unchanged.collector.getStreamRecords().empty());
}

// The device has no stream here, so its records come from its terminal. Each row sets a few
// attributes and expects the defaults for the others; the first row, which has no timing expert
// and no attributes, shows these defaults together.
TEST(StreamTerminalCollector, StreamParametersComeFromTimingAndDeviceAttributesOrTheirDefaults) {
  enum tSetup { kNoTiming, kContinuousWithoutRate, kOnDemand, kHandshake, kLegacyWaiting };
  const struct {
    tSetup setup;
    std::uint32_t acquisition;
    std::uint32_t continuous;
    std::uint64_t samples;
    double rate;
    std::uint32_t onDemand;
    std::uint32_t pretrigger;
    std::uint32_t waitMode;
    std::uint32_t sleep;
    std::uint32_t overaccess;
  } cases[] = {
      {kNoTiming, 10178, 0, 1000, 1000.0, 0, 0, 12547, 1, 1},
      {kContinuousWithoutRate, 10123, 1, 250, 1000.0, 0, 0, 12524, 1, 0},
      {kOnDemand, 10178, 0, 1000, 1000.0, 1, 7, 12547, 20, 1},
      {kHandshake, 10178, 0, 1000, 2000.0, 0, 0, 12525, 250, 1},
      {kLegacyWaiting, 10178, 0, 1000, 1000.0, 0, 0, 12600, 30, 0},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.setup);
    tStreamDevice device;
    // Only this row hides the timing expert. The other rows keep it and differ in their
    // attributes.
    device.hasTiming = row.setup != kNoTiming;
    tAttributes& a = device.attributes;
    switch (row.setup) {
      case kNoTiming:
        break;
      // The rate of 0.0 counts as none, so 1000.0 is expected in its place, while the 250 samples
      // are taken as they are. Setting 10251 for 0x1211 turns over-access off.
      case kContinuousWithoutRate:
        a.set<std::int32_t>(0x1300, 10123);
        a.set<std::uint64_t>(0x1310, 250);
        a.set<std::int32_t>(0x1347, 10388);
        a.set<double>(0x1344, 0.0);
        // The wait mode of today without its sleep time keeps the default sleep.
        a.set<std::int32_t>(0x2232, 12524);
        a.set<std::int32_t>(0x1211, 10251);
        break;
      // On-demand timing (10390) leaves the rate of 5000.0 unused and keeps 1000.0. The user's 7
      // pretrigger samples count, and the sleep of 0.02 s arrives as 20 ms although no wait mode
      // is set.
      case kOnDemand:
        a.set<std::int32_t>(0x1347, 10390);
        a.set<double>(0x1344, 5000.0);
        a.set<std::uint32_t>(0x1445, 7);
        a.set<double>(0x22B2, 0.02);
        break;
      // The 9 pretrigger samples are only a default, not a user's value, so 0 is expected. The
      // rate of 2000.0 is kept, and 0.25 s gives a sleep of 250.
      case kHandshake:
        a.set<std::int32_t>(0x1347, 14668);
        a.set<double>(0x1344, 2000.0);
        a.set<std::uint32_t>(0x1445, 9, false);
        a.set<std::int32_t>(0x2232, 12525);
        a.set<double>(0x22B0, 0.25);
        a.set<std::int32_t>(0x1211, 10252);
        break;
      // With 0x2232 absent, the wait mode comes from 0x22B1 and the sleep from 0x22B2. The 0.0305
      // s make 30.5 ms, of which 30 is expected. Over-access is off through 0x1453, as 0x1211 is
      // absent.
      case kLegacyWaiting:
        a.set<std::int32_t>(0x22B1, 12600);
        a.set<double>(0x22B2, 0.0305);
        a.set<std::int32_t>(0x1453, 10098);
        break;
    }
    tChannel channel;
    tCollection collection(device, {&channel});
    ASSERT_EQ(collection.status.code, 0);
    ASSERT_EQ(collection.collector.getStreamRecords().size(), 1u);
    const tExtendedTerminal& extended = collection.first();
    EXPECT_EQ(extended.getAcquisitionType(), row.acquisition);
    EXPECT_EQ(extended.isContinuous(), row.continuous);
    // The collector's own answer has to agree with that of its record.
    EXPECT_EQ(collection.collector.isContinuous(), row.continuous);
    EXPECT_EQ(extended.getSampleQuantitySamplesPerChan(), row.samples);
    EXPECT_EQ(extended.getSampleClockRate(), row.rate);
    EXPECT_EQ(extended.getIsOnDemand(), row.onDemand);
    EXPECT_EQ(extended.getPreReferenceTriggerSampleAggregates(), row.pretrigger);
    EXPECT_EQ(extended.getWaitMode(), row.waitMode);
    EXPECT_EQ(extended.getSleepTime(), row.sleep);
    EXPECT_EQ(extended.getOveraccessInMainBufferAllowed(), row.overaccess);
    EXPECT_EQ(extended.getInputBufferSize(), 4000u);
    EXPECT_EQ(extended.getOutputBufferSize(), 3000u);
    EXPECT_EQ(extended.getIsBuffered(), 1u);
  }
}

TEST(StreamTerminalCollector, MeasurementTypesFollowTheFirstChannelsType) {
  tStreamDevice device;
  tChannel first, second, third;
  second.attributes.set<std::int32_t>(0x695, 10322);
  third.attributes.set<std::int32_t>(0x695, 15980);
  // The first channel names no type: it counts as a voltage channel, whose types are held in 0x695.
  tCollection untyped(device, {&first, &second, &third});
  EXPECT_EQ(untyped.first().getChannelType(), 10100u);
  // The first channel has no 0x695 and adds no entry, so three channels give two types.
  EXPECT_EQ(untyped.first().getMeasurementTypes(), (std::vector<std::int32_t>{10322, 15980}));
  first.attributes.set<std::int32_t>(0x187F, 10100);
  first.attributes.set<std::int32_t>(0x695, 10322);
  tCollection typed(device, {&first, &second, &third});
  // One entry per channel in channel order: the repeated 10322 is kept, not merged.
  EXPECT_EQ(typed.first().getMeasurementTypes(), (std::vector<std::int32_t>{10322, 10322, 15980}));
}

// Each channel stands for one way to arrive at a raw range, and its position in the list passed to
// the collection is its index in the expected vectors.
TEST(SimulatedRawRanges, EachChannelHoldsItsPlaceWithItsRawRange) {
  tChannel fixedSwing, signedCodes, unsignedCodes, withoutRange, scaled, withoutResolution, lastWithout;
  // For measurement type 15980 the expected range is -5 to 5, although the channel's limits are
  // -10 and 10.
  fixedSwing.attributes.set<std::int32_t>(0x695, 15980);
  fixedSwing.attributes.set<double>(0x17DD, 10.0);
  fixedSwing.attributes.set<double>(0x17DE, -10.0);
  // With 16 bits and a negative lower limit the codes are signed, from -32768 to 32767 (2^15 - 1).
  // The channel left without a resolution is expected to run from 0 to 255.
  for (tChannel* channel : {&signedCodes, &unsignedCodes, &scaled, &withoutResolution}) {
    channel->attributes.set<double>(0x17DD, 10.0);
    channel->attributes.set<double>(0x17DE, -10.0);
    if (channel != &withoutResolution) channel->attributes.set<double>(0x1765, 16.0);
  }
  // Replaces the -10.0 set in the loop. A range that starts at 0 takes unsigned codes, so 16 bits
  // reach 65535 (2^16 - 1).
  unsignedCodes.attributes.set<double>(0x17DE, 0.0);
  scaled.scales = true;
  // An upper limit alone does not make a range.
  withoutRange.attributes.set<double>(0x17DD, 10.0);

  tStreamDevice device;
  tCollection collection(
      device,
      {&fixedSwing, &signedCodes, &unsignedCodes, &withoutRange, &scaled, &withoutResolution, &lastWithout},
      1);
  ASSERT_EQ(collection.status.code, 0);
  const tExtendedTerminal& extended = collection.first();
  // A channel without a range keeps 0 and 0 while a later one has a range; the last one adds nothing.
  EXPECT_EQ(extended.getAIRawValueMaxVtrRef(),
            (std::vector<double>{5.0, 32767.0, 65535.0, 0.0, 1000.0, 255.0}));
  // For the scaled channel the scaler's values replace the 16-bit codes, and the smaller one
  // stands as the minimum even though it was converted from the upper limit.
  EXPECT_EQ(extended.getAIRawValueMinVtrRef(), (std::vector<double>{-5.0, -32768.0, 0.0, 0.0, -1000.0, 0.0}));
  EXPECT_EQ(extended.getIsSimulated(), 1u);
  // The first channel lacks the raw formats: each keeps its default.
  EXPECT_EQ(extended.getAIPerChannelRawDataWidthInBytes(), 0u);
  // Later channels do have a resolution of 16 bits, but only the first channel is consulted here,
  // hence the 0 below.
  EXPECT_EQ(extended.getAIRawSampJustification(), 10279u);
  EXPECT_EQ(extended.getADCResolutionInBits(), 0u);

  // Values that are mere defaults count for the raw formats, unlike the pretrigger samples above.
  // The width of 32 bits is reported as 4 bytes.
  fixedSwing.attributes.set<std::uint32_t>(0x22DA, 32, false);
  fixedSwing.attributes.set<std::int32_t>(0x50, 10280, false);
  fixedSwing.attributes.set<double>(0x1765, 24.0);
  fixedSwing.attributes.set<std::uint32_t>(0x183A, 1, false);
  tCollection formatted(device, {&fixedSwing}, 1);
  EXPECT_EQ(formatted.first().getAIPerChannelRawDataWidthInBytes(), 4u);
  EXPECT_EQ(formatted.first().getAIRawSampJustification(), 10280u);
  EXPECT_EQ(formatted.first().getADCResolutionInBits(), 24u);
  EXPECT_EQ(formatted.first().getUseOnlyOnboardMemory(), 1u);
}

}  // namespace
