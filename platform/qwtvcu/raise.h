#pragma once

/// Raising on a status from inside the hardware configuration: the merge rule, the component "qwtvcu" and
/// the raising line.

#include <cstdint>
#include <source_location>
#include <string_view>

#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwosku/types.h"
#include "qwsdxu/tStatus2.h"

namespace nQWSDX100 {
class iStatus2Description;
}

namespace nQWTVC100 {

inline void raise(nQWSDX100::tStatus2& status, std::int32_t code,
                  const nQWSDX100::iStatus2Description* description = nullptr,
                  std::source_location where = std::source_location::current()) {
  status.setCodeByRule(code, "qwtvcu", where.file_name(), where.line(), description);
}

/// Raises the code with the name as a text item of the usage.
void raiseNaming(nQWSDX100::tStatus2& status, std::int32_t code, std::int32_t usage,
                 const nQWKVRS100::tCaseInsensitiveWString& name,
                 std::source_location where = std::source_location::current());

/// -201192 for a far host whose store cannot be reached, naming the host and the port that is dialled.
void raiseUnreachableHost(nQWSDX100::tStatus2& status, std::u16string_view host,
                          std::source_location where = std::source_location::current());

/// Another status, whole, by the merge rule.
inline void merge(nQWSDX100::tStatus2& status, const nQWSDX100::tStatus2& other) {
  if (nQWOSK100::supersedes(other.code, status.code)) status = other;
}

}  // namespace nQWTVC100
