#pragma once

/// Exporting a hardware signal of a task (its sample clock, a trigger, an event) to output terminals: a
/// table names for each exportable signal the timing attribute that holds its terminals, and the export
/// writes the expanded terminal list there. No lock is taken; every function does nothing when the status
/// holds an error.

#include <cstdint>

#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwmsai/attributes/tAttributeIDMap.h"
#include "qwmsai/timing/timingEnumerations.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMSAI100 {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;

class tTask;

/// For each exportable signal, the attribute that holds its output terminals.
class tExportHWSignalAttrMap final : public tAttributeIDMap<tSignal> {
 public:
  /// The table built at start-up; only between start-up and shut-down.
  static const tExportHWSignalAttrMap& getInstanceRef();
  static void initialize();
  static void destroy();

 private:
  tExportHWSignalAttrMap();
};

/// Writes the terminals of `outputTerminals` (a channel list, ranges allowed) to the signal's attribute on
/// the named device, or on every device for an empty name. -200374 for a signal not in the table, -200375
/// when the devices have no such attribute.
void MAPIExportHWSignalWithContext(tTask* task, tSignal signal, const tCaseInsensitiveWString& device,
                                   const tCaseInsensitiveWString& outputTerminals, tStatus2& status);
void MAPIExportHWSignalMostSignals(tTask* task, tSignal signal,
                                   const tCaseInsensitiveWString& outputTerminals, tStatus2& status);

}  // namespace nQWMSAI100
