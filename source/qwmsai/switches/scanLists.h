#pragma once

/// Scanning tasks of switches: a task made from a scan list with the help of the scanning switch service
/// (see tDynamicLibLoader.h), and the expanded scan list that such a task holds. Every function takes the
/// status last and does nothing when it already holds an error.

#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMSAI100 {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;

class iTaskRegistrar;
class tTask;

/// A device task over the switches that the scan list names, holding the list (8578) and its entries
/// (8579). -200604 for a null handle pointer. The task stays the caller's also when its attributes cannot
/// be written; the caller destroys it like any other.
void MAPICreateSwitchScanlist(tTask** task, tCaseInsensitiveWString& name,
                              const tCaseInsensitiveWString& scanList, iTaskRegistrar* registrar,
                              tStatus2& status);
/// The task's scan list with its ranges expanded (8580); -200452 naming 8580 when the task holds none.
void getSwitchExpandedScanlist(tTask& task, tCaseInsensitiveWString& expanded, tStatus2& status);

}  // namespace nQWMSAI100
