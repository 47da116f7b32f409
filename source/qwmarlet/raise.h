#pragma once

/// Raising errors and warnings on a status by the merge rule: a new 0 changes nothing, a held error is
/// never replaced, a held warning only by an error. A raise records the component "qwkvrfu" and the
/// raising source line.

#include <cstdint>
#include <initializer_list>
#include <source_location>

#include "qwaosk/tStatusRecord.h"
#include "qwkvra/rows.h"
#include "qwmarlet/reportValue.h"
#include "qwosku/types.h"
#include "qwsdxu/tStatus2.h"

namespace nQWSDX100 {
class iStatus2Description;
}

namespace nQWKVRF100 {

using nQWSDX100::tStatus2;

using nQWOSK100::supersedes;

/// Stores code, component, file, line and a copy of `description` when the merge rule lets the code win.
/// Returns the code stored, else 0.
std::int32_t setStatusCode(tStatus2& status, std::int32_t code,
                           const nQWSDX100::iStatus2Description* description, const char* component,
                           const char* file, std::uint32_t line);

/// Drops whatever the status holds.
void clearStatus(tStatus2& status) noexcept;

void raise(tStatus2& status, tStatusCode code, std::source_location where = std::source_location::current());
void raise(tStatus2& status, tStatusCode code, const nQWSDX100::iStatus2Description& description,
           std::source_location where = std::source_location::current());

/// Raises `code` with a description of the items given, built only when the code wins:
/// `return raise(status, kErrorNameInUse, {{kUsageObjectName, name}});`. An item that cannot be built is
/// left out; the code is raised regardless.
void raise(tStatus2& status, tStatusCode code, std::initializer_list<tReportItem> items,
           std::source_location where = std::source_location::current());

/// Raises `code` with a description naming the attribute (usage 43). When the description cannot be
/// built, that failure lands instead of `code`. The component argument is not used: "qwkvrfu" is recorded.
void setStatusWithAttributeID(tAttributeID attributeID, std::int32_t code, const char* component,
                              const char* file, std::uint32_t line, tStatus2& status);

/// Merges a whole other status into `status` by the merge rule.
void merge(tStatus2& status, const tStatus2& other) noexcept;

}  // namespace nQWKVRF100
