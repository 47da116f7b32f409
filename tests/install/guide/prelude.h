#pragma once

// What the blocks of the client guide stand among: the installed headers that the guide names, and the
// variables and helpers of the examples that its text introduces. Declarations only: the blocks are
// compiled, not linked.

#include <errno.h>  // program_invocation_short_name

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include "package/hostEntry.h"
#include "qwdpcx/tEnumQWIM.h"
#include "qwdpcx/tMovraPCExpert.h"
#include "qwmerc/reporter/tErrorReporter.h"
#include "qwmerc/strings/stringPacks.h"
#include "qwms/access/tStorageSessionWriterWithLock.h"
#include "qwms/classes/storedObjectKinds.h"
#include "qwms/session/tStorageSessionBuilderAndBroker.h"
#include "qwms/teds/tPhysicalChannelTedsInfoCache.h"
#include "qwmsai/attributes/handWrittenAttributes.h"
#include "qwmsai/calibration/calibrationSessions.h"
#include "qwmsai/calibration/familyCalibration.h"
#include "qwmsai/channels/analogInputChannels.h"
#include "qwmsai/channels/outputAndDigitalChannels.h"
#include "qwmsai/devices/networkDevices.h"
#include "qwmsai/events/eventRegistration.h"
#include "qwmsai/namedValues.h"
#include "qwmsai/saving/taskSaving.h"
#include "qwmsai/tasks/tTask.h"
#include "qwmsai/tasks/taskControl.h"
#include "qwmsai/tasks/taskCreation.h"
#include "qwmsai/teds/tedsConfiguration.h"
#include "qwmsai/timing/sampleTiming.h"
#include "qwmsai/triggers/triggers.h"
#include "qwmsel/experts/iReaderExpert.h"
#include "qwmsrl/transfer/tScalingStrategy.h"
#include "qwtvcu/tTVCConfiguration.h"
#include "simdevice/products.h"

using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;
using namespace nQWDPCX100;

// The examples' helpers (examples/exampleSupport.h).
std::u16string widen(std::string_view text);
std::string narrow(std::u16string_view text);
tCaseInsensitiveWString channelRange(const tCaseInsensitiveWString& device, std::string_view kind,
                                     std::uint64_t count);
struct tStatistics {
  void add(double value);
};

// What the blocks are given.
extern tStatus2 status;
extern nQWMSAI100::tTask* task;
extern tCaseInsensitiveWString taskName, device;
extern std::string file, password;
extern nQWMEL200::tNameList created;
extern std::vector<tCaseInsensitiveWString> devices;
extern std::uint64_t channels, samples, samplesPerChannel, every;
extern double rate, duration, value, kColdJunctionDegrees;
extern std::vector<double> values;
extern nQWMS100::iStorageSession *session, *source, *destination;
extern tCaseInsensitiveWString units;

// Events: what the callbacks count, and the done action beside the every-N-samples one.
struct tRun {
  std::mutex lock;
  std::uint64_t intervals = 0;
};
extern tRun run;
class tDone final : public nQWMSAI100::iDoneEventAction {
 public:
  void taskDone() override;
  void taskFailed(tStatus2& status) override;
};

// Calibration.
extern tCaseInsensitiveWString channel;
extern std::vector<double> points;
extern double temperature;

// Copying configurations.
extern iMovraPCExpert* expert;
extern iIconProvider& icons;
extern iQWIMTranslator& translator;
extern IEnumQWIM* offered;
extern tEnumQWIM* chosen;
extern iResolvedConflictEnumerator& resolved;
extern iCopiedItemSink& sink;
