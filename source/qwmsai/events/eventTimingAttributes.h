#pragma once

/// The timing-attribute reads and writes of event registrations and their observer experts: a value
/// agreed by the task's master devices after verification, a value set on every device, and the task's
/// verification mark. They reach the attribute objects through the task's interfaces, which answer on
/// the caller's thread. Every function does nothing when the status holds an error.

#include <cstdint>

#include "qwkvra/rows.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMAS100 {
class iTask;
}

namespace nQWMSAI100::nEventAttributes {

using nQWSDX100::tStatus2;

/// -89000 when the task has no attribute-state facade.
void setAttributeStateNotVerified(nQWMAS100::iTask& task, tStatus2& status);
void verifyAttributes(nQWMAS100::iTask& task, tStatus2& status);

/// Verifies the task, then reads the master devices' value (retrieved again where the attribute asks for
/// it); -200452 when the task has no timing devices or they lack the attribute, -89000 for another type.
/// `value` is untouched on an error.
template <class T>
void getMasterTimingAttribute(nQWMAS100::iTask& task, tAttributeID id, T& value, tStatus2& status);

/// Sets the value on every device of the task as the user's, and marks the task not verified after each
/// change; the same errors.
template <class T>
void setTimingAttribute(nQWMAS100::iTask& task, tAttributeID id, const T& value, tStatus2& status);

extern template void getMasterTimingAttribute(nQWMAS100::iTask&, tAttributeID, std::uint32_t&, tStatus2&);
extern template void getMasterTimingAttribute(nQWMAS100::iTask&, tAttributeID, std::uint64_t&, tStatus2&);
extern template void setTimingAttribute(nQWMAS100::iTask&, tAttributeID, const std::int32_t&, tStatus2&);
extern template void setTimingAttribute(nQWMAS100::iTask&, tAttributeID, const std::uint32_t&, tStatus2&);
extern template void setTimingAttribute(nQWMAS100::iTask&, tAttributeID, const std::uint64_t&, tStatus2&);

}  // namespace nQWMSAI100::nEventAttributes
