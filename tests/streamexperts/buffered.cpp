#include <gtest/gtest.h>

#include <thread>

#include "fixture.h"
#include "qwkvra/attributes/all.h"
#include "qwmsel/expressions/dataSpecifications.h"
#include "qwmsel/expressions/outputExpressions.h"
#include "qwmsel/terminals/iStreamFlavor.h"
#include "qwmsrl/core/pacedStream.h"
#include "qwmsrl/proxies/kernelModeSettings.h"
#include "qwmsrl/simulated/simulatedSettings.h"
#include "qwmsrl/usermode/tBufferStreamUserModeSettings.h"
#include "support/home.h"
#include "support/simulatedSignal.h"

namespace {

using namespace nQWMSEL200;
using streamexperts::tChannel;
using streamexperts::tFacade;
using streamexperts::tRecordingSink;
using streamexperts::tSourceSink;

constexpr std::uint32_t kSample = 4;

nQWHXT100::tEnvironmentID environment(std::uint32_t kind) {
  std::int32_t code = 0;
  return nQWHXT100::tEnvironmentID(kind, &code);
}

/// The device side of one buffered 4-byte channel, deployed by hand: the user-mode stream that the
/// terminal names, its kernel buffer and the simulated producer or consumer behind it.
struct tBufferedTask {
  explicit tBufferedTask(bool input) : _input(input) {
    tStatus2 status;
    streamID = facade.allocatePrimitiveID(status);
    kernelID = facade.allocatePrimitiveID(status);
    engineID = facade.allocatePrimitiveID(status);
    if (input) {
      nQWMSRL100::tBufferInputStreamUserModeSettings stream;
      nQWMSRL100::tBufferInputStreamKernelModeSettings kernel;
      nQWMSRL100::tSimulatedSampleProducerPrimitiveSettings producer;
      stream.setKernelPrimitiveID(kernelID, status);
      stream.setMainBufferSizeInSampleAggregates(2048, status);
      stream.setSampleAggregateSizeInBytes(kSample, status);
      stream.setIsContinuous(0, status);
      stream.setTotalSampleAggregatesToAcquire(1000, status);
      stream.setBufferUpdaterDispatcherName("buffer updater", status);
      add(streamID, stream, stream.getSupervisorClassName(status), 1);
      kernel.setBufferUpdaterDispatcherName("buffer updater", status);
      add(kernelID, kernel, nQWMSRL100::tBufferInputStreamKernelModeSettings::kSupervisorClassName, 2);
      producer.setBufferWriteablePrimitiveID(kernelID, status);
      producer.setSampleAggregatesPer100Seconds(0, status);
      producer.setSampleQuantitySamplesPerChan(1000, status);
      producer.setIsContinuous(0, status);
      producer.setPerSampleRawDataWidthInBytes(kSample, status);
      producer.setPerChannelRawDataWidthInBytes(kSample, status);
      producer.setAIRawValueMinVtr({0}, status);
      producer.setAIRawValueMaxVtr({0x7FFFFFFF}, status);
      add(engineID, producer, producer.getSupervisorClassName(status), 2);
      flavor = tStreamFlavorFactory::createBufferInputStreamFlavor(status);
      record.setIsBuffered(1);
      record.setSampleQuantitySamplesPerChan(1000);
      record.setInputBufferSize(2048);
      record.setChannelType(10100);
      inputLeaf = tInputLinearScalingDataSpecification(1.0, 0.0, streamID, 0, kSpecificationU32, 32, status);
      channel.input = &inputLeaf;
    } else {
      nQWMSRL100::tBufferOutputStreamUserModeSettings stream;
      nQWMSRL100::tBufferOutputStreamKernelModeSettings kernel;
      nQWMSRL100::tSimulatedSampleConsumerPrimitiveSettings consumer;
      stream.setKernelPrimitiveID(kernelID, status);
      stream.setMainBufferSizeInSampleAggregates(512, status);
      stream.setSampleAggregateSizeInBytes(kSample, status);
      stream.setIsContinuous(1, status);
      add(streamID, stream, stream.getSupervisorClassName(status), 1);
      add(kernelID, kernel, nQWMSRL100::tBufferOutputStreamKernelModeSettings::kSupervisorClassName, 2);
      consumer.setBufferReadablePrimitiveID(kernelID, status);
      consumer.setSampleAggregatesPer100Seconds(200000, status);
      consumer.setIsContinuous(1, status);
      consumer.setPerSampleRawDataWidthInBytes(kSample, status);
      consumer.setPerChannelRawDataWidthInBytes(kSample, status);
      add(engineID, consumer, consumer.getSupervisorClassName(status), 2);
      flavor = tStreamFlavorFactory::createBufferOutputStreamFlavor(status);
      record.setIsBuffered(1);
      record.setContinuous(1);
      record.setChannelType(10102);
      outputLeaf.setStreamID(streamID, status);
      channel.output = &limits;
    }
    terminal.setEnvironment(environment(1));
    terminal.setPrimitiveID(streamID);
    terminal.setRawDataWidth(kSample);
    terminal.setStreamFlavorPtr(flavor);
    expert = tStreamExpertFactory::createStreamExpert(facade, status);
    reader = dynamic_cast<tStreamExpert*>(expert);
    expert->setTerminals({&terminal}, {record}, 1, status);
    expert->configureChannel(tCaseInsensitiveWString(input ? u"Voltage0" : u"Out0"), &channel, status);
    expert->prepare(status);
    facade.reserve(status);
    // An output stream takes its first samples once committed, before the run starts.
    if (!input) control(streamID, 1, status);
    EXPECT_EQ(status.code, 0);
  }
  ~tBufferedTask() {
    tStatus2 status;
    facade.stop(*expert, status);
    for (std::uint32_t id : {streamID, engineID}) control(id, 3, status);
    facade.unreserve(status);
    // A task whose last preparation failed still goes.
    tStatus2 ending;
    tStreamExpertFactory::destroyStreamExpert(expert, ending);
    tStreamFlavorFactory::destroyStreamFlavor(flavor, ending);
  }
  void add(std::uint32_t id, nQWHXT100::iPrimitiveSettings& settings, const std::string& name,
           std::uint32_t kind) {
    tStatus2 status;
    settings.setRuntimePrimitiveID(id, status.code);
    facade.addPrimitiveSettings(settings, name, environment(kind), status);
  }
  void control(std::uint32_t id, std::uint32_t code, tStatus2& status) {
    facade.runtime->execute(nQWHXT100::tControlOperation{id, code}, nullptr, nullptr, status);
  }
  /// The task's sequences and then the device side's: stream commit and start, then the engine.
  void start(tStatus2& status) {
    facade.start(*expert, status);
    if (_input) control(streamID, 1, status);
    for (std::uint32_t id : {streamID, engineID}) control(id, 2, status);
  }
  std::vector<std::uint32_t> read(std::uint64_t count, tStatus2& status) {
    tRecordingSink sink;
    std::uint64_t got = 0;
    reader->read(0, count, sink, got, static_cast<iMultiChannelStreamAttributes2*>(nullptr), status);
    std::vector<std::uint32_t> values;
    if (!sink.values.empty())
      for (std::uint64_t i = 0; i < got; ++i) values.push_back(static_cast<std::uint32_t>(sink.values[0][i]));
    return values;
  }
  template <class T>
  nQWMEL200::tAttribute<T>& attribute(tAttributeID id) {
    tStatus2 status;
    auto* found = _input ? reader->getAttribute(id, status) : reader->getWriter().getAttribute(id, status);
    return *dynamic_cast<nQWMEL200::tAttribute<T>*>(found);
  }

  bool _input;
  tFacade facade;
  std::uint32_t streamID = 0, kernelID = 0, engineID = 0;
  iStreamFlavor* flavor = nullptr;
  tTerminal terminal;
  tExtendedTerminal record;
  tInputLinearScalingDataSpecification inputLeaf;
  tOutputDataSpecification outputLeaf{0, 0, kSpecificationI32, 32, *std::make_unique<tStatus2>()};
  tOutputLinearScaleExpression gain{100.0, 0.0, &outputLeaf};
  tOutputLimitVerifyingExpression limits{-10.0, 10.0, -10.0, 10.0, &gain};
  tChannel channel{10100, u"V"};
  iStreamExpert* expert = nullptr;
  tStreamExpert* reader = nullptr;
};

TEST(BufferedRead, FollowsTheReadsAndReadsAgainRelativeToTheFirstSample) {
  tBufferedTask task(true);
  tStatus2 status;
  EXPECT_EQ(task.reader->getDefaultReadCount(status), 1000u);
  task.start(status);
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(task.read(400, status), testsupport::producedWordsFrom(0, 400));
  auto& position = task.attribute<std::uint64_t>(4641);
  position._invokeRetrievalStrategy(status);
  EXPECT_EQ(position.getCoercedValue(), 400u);

  task.attribute<std::int32_t>(6410).setUserDesiredValue(nQWMEL200::kValueStateUserDesired, 10424, status);
  task.attribute<std::int64_t>(6411).setUserDesiredValue(nQWMEL200::kValueStateUserDesired, 10, status);
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(task.read(5, status), testsupport::producedWordsFrom(10, 5));
  EXPECT_EQ(status.code, 0);

  tStatus2 refused;
  auto& timeout = task.attribute<double>(4644);
  timeout.setUserDesiredValue(nQWMEL200::kValueStateUserDesired, -2.0, refused);
  EXPECT_EQ(refused.code, -200453);
  EXPECT_EQ(timeout.getUserDesiredValue(), 10.0);

  tStatus2 past;
  task.attribute<std::int64_t>(6411).setUserDesiredValue(nQWMEL200::kValueStateUserDesired, 995, past);
  EXPECT_EQ(task.read(10, past).size(), 5u);
  EXPECT_EQ(past.code, -200278);
}

TEST(BufferedWrite, TheBufferHoldsTheRoundedCodesAndLimitsAreChecked) {
  tBufferedTask task(false);
  tStatus2 status;
  auto& writer = task.reader->getWriter();
  tSourceSink sink;
  sink.values = {{1.234, -5.555, 9.999}};
  std::uint64_t written = 0;
  writer.write(0, 3, sink, written, status);
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(written, 3u);
  // Refused by the limit check before anything reaches the stream; checked before the start, since the
  // finished output then underruns and its status would come first.
  tStatus2 beyond;
  sink.values = {{10.5}};
  writer.write(0, 1, sink, written, beyond);
  EXPECT_EQ(beyond.code, -200561);
  sink.values = {{1.234, -5.555, 9.999}};
  task.start(status);
  ASSERT_EQ(status.code, 0);
  auto* consumer = nQWOBK100::classCast<nQWMSRL100::iPacedConsumer>(
      task.facade.runtime->getSupervisor(environment(2), task.engineID, status));
  ASSERT_NE(consumer, nullptr);
  while (consumer->getConsumedBytes().size() < 3 * kSample) std::this_thread::yield();
  std::vector<std::uint8_t> bytes = consumer->getConsumedBytes();
  std::int32_t codes[3];
  std::memcpy(codes, bytes.data(), sizeof codes);
  EXPECT_EQ(codes[0], 123);
  EXPECT_EQ(codes[1], -556);
  EXPECT_EQ(codes[2], 1000);

  tStatus2 reading;
  tRecordingSink readSink;
  std::uint64_t read = 5;
  task.reader->read(0, 1, readSink, read, static_cast<iMultiChannelStreamAttributes2*>(nullptr), reading);
  EXPECT_EQ(reading.code, -200460);
  EXPECT_EQ(read, 0u);
}

TEST(BufferedWrite, WithoutItsRuntimeATaskWritesNothing) {
  tBufferedTask task(false);
  tStatus2 status;
  task.facade.unreserve(status);
  ASSERT_EQ(status.code, 0);
  tSourceSink sink;
  sink.values = {{1.0}};
  std::uint64_t written = 7;
  task.reader->getWriter().write(0, 1, sink, written, status);
  EXPECT_EQ(status.code, -200459);
  EXPECT_EQ(written, 0u);
}

/// A file that the preparation's check of the path lets the task make.
void logToNewFile(tBufferedTask& task, tStatus2& status) {
  using tText = nQWKVRS100::tCaseInsensitiveWString;
  task.attribute<tText>(11972).setUserDesiredValue(nQWMEL200::kValueStateUserDesired,
                                                   tText((nTest::home() / "log.h5").u16string()), status);
  task.attribute<std::int32_t>(11975).setUserDesiredValue(nQWMEL200::kValueStateUserDesired, 15847, status);
}

TEST(BufferedRead, LoggingPreparationChecksItsSettings) {
  using nQWMEL200::kValueStateUserDesired;
  using tText = nQWKVRS100::tCaseInsensitiveWString;
  struct tCase {
    const char* name;
    std::int32_t mode;
    std::int64_t writeSize;  // -1: computed
    std::uint64_t perFile;
    std::uint32_t setting4629;
    std::int32_t code;
  };
  // The buffer holds 2048 samples: a user-set write size may be up to 512.
  const tCase cases[] = {
      {"a multiple of the write size", 15844, 500, 1000, 0, 0},
      {"not a multiple", 15844, 500, 1250, 0, -201402},
      {"a write size of 0", 15844, 0, 0, 0, -201402},
      {"a write size beyond a quarter of the buffer", 15844, 513, 0, 0, -201383},
      {"a write size while logging and reading", 15842, 500, 0, 0, -201298},
      {"4629 while logging only", 15844, -1, 0, 1, -201298},
      {"4629 while logging and reading", 15842, -1, 0, 1, 0},
  };
  for (const tCase& c : cases) {
    tBufferedTask task(true);
    tStatus2 status;
    task.attribute<std::int32_t>(11973).setUserDesiredValue(kValueStateUserDesired, c.mode, status);
    task.attribute<tText>(11974).setUserDesiredValue(kValueStateUserDesired, tText(u"Group"), status);
    logToNewFile(task, status);
    if (c.writeSize >= 0)
      task.attribute<std::uint64_t>(12227).setUserDesiredValue(kValueStateUserDesired, c.writeSize, status);
    task.attribute<std::uint64_t>(12260).setUserDesiredValue(kValueStateUserDesired, c.perFile, status);
    task.attribute<std::uint32_t>(4629).setValue(kValueStateUserDesired, c.setting4629, status);
    ASSERT_EQ(status.code, 0) << c.name;
    task.expert->setTerminals({&task.terminal}, {task.record}, 0, status);
    task.expert->prepare(status);
    EXPECT_EQ(status.code, c.code) << c.name;
  }
}

TEST(BufferedRead, ASamplesPerFileChangeAloneIsPreparedAgain) {
  using nQWMEL200::kValueStateUserDesired;
  using tText = nQWKVRS100::tCaseInsensitiveWString;
  tBufferedTask task(true);
  tStatus2 status;
  task.attribute<std::int32_t>(11973).setUserDesiredValue(kValueStateUserDesired, 15842, status);
  task.attribute<tText>(11974).setUserDesiredValue(kValueStateUserDesired, tText(u"Group"), status);
  logToNewFile(task, status);
  task.expert->setTerminals({&task.terminal}, {task.record}, 0, status);
  task.expert->prepare(status);
  ASSERT_EQ(status.code, 0);
  auto& settings = task.reader->getInputTransferExpert().getLoggingSettings();
  EXPECT_EQ(settings._samplesPerFile, 0u);
  task.attribute<std::uint64_t>(12260).setUserDesiredValue(kValueStateUserDesired, 4000, status);
  task.expert->setTerminals({&task.terminal}, {task.record}, 0, status);
  task.expert->prepare(status);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(settings._samplesPerFile, 4000u);
}

}  // namespace
