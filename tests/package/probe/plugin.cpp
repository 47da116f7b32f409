// A plug-in that a host loads by name and that uses the library: it starts a continuous acquisition from
// the simulated device "Dev1" of the host's home and leaves it running, so that the host ends while the
// task's threads stream.

#include "qwmsai/channels/analogInputChannels.h"
#include "qwmsai/tasks/tTask.h"
#include "qwmsai/tasks/taskControl.h"
#include "qwmsai/tasks/taskCreation.h"
#include "qwmsai/timing/sampleTiming.h"

namespace {

constexpr std::int32_t kDefaultTerminalConfiguration = -1, kVolts = 10348, kRisingEdge = 0,
                       kContinuousSamples = 10123;

}  // namespace

/// 0 once the task runs, otherwise the status code of the step that failed.
extern "C" std::int32_t startAcquisition() {
  nQWSDX100::tStatus2 status;
  nQWMSAI100::tTask* task = nullptr;
  nQWKVRS100::tCaseInsensitiveWString name;
  nQWMSAI100::MAPICreateTask(&task, name, u"", u"", nullptr, status);
  nQWMEL200::tNameList created;
  nQWMSAI100::MAPICreateAIVoltageChan(task, u"Dev1/ai0", u"", kDefaultTerminalConfiguration, -10.0, 10.0,
                                      kVolts, u"", created, status);
  nQWMSAI100::MAPICfgSampClkTiming(task, u"", 1000.0, kRisingEdge, kContinuousSamples, 1000, status);
  nQWMSAI100::MAPIControl(task, nQWMSAI100::kControlStart, status);
  return status.isFatal() ? status.code : 0;
}
