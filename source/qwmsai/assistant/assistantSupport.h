#pragma once

/// Whether an existing task, or some channels of one, can be handed to the interactive task assistant:
/// fixed rules on the channels' settings first, then a trial in which a copy is saved under a generated
/// name, an assistant task is built from it (a refused setting, warning 200024, means no), and the copy is
/// deleted again. The answer is 1 or 0, and 0 always comes with an error in the status that names the
/// reason. Both run on the caller's thread and take the locks of the operations they call.

#include <cstdint>

#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMSAI100 {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;

class tTask;

/// `taskName` only names the task in the report.
std::uint32_t MAPIIsAssistantSupportedTask(tTask* task, const tCaseInsensitiveWString& taskName,
                                           tStatus2& status);
/// The channels of the string (all of the task's when it is empty); the rule on rosette channels is not
/// applied.
std::uint32_t MAPIIsAssistantSupportedChannel(tTask* task, const tCaseInsensitiveWString& channels,
                                              tStatus2& status);

/// The rules, on one channel each: 0 digital channels of one line whose setting can be read, 1 no analog
/// input with polynomial bridge scaling, 2 no rosette channel.
void checkAssistantRule0(tTask& task, const tCaseInsensitiveWString& channel, tStatus2& status);
void checkAssistantRule1(tTask& task, const tCaseInsensitiveWString& channel, tStatus2& status);
void checkAssistantRule2(tTask& task, const tCaseInsensitiveWString& channel, tStatus2& status);
/// The rule on every channel of the string in order, stopping at the first error.
void checkAssistantRuleOnChannels(tTask& task, const tCaseInsensitiveWString& channels, std::uint32_t rule,
                                  tStatus2& status);
/// Deletes the saved task and its own channels from the store of `storageURL`.
void deleteSavedTaskAndLocalChannels(const tCaseInsensitiveWString& taskName,
                                     const tCaseInsensitiveWString& storageURL, tStatus2& status);

}  // namespace nQWMSAI100
