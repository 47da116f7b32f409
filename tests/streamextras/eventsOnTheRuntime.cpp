// Every-N-samples events of a buffered simulated input, deployed on the real runtime with the kernel
// component's buffer and paced producer: the road that a task with a registered event takes.

#include <gtest/gtest.h>

#include <vector>

#include "package/startUp.h"
#include "qwkpwu/controlOperation.h"
#include "qwkpwu/runtime.h"
#include "qwkpwu/softwareActions.h"
#include "qwmsrl/events/schedulerActions.h"
#include "qwmsrl/events/tEveryNSamplesEventSupervisor.h"
#include "qwmsrl/proxies/kernelModeSettings.h"
#include "qwmsrl/simulated/simulatedSettings.h"
#include "qwmsrl/usermode/tBufferStreamUserModeSettings.h"

namespace {

using namespace nQWMSRL100;
using nQWHXT100::tControlOperation;
using nQWHXT100::tEnvironmentID;

// The input has one channel, so the same four bytes serve as the width per sample, the width per
// channel and the stream's aggregate size.
constexpr std::uint32_t kSampleBytes = 4;
constexpr std::uint32_t kUserMode = 1;
constexpr std::uint32_t kKernelMode = 2;

// The helpers all report in the shared status, so a test can make a run of calls and check the
// code once at its end.
class EventsOnTheRuntime : public testing::Test {
 protected:
  // The components are started before the runtime is created. A failed assertion here skips the
  // test body, but TearDown still runs.
  void SetUp() override {
    nQWKVRF100::startComponents();
    runtime = nQWHXT110::tRuntimeFactory::createRuntime(status);
    list = nQWHXT100::tRuntimeSpecificationChangeListFactory::createChangeList(status);
    ASSERT_EQ(status.code, 0);
  }
  // Undoes SetUp in reverse order. The fresh status keeps an error left by the test out of the
  // destroying calls.
  void TearDown() override {
    tStatus2 ending;
    nQWHXT100::tRuntimeSpecificationChangeListFactory::destroyChangeList(list, ending);
    nQWHXT110::tRuntimeFactory::destroyRuntime(runtime, ending);
    nQWKVRF100::stopComponents();
  }

  // The ID starts as kNoPrimitiveID, which is also the result when the runtime assigns none.
  std::uint32_t allocate(std::uint32_t kind) {
    std::uint32_t id = nQWHXT100::kNoPrimitiveID;
    runtime->allocatePrimitiveID(tEnvironmentID(kind, nullptr), id, status);
    return id;
  }
  // The ID goes into the settings before they join the list, because the other primitives refer to
  // this one by it.
  void add(nQWHXT100::iPrimitiveSettings& settings, std::uint32_t id, const char* className,
           std::uint32_t kind) {
    settings.setRuntimePrimitiveID(id, status.code);
    list->add(settings, className, tEnvironmentID(kind, nullptr), status);
  }
  void control(std::uint32_t id, std::uint32_t code) {
    runtime->execute(tControlOperation{id, code}, nullptr, nullptr, status);
  }

  tStatus2 status;
  nQWHXT110::iRuntime* runtime = nullptr;
  nQWHXT100::iRuntimeSpecificationChangeList* list = nullptr;
};

// The IDs come first because the settings name each other: producer and stream name the buffer,
// the events name the stream and the signaller. With 1000 samples and an interval of 100, 1000 /
// 100 = 10 intervals are due.
TEST_F(EventsOnTheRuntime, HundredSampleEventsOnAThousandSamplesFireTenTimesThenDoneOnce) {
  const std::uint32_t bufferID = allocate(kKernelMode), producerID = allocate(kKernelMode);
  const std::uint32_t streamID = allocate(kUserMode), signallerID = allocate(kUserMode);
  const std::uint32_t eventsID = allocate(kUserMode);

  tBufferInputStreamKernelModeSettings buffer;
  add(buffer, bufferID, "nQWMSRL100::tBufferInputStreamKernelModeSupervisor", kKernelMode);

  tSimulatedSampleProducerPrimitiveSettings producer;
  producer.setBufferWriteablePrimitiveID(bufferID, status);
  producer.setSampleQuantitySamplesPerChan(1000, status);
  producer.setIsContinuous(0, status);
  producer.setPerSampleRawDataWidthInBytes(kSampleBytes, status);
  producer.setPerChannelRawDataWidthInBytes(kSampleBytes, status);
  producer.setSampleAggregatesPer100Seconds(1'000'000, status);  // 10000 samples per second
  producer.setAIRawValueMinVtr({0}, status);
  producer.setAIRawValueMaxVtr({4095}, status);
  add(producer, producerID, producer.getSupervisorClassName(status).c_str(), kKernelMode);

  tBufferInputStreamUserModeSettings stream;
  stream.setKernelPrimitiveID(bufferID, status);
  // The buffer has room for the whole acquisition of 1000 aggregates, which matters because the
  // test never reads a sample.
  stream.setMainBufferSizeInSampleAggregates(2048, status);
  stream.setSampleAggregateSizeInBytes(kSampleBytes, status);
  stream.setIsContinuous(0, status);
  stream.setTotalSampleAggregatesToAcquire(1000, status);
  // Total and rate repeat the producer's, 1000 samples at 10000 per second, so the run lasts about
  // 0.1 s.
  stream.setSampleAggregatesPerSecond(10000.0, status);
  add(stream, streamID, stream.getSupervisorClassName(status), kUserMode);

  tSchedulerActionPrimitiveSettings2 signaller;
  add(signaller, signallerID, "nQWMSRL100::tSchedulerActionSupervisor", kUserMode);
  // Arguments are the primitive's own ID, the watched stream, the interval in samples and the
  // signaller. The actions read below carry the signaller's ID as observer, not eventsID.
  tEveryNSamplesEventSupervisorSettings events(eventsID, streamID, 100, signallerID,
                                               kEveryNSamplesEventSupervisorName);
  add(events, eventsID, kEveryNSamplesEventSupervisorName, kUserMode);

  runtime->applyChangeList(*list, status);
  runtime->reserve(status);
  runtime->prepareStart(status);
  // The stream is committed and started before the producer, so that it is already running when
  // the first samples arrive.
  control(streamID, nQWHXT100::kControlCommit);
  control(streamID, nQWHXT100::kControlStart);
  control(producerID, nQWHXT100::kControlStart);
  ASSERT_EQ(status.code, 0);

  nQWOBK100::tLongStatus code = 0;
  auto* queue = nQWOBK100::classCast<nQWHXT110::iSoftwareActionStreamReadable>(
      runtime->queryInterface(nQWHXT110::iSoftwareActionStreamReadable::staticGetClass(code), status));
  ASSERT_NE(queue, nullptr);
  // An action carries a count of intervals, so late ones may arrive together: two actions with 3
  // and 7 are as good as ten with 1. The counts are therefore summed, not the actions.
  std::uint64_t intervals = 0;
  std::vector<std::uint32_t> types;
  // The empty test must come first, since back() needs an element. The inner loop drains the queue
  // before the last type is looked at again.
  while (types.empty() || types.back() != nQWHXT110::kEventDone) {
    tStatus2 waiting;
    queue->wait(60'000, waiting);
    ASSERT_EQ(waiting.code, 0);
    nQWHXT110::tSoftwareAction action;
    while (queue->read(action, waiting) == 1) {
      types.push_back(action.getEventType());
      if (action.getEventType() != nQWHXT110::kEventSchedulerAction) continue;
      EXPECT_EQ(action.getObserverID(), signallerID);
      EXPECT_GE(action.getData(), 1u);
      intervals += action.getData();
    }
  }
  EXPECT_EQ(intervals, 10u);
  EXPECT_EQ(std::count(types.begin(), types.end(), nQWHXT110::kEventDone), 1);

  // Nothing follows the done action, not even at the stop.
  control(producerID, nQWHXT100::kControlStop);
  control(streamID, nQWHXT100::kControlStop);
  tStatus2 after;
  // A zero limit only polls. Its code 50400 goes into a status of its own, so the shared one can
  // still prove that both stops and the unreserve succeeded.
  queue->wait(0, after);
  EXPECT_EQ(after.code, 50400);
  runtime->unreserve(status);
  EXPECT_EQ(status.code, 0);
}

}  // namespace
