/*
 * Builds output tasks on a simulated device and lets a test compare what it wrote with what the
 * device took. A test adds channels, picks clocked or on-demand timing and calls write, which
 * hands a tValues to the writer expert as its scaling strategy. Afterwards consumerOf finds the
 * device's end of the stream, and the two consumed functions read from it. Channel and timing
 * calls report into the fixture's shared status, while write reports into the one its caller
 * passes.
 */
#include "fixture.h"

#include "package/startUp.h"
#include "qwkpwu/runtime.h"
#include "qwmas/runtime/tTaskRuntimeData.h"
#include "qwmel/channels/tLocalChannelSpecification.h"
#include "qwmsel/experts/tStreamExpert.h"
#include "qwmsrl/core/pacedStream.h"

namespace outputroads {

namespace {

class tEnvironment : public testing::Environment {
 public:
  void SetUp() override { nQWKVRF100::startComponents(); }
};
// Registered while statics are initialized, so the components start before the first test runs.
// Googletest takes ownership of the object and deletes it.
[[maybe_unused]] const auto* environment = testing::AddGlobalTestEnvironment(new tEnvironment);

}  // namespace

tValues tValues::of(const std::vector<std::vector<double>>& channels) {
  tValues values;
  for (const std::vector<double>& channel : channels) {
    values.channels.emplace_back(channel.size() * sizeof(double));
    std::memcpy(values.channels.back().data(), channel.data(), values.channels.back().size());
  }
  return values;
}

// `start` counts samples per channel, not bytes: with a width of 8, a block starting at sample 60
// begins at byte 480. `channels` needs an entry for each channel ID, in the same order, holding at
// least (start + count) * width bytes.
void tValues::scale(std::uint64_t, std::uint64_t start, std::uint64_t count,
                    const std::vector<std::uint8_t*>& rawData,
                    const std::vector<std::uint32_t>& bytesPerSample, tStatus2& status) {
  const auto& ids = *_channelIDs;
  for (std::size_t position = 0; position < ids.size(); ++position) {
    nQWMSRL100::iScaler* scaler = (*_scalers)[ids[position]].get();
    // A width of 0 is resolved per channel, so the channels of one write may have elements of
    // different sizes.
    const std::uint32_t width = _width ? _width : scaler->getScaledDataWidth(_format, status);
    scaler->scale(channels[position].data() + start * width, width, rawData.data(), bytesPerSample.data(), 0,
                  count, _format, status);
  }
  if (onScaled) onScaled(start + count);
}

void tOutputRoad::addChannel(const char16_t* name, const char16_t* physical, std::int32_t channelType,
                             nQWKVRA100::tAttributeID typeAttribute, std::int32_t type) {
  tStatus2 own;
  nQWMEL200::tLocalChannelSpecification specification(own);
  specification.setName(tCaseInsensitiveWString(name), own);
  specification.setEndpointDeviceIdentifier(tCaseInsensitiveWString(u"Dev1"), own);
  specification.getPhysicalChannelNameVtrRef(own).push_back(tCaseInsensitiveWString(physical));
  part<nQWMAS100::iChannelManager>()->createLocalChannel(specification, status);
  // As the channel-creation functions do: the channel type first, then the measurement or output type.
  auto* kind = channelAttribute<std::int32_t>(name, 6271);
  // The assertion returns from this function only; the calling test carries on unless it checks
  // for the failure itself.
  ASSERT_TRUE(kind);
  kind->setUserDesiredValue(nQWMEL200::kValueStateUserDesired, channelType, status);
  if (typeAttribute == 0) return;
  auto* typed = channelAttribute<std::int32_t>(name, typeAttribute);
  ASSERT_TRUE(typed);
  typed->setUserDesiredValue(nQWMEL200::kValueStateUserDesired, type, status);
}

nQWMEL200::tAttribute<std::uint32_t>& tOutputRoad::autoStart() {
  tStatus2 own;
  return *nQWOBK100::classCast<nQWMEL200::tAttribute<std::uint32_t>>(writer().getAttribute(6437, own));
}

// Shares attribute 4935 with setOnDemand, so the later of the two calls decides its value.
void tOutputRoad::setSampleClock(std::int32_t sampleMode, std::uint64_t samplesPerChannel, double rate) {
  timing<std::int32_t>(4935)->setUserDesiredValue(1, 10388, status);
  timing<std::int32_t>(4864)->setUserDesiredValue(1, sampleMode, status);
  timing<std::uint64_t>(4880)->setUserDesiredValue(1, samplesPerChannel, status);
  timing<double>(4932)->setUserDesiredValue(1, rate, status);
}

void tOutputRoad::setOnDemand() { timing<std::int32_t>(4935)->setUserDesiredValue(1, 10390, status); }

std::uint64_t tOutputRoad::write(tValues& values, std::uint64_t samplesPerChannel, tStatus2& into) {
  std::uint64_t written = 0;
  writer().write(0, samplesPerChannel, values, written, into);
  return written;
}

std::vector<double> ramp(std::size_t count, double first, double step) {
  std::vector<double> values(count);
  // Each value is computed from its index, so rounding errors do not add up: ramp(3, 1.0, 0.5)
  // gives 1.0, 1.5, 2.0.
  for (std::size_t i = 0; i < count; ++i) values[i] = first + step * static_cast<double>(i);
  return values;
}

// Empty both when the task has no consumer and when the consumer holds no bytes; consumerOf tells
// the two apart.
std::vector<std::uint8_t> consumedBytesOf(nQWMAS100::iTask& task) {
  nQWMSRL100::iPacedConsumer* consumer = consumerOf(task);
  return consumer ? consumer->getConsumedBytes() : std::vector<std::uint8_t>{};
}

std::uint64_t consumedByteCountOf(nQWMAS100::iTask& task) {
  nQWMSRL100::iPacedConsumer* consumer = consumerOf(task);
  return consumer ? consumer->getConsumedByteCount() : 0;
}

nQWMSRL100::iPacedConsumer* consumerOf(nQWMAS100::iTask& task) {
  tStatus2 own;
  nQWOBK100::tLongStatus ignored = 0;
  auto* streams = nQWOBK100::classCast<nQWMSEL200::tStreamExpert>(
      task.queryInterface(nQWMSEL200::iStreamExpert::staticGetClass(ignored), own));
  auto* runtime =
      dynamic_cast<nQWMAS100::tTaskRuntimeData*>(nQWOBK100::classCast<nQWMAS100::iRuntimeController>(
          task.queryInterface(nQWMAS100::iRuntimeController::staticGetClass(ignored), own)));
  // The order matters: each pointer is tested before it is used, and front() below needs a list
  // that is not empty.
  if (!streams || !runtime || !runtime->getRuntime() ||
      streams->getOutputTransferExpert().getSimulatedStreams().empty())
    return nullptr;
  const nQWMSEL200::tSimulatedStreamDeploymentInformation& deployment =
      streams->getOutputTransferExpert().getSimulatedStreams().front();
  return nQWOBK100::classCast<nQWMSRL100::iPacedConsumer>(runtime->getRuntime()->getSupervisor(
      deployment.getSimulatedEnvironment(), deployment.getSimulatedPrimitiveID(), own));
}

}  // namespace outputroads
