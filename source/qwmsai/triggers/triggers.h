#pragma once

/// A task's start and reference triggers, each configured or disabled in one call by a fixed sequence of
/// timing-attribute writes on every device of the task (the trigger's type first, through its observable
/// class, so that an observer hears of every write), and the software triggers sent to a committed or
/// running task. A write that fails ends its sequence; the writes before it keep their values. No lock is
/// taken; every function does nothing when the status holds an error.

#include <cstdint>
#include <vector>

#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwmsai/attributes/tAttributeIDMap.h"
#include "qwmsai/timing/timingEnumerations.h"
#include "qwosku/types.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMSAI100 {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;

class tTask;

using tTriggerLines = std::vector<tCaseInsensitiveWString>;

void MAPIDisableStartTrig(tTask* task, tStatus2& status);
void MAPICfgDigEdgeStartTrig(tTask* task, const tCaseInsensitiveWString& source, tEdge edge,
                             tStatus2& status);
void MAPICfgAnlgEdgeStartTrig(tTask* task, const tCaseInsensitiveWString& source, tSlope slope, double level,
                              tStatus2& status);
void MAPICfgAnlgMultiEdgeStartTrig(tTask* task, const tCaseInsensitiveWString& source,
                                   const std::vector<std::int32_t>& slopes, const std::vector<double>& levels,
                                   tStatus2& status);
void MAPICfgAnlgWindowStartTrig(tTask* task, const tCaseInsensitiveWString& source,
                                tWindowTriggerCondition1 condition, double firstLevel, double secondLevel,
                                tStatus2& status);
void MAPICfgTimeStartTrig(tTask* task, tSSTimeAbsolute time, tTimescale timescale, tStatus2& status);
void MAPICfgDigPatternStartTrig(tTask* task, const tTriggerLines& lines,
                                const tCaseInsensitiveWString& pattern, std::int32_t condition,
                                tStatus2& status);

void MAPIDisableRefTrig(tTask* task, tStatus2& status);
void MAPICfgDigEdgeRefTrig(tTask* task, const tCaseInsensitiveWString& source, tEdge edge,
                           std::uint32_t pretriggerSamples, tStatus2& status);
void MAPICfgAnlgEdgeRefTrig(tTask* task, const tCaseInsensitiveWString& source, tSlope slope, double level,
                            std::uint32_t pretriggerSamples, tStatus2& status);
void MAPICfgAnlgMultiEdgeRefTrig(tTask* task, const tCaseInsensitiveWString& source,
                                 const std::vector<std::int32_t>& slopes, const std::vector<double>& levels,
                                 std::uint32_t pretriggerSamples, tStatus2& status);
void MAPICfgAnlgWindowRefTrig(tTask* task, const tCaseInsensitiveWString& source,
                              tWindowTriggerCondition1 condition, double firstLevel, double secondLevel,
                              std::uint32_t pretriggerSamples, tStatus2& status);
void MAPICfgDigPatternRefTrig(tTask* task, const tTriggerLines& lines, const tCaseInsensitiveWString& pattern,
                              std::int32_t condition, std::uint32_t pretriggerSamples, tStatus2& status);

/// For each software trigger, the attribute that holds its code on the devices.
class tSendSoftwareTriggerAttrMap final : public tAttributeIDMap<tSoftwareTrigger> {
 public:
  /// The table built at start-up; only between start-up and shut-down.
  static const tSendSoftwareTriggerAttrMap& getInstanceRef();
  static void initialize();
  static void destroy();

 private:
  tSendSoftwareTriggerAttrMap();
};

/// The code that the task's devices hold for the software trigger, on the named device or (empty name) on
/// the task as a whole: -200372 for a trigger that is not in the table, -200452 for a task without timing,
/// -200373 when there is no such attribute there.
std::uint32_t lookupSoftwareTriggerAttribute(tTask& task, tSoftwareTrigger trigger,
                                             const tCaseInsensitiveWString& device, tStatus2& status);
/// Sends the trigger to the named device, or (empty name) to the task; -200475 unless the task is
/// committed or running. A task without a software event generator takes nothing.
void MAPISendSoftwareTrigger(tTask* task, tSoftwareTrigger trigger, const tCaseInsensitiveWString& device,
                             tStatus2& status);
void MAPISendSoftwareTrigger(tTask* task, tSoftwareTrigger trigger, tStatus2& status);
/// Sets a software level trigger to `state`.
void MAPISendSoftwareLevelTrigger(tTask* task, tSoftwareTrigger trigger,
                                  const tCaseInsensitiveWString& device, tSoftwareLevelTriggerState state,
                                  tStatus2& status);

}  // namespace nQWMSAI100
