// Every-N-samples events count the one side of the buffer that the device moves: an input acquires into
// it, an output's samples are transferred from it to the device. An event of the other side would count
// samples that nothing acquired or transferred, so the task's verification refuses it.

#include "fixture.h"
#include "qwmsai/channels/analogInputChannels.h"
#include "qwmsai/channels/outputAndDigitalChannels.h"
#include "qwmsai/events/eventRegistration.h"
#include "qwmsai/tasks/taskControl.h"
#include "refusals.h"

namespace mapiroads {
namespace {

using namespace nQWMSAI100;
using MeasurementRoad = tMeasurementRoad;

struct tIgnored final : iEveryNSamplesEventAction {
  void samplesReached(const std::uint64_t*, const std::uint64_t*) override {}
};

using tRegistration = std::uint32_t (*)(tTask&, std::uint32_t, iEveryNSamplesEventAction*, std::uint32_t,
                                        tStatus2&);

TEST_F(MeasurementRoad, EveryNSamplesEventOfTheSideThatTheTaskDoesNotMoveIsRefusedAtVerification) {
  constexpr std::int32_t kAcquiredEvent = 12580, kTransferredEvent = 12581;
  const struct {
    const char* what;
    bool output;
    tRegistration registration;
    std::int32_t eventType;
    std::int32_t code;
  } cases[] = {
      {"transferred from an input's buffer", false, &registerEveryNSamplesTransferredFromBufferEvent,
       kTransferredEvent, -200980},
      {"acquired into an output's buffer", true, &registerEveryNSamplesAcqIntoBufferEvent, kAcquiredEvent,
       -200981},
  };
  for (const auto& [what, output, registration, eventType, code] : cases) {
    SCOPED_TRACE(what);
    tTask* task = createTask(u"Events");
    tNameList created;
    constexpr std::int32_t kVolts = 10348;
    if (output)
      MAPICreateAOVoltageChan(task, u"Dev1/ao0", u"", -1, -10.0, 10.0, kVolts, u"", created, status);
    else
      MAPICreateAIVoltageChan(task, u"Dev1/ai0", u"", -1, -10.0, 10.0, kVolts, u"", created, status);
    clock(task, 1000.0, 200, status);
    registration(*task, 25, new tIgnored, 0, status);
    ASSERT_EQ(status.code, 0) << where(status);
    expectRefused(verify(task), code, {"Requested value: 25", "Task: Events"});
    // Without the event the same task verifies.
    unregisterEvent(*task, eventType, status);
    EXPECT_EQ(verify(task).code, 0);
    destroy(task);
  }
}

}  // namespace
}  // namespace mapiroads
