#pragma once

// What the blocks of the client guide stand among: the installed headers that the guide names, and the
// variables of the examples that its text introduces. Declarations only: the blocks are compiled, not
// linked.

#include <errno.h>  // program_invocation_short_name

#include <algorithm>
#include <cmath>
#include <condition_variable>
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

// What the blocks are given: the variables of the examples that they are cut from. The names that the
// guide's own blocks bring in (the helpers of examples/exampleSupport.h, tStatus2 and
// tCaseInsensitiveWString) are not declared here.
extern nQWSDX100::tStatus2 status;
extern nQWMSAI100::tTask* task;
extern nQWKVRS100::tCaseInsensitiveWString taskName, device;
extern std::string file, password;
extern nQWMEL200::tNameList created;
extern std::vector<nQWKVRS100::tCaseInsensitiveWString> devices;
extern std::uint64_t channels, samples, samplesPerChannel, every;
extern double rate, duration, value;
extern std::vector<double> values;
extern nQWMS100::iStorageSession *session, *source, *destination;
extern nQWKVRS100::tCaseInsensitiveWString units;

// Calibration.
extern nQWKVRS100::tCaseInsensitiveWString channel;
extern std::vector<double> points;
extern double temperature;

// Copying configurations.
extern nQWDPCX100::iMovraPCExpert* expert;
extern nQWDPCX100::iIconProvider& icons;
extern nQWDPCX100::iQWIMTranslator& translator;
extern nQWDPCX100::IEnumQWIM* offered;
extern nQWDPCX100::tEnumQWIM* chosen;
extern nQWDPCX100::iResolvedConflictEnumerator& resolved;
extern nQWDPCX100::iCopiedItemSink& sink;
