#pragma once

/// The descriptions that a range raises with a refusal (-200077): report items that name the attribute,
/// the refused value and what the range allows. They are builders: the status keeps a plain copy with
/// the same items, and they are never read back. Each item is built with the caller's status, so a
/// failure to store one lands there. Instantiated for i32, u32, i64, u64 and double, and for
/// tCaseInsensitiveWString where a range of names exists.

#include <cstdint>
#include <span>

#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwmarlet/tGenericStatusDescription.h"

namespace nQWKVRF100::nQWMARLET_1_0 {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;

/// The attribute (usage 43), the value (36), the maximum (115) and the minimum (116).
template <class T>
class tContinuousRangeErrorDescription : public tGenericStatusDescription {
 public:
  tContinuousRangeErrorDescription(const T& value, std::int32_t attributeID, const T& minimum,
                                   const T& maximum, tStatus2& status);
  ~tContinuousRangeErrorDescription() override = default;
};

/// As the continuous description, then the step (usage 427).
template <class T>
class tIntervalRangeErrorDescription : public tGenericStatusDescription {
 public:
  tIntervalRangeErrorDescription(const T& value, std::int32_t attributeID, const T& minimum, const T& maximum,
                                 const T& interval, tStatus2& status);
  ~tIntervalRangeErrorDescription() override = default;
};

/// The attribute (usage 43), the value (36) and the allowed values (19). Signed 32-bit values, and
/// unsigned ones below 2^31, are items of the attribute's enumeration, so that a report can name them.
template <class T>
class tDiscreteRangeErrorDescription : public tGenericStatusDescription {
 public:
  tDiscreteRangeErrorDescription(const T& value, std::int32_t attributeID, std::span<const T> allowed,
                                 tStatus2& status);
  ~tDiscreteRangeErrorDescription() override = default;
};

/// The attribute (usage 185), the value (36, as in the discrete description) and an empty list of
/// allowed values (19, never an enumeration item).
template <class T>
class tEmptyRangeErrorDescription : public tGenericStatusDescription {
 public:
  tEmptyRangeErrorDescription(const T& value, std::int32_t attributeID, tStatus2& status);
  ~tEmptyRangeErrorDescription() override = default;
};

#define QW_RANGE_DESCRIPTIONS(T)                             \
  extern template class tContinuousRangeErrorDescription<T>; \
  extern template class tIntervalRangeErrorDescription<T>;   \
  extern template class tDiscreteRangeErrorDescription<T>;   \
  extern template class tEmptyRangeErrorDescription<T>;
QW_RANGE_DESCRIPTIONS(std::int32_t)
QW_RANGE_DESCRIPTIONS(std::uint32_t)
QW_RANGE_DESCRIPTIONS(std::int64_t)
QW_RANGE_DESCRIPTIONS(std::uint64_t)
QW_RANGE_DESCRIPTIONS(double)
#undef QW_RANGE_DESCRIPTIONS
extern template class tDiscreteRangeErrorDescription<tCaseInsensitiveWString>;
extern template class tEmptyRangeErrorDescription<tCaseInsensitiveWString>;

}  // namespace nQWKVRF100::nQWMARLET_1_0
