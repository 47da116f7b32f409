#pragma once

/// Test hooks of the measurement interface over a task whose root device is the simulated expert: the
/// attribute ID that simulated experts were last asked for, and its reset. Each does nothing when the
/// status already holds an error; -89000 when the task's device is no simulated expert.

#include <cstdint>

#include "qwsdxu/tStatus2.h"

namespace nQWMSAI100 {

using nQWSDX100::tStatus2;

class tTask;

void MAPITestLastQueriedAttribute(tTask& task, std::uint32_t& attributeID, tStatus2& status);
void MAPITestClearLastQueriedAttribute(tTask& task, tStatus2& status);

}  // namespace nQWMSAI100
