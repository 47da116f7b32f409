#pragma once

/// Route-information tables of the resource library (`nQWLZB220::tRouteInfoTable`) behind 32-bit handles.
/// A handle names a table from its open to its close; every other handle gives -50020 and reaches no
/// table, and closing handle 0 does nothing. Handles can be used from any thread; calls on one table need
/// serialising by the caller.
///
/// Every function takes the status last and does nothing when it already holds an error.

#include <cstdint>

#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMSAI100 {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;

/// The handle is written only when a table was opened, and 0 when its registration failed.
void MAPIDAQmetaRoutingOpen(std::uint32_t& handle, tStatus2& status);
void MAPIDAQmetaRoutingGetU32Attribute(std::uint32_t handle, std::uint32_t attribute, std::uint32_t& value,
                                       tStatus2& status);
void MAPIDAQmetaRoutingSetU32Attribute(std::uint32_t handle, std::uint32_t attribute, std::uint32_t value,
                                       tStatus2& status);
void MAPIDAQmetaRoutingGetStringAttribute(std::uint32_t handle, std::uint32_t attribute,
                                          tCaseInsensitiveWString& value, tStatus2& status);
void MAPIDAQmetaRoutingSetStringAttribute(std::uint32_t handle, std::uint32_t attribute,
                                          const tCaseInsensitiveWString& value, tStatus2& status);
void MAPIDAQmetaRoutingClose(std::uint32_t handle, tStatus2& status);

}  // namespace nQWMSAI100
