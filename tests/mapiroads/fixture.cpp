/*
 * Runs each test against a simulated device and wraps the interface calls that the tests repeat.
 * SetUp starts the components before it loads the device library; TearDown unloads the library,
 * checks that no session reference is left and stops the components last, so a test has to destroy
 * the tasks it made. Helpers that take a status write into the caller's, which lets a test check a
 * refusal; the others keep a status of their own and report trouble through a gtest expectation or
 * an empty result.
 */
#include "fixture.h"

#include "package/startUp.h"
#include "qwkpwu/runtime.h"
#include "qwmas/runtime/tTaskRuntimeData.h"
#include "qwmel/attributes/tAttribute.h"
#include "qwms/session/tStorageSessionBuilderAndBroker.h"
#include "qwmsai/attributes/attributeFrame.h"
#include "qwmsai/channels/analogInputChannels.h"
#include "qwmsai/tasks/taskControl.h"
#include "qwmsai/tasks/taskCreation.h"
#include "qwmsai/timing/sampleTiming.h"
#include "qwmsel/experts/tStreamExpert.h"
#include "qwmsrl/core/pacedStream.h"
#include "qwmsrl/transfer/tScalingStrategy.h"
#include "support/simulatedDevice.h"

namespace mapiroads {

namespace {

constexpr nQWKVRA100::tAttributeID kReadTimeout = 4644;
constexpr nQWKVRA100::tAttributeID kAcquiredSamples = 6442;

}  // namespace

QW_DEFINE_CLASS(tReadTiming);

// A status may come without a file, and appending a null pointer to a std::string is undefined, so
// an empty name takes its place.
std::string where(const tStatus2& status) {
  return std::to_string(status.code) + " at " + (status.getFile() ? status.getFile() : "") + ":" +
         std::to_string(status.getLine());
}

void tMeasurementRoad::SetUp() {
  nQWKVRF100::startComponents();
  library = nTest::addSimulatedDevice(status);
  ASSERT_TRUE(library) << where(status);
}

void tMeasurementRoad::TearDown() {
  std::int32_t code = 0;
  // gtest runs TearDown even after the ASSERT in SetUp has failed, so the library can still be
  // null here; code then stays 0.
  if (library) nQWOSK100::unloadDeviceLibrary(library, &code);
  EXPECT_EQ(code, 0);
  // Every task the test made is gone, and with it every session reference.
  tStatus2 ending;
  EXPECT_EQ(nQWMS100::tStorageSessionBuilderAndBroker::clearCacheAndGetReferenceCount(ending), 0u);
  nQWKVRF100::stopComponents();
}

tTask* tMeasurementRoad::createTask(std::u16string_view name) {
  tCaseInsensitiveWString given(name);
  tTask* task = nullptr;
  tStatus2 creating;
  nQWMSAI100::MAPICreateTask(&task, given, u"", u"", nullptr, creating);
  EXPECT_EQ(creating.code, 0) << where(creating);
  EXPECT_TRUE(task);
  return task;
}

void tMeasurementRoad::addVoltageChannels(tTask* task, const char16_t* physical, tStatus2& into,
                                          const char16_t* scale) {
  nQWMEL200::tNameList created;
  nQWMSAI100::MAPICreateAIVoltageChan(task, physical, u"", -1, -10.0, 10.0, kVolts, scale, created, into);
}

// The sample count picks the mode as well: 400 asks for a finite run of 400 per channel, 0 for a
// continuous one with 1000 passed as the count.
void tMeasurementRoad::clock(tTask* task, double rate, std::uint64_t samples, tStatus2& into) {
  nQWMSAI100::MAPICfgSampClkTiming(task, u"", rate, kRisingEdge,
                                   samples ? kFiniteSamples : kContinuousSamples, samples ? samples : 1000,
                                   into);
}

nQWMAS100::tTaskStateID tMeasurementRoad::state(tTask* task) {
  tStatus2 own;
  nQWMAS100::tTaskStateID current = nQWMAS100::kTaskRunning;
  nQWMSAI100::MAPIGetTaskState(task, &current, own);
  EXPECT_EQ(own.code, 0);
  return current;
}

// The reader's channel count sizes the buffer: 2 channels of 400 samples make 800 values, the
// second channel starting at 400. The buffer keeps its requested size after a short read;
// samples.count tells how much was delivered, and it stays 0 when there is no reader.
tSamples tMeasurementRoad::read(tTask* task, std::uint64_t count, tStatus2& into, tReadTiming* timing) {
  tSamples samples;
  nQWMSEL200::iReaderExpert* reader = task->getReaderExpert(into);
  if (!reader) return samples;
  samples.values.assign(reader->getNumberOfChannels(0, into) * count, 0.0);
  nQWMSRL100::tNoninterleavedInputScalingStrategy<double> volts(nQWMSRL100::kFormatF64);
  volts.setDestination(samples.values.data());
  reader->read(0, count, volts, samples.count,
               static_cast<nQWMSEL200::iMultiChannelStreamAttributes2*>(timing), into);
  return samples;
}

std::uint64_t tMeasurementRoad::acquired(tTask* task, tStatus2& into) {
  auto* attribute = nQWOBK100::classCast<nQWMEL200::tAttribute<std::uint64_t>>(
      nQWMSAI100::getReadAttributePtr(*task, kAcquiredSamples, into));
  if (!attribute) return 0;
  attribute->_invokeRetrievalStrategy(into);
  return attribute->getCoercedValue();
}

void tMeasurementRoad::setReadTimeout(tTask* task, double seconds, tStatus2& into) {
  nQWOBK100::tLongStatus cast = 0;
  if (auto* timeout =
          nQWMSAI100::castToF64Attribute(nQWMSAI100::getReadAttributePtr(*task, kReadTimeout, into), &cast))
    timeout->setUserDesiredValue(nQWMEL200::kValueStateUserDesired, seconds, into);
  EXPECT_EQ(cast, 0);
}

void tMeasurementRoad::destroy(tTask* task) {
  tStatus2 ending;
  nQWMSAI100::MAPIDestroyTask(task, nullptr, ending);
  EXPECT_EQ(ending.code, 0) << where(ending);
}

// Takes the environment and primitive ID of the task's first simulated output stream and asks the
// runtime's supervisor for the consumer under them. A link that is missing gives an empty vector,
// so an empty result does not prove that a stream exists and took nothing.
std::vector<std::uint8_t> tMeasurementRoad::consumedBytes(tTask* task) {
  tStatus2 own;
  nQWOBK100::tLongStatus ignored = 0;
  auto* streams = dynamic_cast<nQWMSEL200::tStreamExpert*>(task->getReaderExpert(own));
  auto* controller = nQWOBK100::classCast<nQWMAS100::tTaskRuntimeData>(
      task->queryInterface(nQWMAS100::iRuntimeController::staticGetClass(ignored), own));
  nQWHXT110::iRuntime* runtime = controller ? controller->getRuntime() : nullptr;
  // Has to come before front(), which is undefined on an empty list.
  if (!streams || !runtime || streams->getOutputTransferExpert().getSimulatedStreams().empty()) return {};
  const nQWMSEL200::tSimulatedStreamDeploymentInformation& deployment =
      streams->getOutputTransferExpert().getSimulatedStreams().front();
  auto* consumer = nQWOBK100::classCast<nQWMSRL100::iPacedConsumer>(runtime->getSupervisor(
      deployment.getSimulatedEnvironment(), deployment.getSimulatedPrimitiveID(), own));
  return consumer ? consumer->getConsumedBytes() : std::vector<std::uint8_t>{};
}

}  // namespace mapiroads
