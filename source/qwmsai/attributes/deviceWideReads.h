#pragma once

/// Runtime attributes folded over every device of a task: a condition flag (the OR of the devices'
/// values) and a name list (the devices' lists one after the other, in device order). Devices without the
/// attribute take no part. No lock is taken; both do nothing when the status holds an error.

#include <cstdint>
#include <vector>

#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwmsai/attributes/attributeFrame.h"

namespace nQWMSAI100 {

/// 0 when no device has the attribute; -89000 for a task without a device attribute accessor or an
/// object of another class.
void getRuntimeConditionFlag(iTask& task, tAttributeID id, std::uint32_t& flag, tStatus2& status);
void getRuntimeNameListAttribute(iTask& task, tAttributeID id, std::vector<tCaseInsensitiveWString>& names,
                                 tStatus2& status);

/// The object as an attribute of a list of names: null at once when the status is negative; null and
/// -89000 (unless an error is held) for a null object or one of another class.
nQWMEL200::tAttribute<std::vector<tCaseInsensitiveWString>>* castToStringVectorAttribute(
    nQWMEL200::iAttribute* attribute, nQWOBK100::tLongStatus* status);
/// The object as a text attribute, by the same rules.
nQWMEL200::tAttribute<tCaseInsensitiveWString>* castToStringAttribute(nQWMEL200::iAttribute* attribute,
                                                                      nQWOBK100::tLongStatus* status);

}  // namespace nQWMSAI100
