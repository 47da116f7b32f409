// A client of the library, started by the start-up benchmark. It writes the monotonic clock, in
// nanoseconds, when main begins ("main") or when its first read has returned all its samples ("read"),
// then ends. The read takes 100 samples of one voltage channel of the simulated device "Dev1", which the
// benchmark stored beforehand; a failed read writes nothing.

#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

#include "qwmsai/channels/analogInputChannels.h"
#include "qwmsai/tasks/tTask.h"
#include "qwmsai/tasks/taskControl.h"
#include "qwmsai/tasks/taskCreation.h"
#include "qwmsai/timing/sampleTiming.h"
#include "qwmsel/experts/iReaderExpert.h"
#include "qwmsrl/transfer/tScalingStrategy.h"
#include "support/simulatedDevice.h"

namespace {

using namespace nBench;

constexpr std::uint64_t kSamples = 100;

long long nanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

bool readOnce() {
  nQWSDX100::tStatus2 status;
  nQWMSAI100::tTask* task = nullptr;
  nQWKVRS100::tCaseInsensitiveWString name;
  nQWMSAI100::MAPICreateTask(&task, name, u"", u"", nullptr, status);
  if (!task) return false;
  nQWMEL200::tNameList created;
  nQWMSAI100::MAPICreateAIVoltageChan(task, u"Dev1/ai0", u"", kDefaultTerminalConfiguration, -10.0, 10.0,
                                      kVolts, u"", created, status);
  nQWMSAI100::MAPICfgSampClkTiming(task, u"", 100000.0, kRisingEdge, kFiniteSamples, kSamples, status);
  nQWMSAI100::MAPIControl(task, nQWMSAI100::kControlStart, status);
  nQWMSEL200::iReaderExpert* reader = status.isFatal() ? nullptr : task->getReaderExpert(status);
  std::uint64_t read = 0;
  if (reader) {
    std::vector<double> values(kSamples);
    nQWMSRL100::tNoninterleavedInputScalingStrategy<double> volts(nQWMSRL100::kFormatF64);
    volts.setDestination(values.data());
    reader->read(0, kSamples, volts, read, static_cast<nQWMSEL200::iMultiChannelStreamAttributes2*>(nullptr),
                 status);
  }
  const bool done = status.isNotFatal() && read == kSamples;
  nQWSDX100::tStatus2 ending;
  nQWMSAI100::MAPIDestroyTask(task, nullptr, ending);
  return done;
}

}  // namespace

int main(int argc, char** argv) {
  const long long atMain = nanoseconds();
  if (argc == 2 && std::strcmp(argv[1], "main") == 0) {
    std::printf("%lld\n", atMain);
    return 0;
  }
  if (argc != 2 || std::strcmp(argv[1], "read") != 0) return 2;
  if (!readOnce()) return 1;
  std::printf("%lld\n", nanoseconds());
  return 0;
}
