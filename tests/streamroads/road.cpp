/*
 * Builds and drives the stream setups that the tests use. tRoad owns a runtime and a change list:
 * primitives are added with their settings, reserve deploys and reserves them, and control or
 * answer then talks to one by its ID and a numeric code. The input and output helpers each link
 * four primitives by ID, namely a transfer strategy, a user-mode stream, its kernel side, and a
 * simulated producer or consumer. Their constructors must run before the road is reserved. Their
 * start or commit must run after it, since that is where the controller and strategy pointers used
 * for reading and writing are fetched.
 */
#include "road.h"

#include <cstring>

#include "package/startUp.h"
#include "qwkpwu/controlParameterBlock.h"
#include "qwmsrl/compression/transferSettings.h"
#include "qwmsrl/core/pacedStream.h"
#include "qwmsrl/proxies/kernelModeSettings.h"
#include "qwmsrl/simulated/simulatedSettings.h"
#include "qwmsrl/usermode/tBufferStreamUserModeSettings.h"

namespace streamroads {
namespace {

class tEnvironment : public testing::Environment {
 public:
  void SetUp() override { nQWKVRF100::startComponents(); }
};
// Initialising this variable registers the environment before the tests run. Gtest then owns the
// object and deletes it, so nothing here may do so.
[[maybe_unused]] const auto* environment = testing::AddGlobalTestEnvironment(new tEnvironment);

constexpr std::uint32_t kSample = 4;

// The primitive answers with the address of an object as a 64-bit number, which means something
// only because both sides live in one process. The object stays the primitive's; the caller must
// not delete it.
template <class T>
T* castAnswer(tRoad& road, std::uint32_t id, std::uint32_t code) {
  auto* object = reinterpret_cast<nQWOBK100::tObject*>(static_cast<std::uintptr_t>(road.answer(id, code)));
  return nQWOBK100::classCast<T>(object);
}

}  // namespace

tRoad::tRoad() {
  runtime = nQWHXT110::tRuntimeFactory::createRuntime(status);
  _list = nQWHXT100::tRuntimeSpecificationChangeListFactory::createChangeList(status);
}

tRoad::~tRoad() {
  // A separate status, because a test that provoked an error may have left it in the road's own
  // one.
  tStatus2 ending;
  nQWHXT100::tRuntimeSpecificationChangeListFactory::destroyChangeList(_list, ending);
  nQWHXT110::tRuntimeFactory::destroyRuntime(runtime, ending);
}

std::uint32_t tRoad::allocate(std::uint32_t kind) {
  // Starts from the value that marks no primitive, so an allocation that fills in nothing does not
  // pass for a real ID.
  std::uint32_t id = nQWHXT100::kNoPrimitiveID;
  runtime->allocatePrimitiveID(nQWHXT100::tEnvironmentID(kind, nullptr), id, status);
  return id;
}

void tRoad::add(std::uint32_t id, nQWHXT100::iPrimitiveSettings& settings, const std::string& className,
                std::uint32_t kind) {
  // Writes the ID into the caller's settings, so callers allocate an ID and pass it here instead
  // of setting it themselves.
  settings.setRuntimePrimitiveID(id, status.code);
  _list->add(settings, className, nQWHXT100::tEnvironmentID(kind, nullptr), status);
}

void tRoad::reserve() {
  runtime->applyChangeList(*_list, status);
  // Emptied once applied, so a later reserve does not deploy the same primitives again.
  _list->clear(status);
  runtime->reserve(status);
}

void tRoad::control(std::uint32_t id, std::uint32_t code) { control(id, code, status); }

// The start and stop methods here use code 2 to start and 3 to stop. Pass a status of your own to
// keep an expected error out of the road's.
void tRoad::control(std::uint32_t id, std::uint32_t code, tStatus2& into) {
  runtime->execute(nQWHXT100::tControlOperation{id, code}, nullptr, nullptr, into);
}

std::uint64_t tRoad::answer(std::uint32_t id, std::uint32_t code) {
  // Zeroed, so a primitive that writes no reply reads as 0.
  std::uint8_t bytes[8] = {};
  nQWHXT100::tFixedSizeControlParameterBlock reply(bytes, sizeof bytes);
  runtime->execute(nQWHXT100::tControlOperation{id, code}, nullptr, &reply, status);
  return reply.readU64(status);
}

bool tRoad::nextAction(nQWHXT110::tSoftwareAction& action) {
  nQWOBK100::tLongStatus code = 0;
  auto* queue = nQWOBK100::classCast<nQWHXT110::iSoftwareActionStreamReadable>(
      runtime->queryInterface(nQWHXT110::iSoftwareActionStreamReadable::staticGetClass(code), status));
  if (!queue) return false;
  tStatus2 waiting;
  // The wait is bounded, so a missing event ends in false instead of a test that hangs. The result
  // of the read decides, not the status of the wait.
  queue->wait(60'000, waiting);
  return queue->read(action, waiting) == 1;
}

tBufferedInput::tBufferedInput(tRoad& road, const tOptions& options) : road(road) {
  tStatus2& status = road.status;
  nQWMSRL100::tTransferStrategyPrimitiveSettings transfer;
  nQWMSRL100::tBufferInputStreamUserModeSettings stream;
  nQWMSRL100::tBufferInputStreamKernelModeSettings kernel;
  nQWMSRL100::tSimulatedSampleProducerPrimitiveSettings producer;
  // The IDs are allocated first because the settings below refer to one another: the strategy
  // names the stream, the stream its kernel side, and the producer that same kernel side.
  transferID = road.allocate(kUserMode);
  streamID = road.allocate(kUserMode);
  kernelID = road.allocate(kKernelMode);
  producerID = road.allocate(kKernelMode);
  transfer._streamPrimitiveIDs = {streamID};
  transfer._bytesPerSample = {kSample};
  road.add(transferID, transfer, "nQWMSRL100::tBufferInputStreamTransferStrategyPrimitiveSupervisor",
           kUserMode);

  stream.setKernelPrimitiveID(kernelID, status);
  stream.setMainBufferSizeInSampleAggregates(options.bufferSamples, status);
  stream.setSampleAggregateSizeInBytes(kSample, status);
  // A total of 0 means an endless acquisition. The producer below follows the same rule, and the
  // two must agree on where the stream ends.
  stream.setIsContinuous(options.total == 0, status);
  stream.setTotalSampleAggregatesToAcquire(options.total, status);
  stream.setIsOverwritingInMainBufferAllowed(options.overwrite, status);
  stream.setSampleAggregatesPerSecond(options.rate, status);
  stream.setAccessorDeployment(nQWMSRL100::tBufferInputStreamAccessorDeployment{options.deployment}, status);
  stream.setBufferUpdaterDispatcherName("buffer updater", status);
  road.add(streamID, stream, stream.getSupervisorClassName(status), kUserMode);

  kernel.setAccessorDeployment(options.deployment, status);
  // Deployment and name repeat what the user-mode stream was given. Change them in both places, or
  // the two halves no longer fit together.
  kernel.setBufferUpdaterDispatcherName("buffer updater", status);
  road.add(kernelID, kernel, nQWMSRL100::tBufferInputStreamKernelModeSettings::kSupervisorClassName,
           kKernelMode);

  producer.setBufferWriteablePrimitiveID(kernelID, status);
  // The producer wants its rate per 100 seconds, so 1000 a second becomes 100,000.
  producer.setSampleAggregatesPer100Seconds(options.rate * 100, status);
  producer.setSampleQuantitySamplesPerChan(options.total, status);
  producer.setIsContinuous(options.total == 0, status);
  producer.setPerSampleRawDataWidthInBytes(kSample, status);
  producer.setPerChannelRawDataWidthInBytes(kSample, status);
  producer.setAIRawValueMinVtr({0}, status);
  producer.setAIRawValueMaxVtr({0x7FFFFFFF}, status);
  road.add(producerID, producer, producer.getSupervisorClassName(status), kKernelMode);
}

void tBufferedInput::start() {
  // Fetched anew at each start, from a transfer primitive that exists only once the road is
  // reserved. Until then, controller and strategy must not be used.
  controller = castAnswer<nQWMSRL100::iBufferInputStreamTransferController>(road, transferID, 256);
  strategy = castAnswer<nQWMSRL100::iInputTransferStrategy>(road, transferID, 257);
  road.runtime->prepareStart(road.status);
  road.control(streamID, 1);
  // The producer comes last, so the reading side is already running when the first sample arrives.
  for (std::uint32_t id : {transferID, streamID, producerID}) road.control(id, 2);
}

void tBufferedInput::stop() {
  // The producer goes first, so it is not still writing into a stream that has stopped.
  for (std::uint32_t id : {producerID, streamID}) road.control(id, 3);
}

tBufferedInput::tDescription tBufferedInput::describe() {
  // The reply is an 8-byte address, a 4-byte size and two more 8-byte addresses, 28 bytes in all.
  // The reads below consume it front to back, so their order must not change.
  std::uint8_t bytes[28] = {};
  nQWHXT100::tFixedSizeControlParameterBlock reply(bytes, sizeof bytes);
  road.runtime->execute({streamID, 357}, nullptr, &reply, road.status);
  auto address = [&] { return static_cast<std::uintptr_t>(reply.readU64(road.status)); };
  tDescription description{};
  description.start = reinterpret_cast<const std::uint8_t*>(address());
  description.size = reply.readU32(road.status);
  description.readBlock = reinterpret_cast<const nQWMSL100::tBufferPosition*>(address());
  description.writeBlock = reinterpret_cast<const nQWMSL100::tBufferPosition*>(address());
  return description;
}

std::uint64_t tBufferedInput::read(std::uint64_t count, double seconds, std::vector<std::uint32_t>& into,
                                   tStatus2& status) {
  // A failure to set the time-out does not reach the caller, whose status is left for the read
  // itself.
  tStatus2 setting;
  controller->setTimeout(seconds, setting);
  std::vector<std::uint32_t> values(count);
  const std::uint64_t got = strategy->readUnscaled(count, values.data(), nullptr, status);
  // Appends just the samples that came, also after a time-out or at the end of the stream, so
  // tests can compare all their reads as one sequence.
  into.insert(into.end(), values.begin(), values.begin() + static_cast<std::ptrdiff_t>(got));
  return got;
}

tBufferedOutput::tBufferedOutput(tRoad& road, std::uint32_t bufferSamples, std::uint32_t rate,
                                 std::uint64_t total, bool regenerates)
    : road(road) {
  tStatus2& status = road.status;
  nQWMSRL100::tTransferStrategyPrimitiveSettings transfer;
  nQWMSRL100::tBufferOutputStreamUserModeSettings stream;
  nQWMSRL100::tBufferOutputStreamKernelModeSettings kernel;
  nQWMSRL100::tSimulatedSampleConsumerPrimitiveSettings consumer;
  transferID = road.allocate(kUserMode);
  streamID = road.allocate(kUserMode);
  kernelID = road.allocate(kKernelMode);
  consumerID = road.allocate(kKernelMode);
  transfer._bytesPerSample = {kSample};
  transfer._streamPrimitiveIDs = {streamID};
  road.add(transferID, transfer, "nQWMSRL100::tBufferOutputStreamTransferStrategyPrimitiveSupervisor",
           kUserMode);

  stream.setKernelPrimitiveID(kernelID, status);
  stream.setMainBufferSizeInSampleAggregates(bufferSamples, status);
  stream.setSampleAggregateSizeInBytes(kSample, status);
  // The stream is set up as endless whatever the total is; a finite generation ends through the
  // consumer's settings further down.
  stream.setIsContinuous(1, status);
  stream.setIsRegenerationFromMainBufferAllowed(regenerates, status);
  road.add(streamID, stream, stream.getSupervisorClassName(status), kUserMode);
  road.add(kernelID, kernel, nQWMSRL100::tBufferOutputStreamKernelModeSettings::kSupervisorClassName,
           kKernelMode);

  consumer.setBufferReadablePrimitiveID(kernelID, status);
  // Multiplied in 32 bits, so the rate must not exceed 42,949,672 a second.
  consumer.setSampleAggregatesPer100Seconds(rate * 100, status);
  consumer.setIsContinuous(total == 0, status);
  consumer.setSampleQuantitySamplesPerChan(total, status);
  consumer.setPerSampleRawDataWidthInBytes(kSample, status);
  consumer.setPerChannelRawDataWidthInBytes(kSample, status);
  road.add(consumerID, consumer, consumer.getSupervisorClassName(status), kKernelMode);
}

// Separate from start, because the buffer has to be prefilled in between, and write needs the
// controller and strategy fetched here.
void tBufferedOutput::commit() {
  controller = castAnswer<nQWMSRL100::iBufferOutputStreamTransferController>(road, transferID, 256);
  strategy = castAnswer<nQWMSRL100::iOutputTransferStrategy>(road, transferID, 257);
  road.control(streamID, 1);
}

void tBufferedOutput::start() {
  road.runtime->prepareStart(road.status);
  // The consumer is started last, when the stream that feeds it is already running.
  for (std::uint32_t id : {transferID, streamID, consumerID}) road.control(id, 2);
}

void tBufferedOutput::stop() {
  for (std::uint32_t id : {streamID, kernelID, consumerID}) road.control(id, 3);
}

std::uint64_t tBufferedOutput::write(std::uint32_t first, std::uint64_t count, double seconds,
                                     tStatus2& status) {
  tStatus2 setting;
  controller->setTimeout(seconds, setting);
  std::vector<std::uint32_t> values(count);
  // Sample i carries first + i, so write(512, 61, ...) sends 512 to 572. Passing the running
  // sample index as first makes the consumed data one unbroken count.
  for (std::uint64_t i = 0; i < count; ++i) values[i] = first + static_cast<std::uint32_t>(i);
  return strategy->writeUnscaled(count, values.data(), status);
}

// Looked up on each call, with a status of its own so that a failed lookup does not disturb the
// road's. The result may be null, which the two callers below turn into a count of 0 or an empty
// list.
nQWMSRL100::iPacedConsumer* tBufferedOutput::consumer() {
  tStatus2 lookup;
  return nQWOBK100::classCast<nQWMSRL100::iPacedConsumer>(
      road.runtime->getSupervisor(nQWHXT100::tEnvironmentID(kKernelMode, nullptr), consumerID, lookup));
}

std::uint64_t tBufferedOutput::consumedByteCount() {
  nQWMSRL100::iPacedConsumer* found = consumer();
  return found ? found->getConsumedByteCount() : 0;
}

std::vector<std::uint32_t> tBufferedOutput::consumed() {
  nQWMSRL100::iPacedConsumer* consumer = this->consumer();
  if (!consumer) return {};
  std::vector<std::uint8_t> bytes = consumer->getConsumedBytes();
  // The division drops an incomplete sample at the end: 10 bytes give 2 values. That matters when
  // the record is fetched while the consumer is still running.
  std::vector<std::uint32_t> values(bytes.size() / kSample);
  std::memcpy(values.data(), bytes.data(), values.size() * kSample);
  return values;
}

}  // namespace streamroads
