/*
 * Turns a software action into a call on the client action that the adapter holds. Each run reads
 * the client pointer once, does nothing if the client has been detached, and makes the call
 * through callClient, so an exception becomes a noted failure.
 */
#include "qwmas/events/eventActionAdapters.h"

#include "qwkpwu/softwareActions.h"

namespace nQWMAS100 {

namespace {

constexpr std::int32_t kDoneType = nQWHXT110::kEventDone;
constexpr std::int32_t kStatusType = nQWHXT110::kEventStatus;

}  // namespace

// The incoming status is not consulted, so the end of a run is reported even after an earlier
// failure.
void tDoneEventActionAdapter::run(const nQWHXT110::tSoftwareAction& action, tStatus2&) {
  nQWMSAI100::iDoneEventAction* done = client();
  if (!done) return;
  // The client-done type that ends a run by stop reaches no client.
  const std::int32_t type = action.getEventTypeAsI32();
  if (type == kDoneType) return callClient([done] { done->taskDone(); });
  if (type != kStatusType) return;
  tStatus2 failure;
  nQWHXT110::tSoftwareActionForStatusEvent::getStatusOfStatusEvent(action, failure);
  callClient([&] { done->taskFailed(failure); });
}

void tEveryNSamplesEventActionAdapter::run(const nQWHXT110::tSoftwareAction& action, tStatus2& status) {
  nQWMSAI100::iEveryNSamplesEventAction* samples = client();
  if (status.isFatal() || !samples || _sampleCount == 0) return;
  // The client receives pointers to this local and to the adapter's own count, so it must copy
  // what it wants to keep.
  const std::uint64_t data = action.getData();
  callClient([&] { samples->samplesReached(&data, &_sampleCount); });
}

void tEveryNSamplesEventActionAdapter::setSampleCount(std::uint64_t sampleCount, tStatus2& status) {
  if (!status.isFatal()) _sampleCount = sampleCount;
}

void tSignalEventActionAdapter::run(const nQWHXT110::tSoftwareAction&, tStatus2& status) {
  nQWMSAI100::iSignalEventAction* signal = client();
  if (status.isFatal() || !signal) return;
  const std::uint64_t count = 1;
  callClient([&] { signal->signalled(&count, status); });
}

}  // namespace nQWMAS100
