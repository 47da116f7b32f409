#pragma once

/// The rows of the number tables. In a table header a row is a constant; tables.cpp includes the same
/// headers with other definitions of these macros to collect the rows as data.

#include <cstdint>

/// Inline, so that every component names the numbers without a qualifier.
inline namespace nQWKVRA100 {

using tStatusCode = std::int32_t;  ///< negative: error; positive: warning
using tAttributeID = std::int32_t;
using tUsage = std::int32_t;           ///< says what a report item's value is
using tTimestampEvent = std::int32_t;  ///< the event whose timestamp a task is asked for
using tAuxiliaryTerm = std::int32_t;   ///< a word or label of the report layout

}  // namespace nQWKVRA100

#define QW_NUMBER(type, name, value)  \
  inline namespace nQWKVRA100 {       \
  inline constexpr type name = value; \
  }

#ifndef QW_ROWS_AS_DATA
#define QW_STATUS(name, code, message) QW_NUMBER(tStatusCode, name, code)
#define QW_USAGE(name, usage, label) QW_NUMBER(tUsage, name, usage)
#define QW_TERM(name, term, text) QW_NUMBER(tAuxiliaryTerm, name, term)
#endif
