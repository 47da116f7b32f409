#pragma once

/// The shared range for a parameter record: the record's type selects the kind and the value type, and
/// is not read. Every call answers the same instance as the kind's getInstancePtr.

#include <type_traits>

#include "qwmel/ranges/tContinuousRange.h"
#include "qwmel/ranges/tDiscreteRange.h"
#include "qwmel/ranges/tEmptyRange.h"
#include "qwmel/ranges/tIntervalRange.h"

namespace nQWMEL200 {

/// The value type of a range over records of E: E itself, or tCaseInsensitiveWString for texts.
template <class E>
using tRangeValue = std::conditional_t<std::is_same_v<E, const char16_t*> || std::is_same_v<E, char16_t*>,
                                       tCaseInsensitiveWString, E>;

template <class T>
concept tNumericRangeValue = std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::uint32_t> ||
    std::is_same_v<T, std::int64_t> || std::is_same_v<T, std::uint64_t> || std::is_same_v<T, double>;

template <class E>
concept tListRangeEntry =
    tNumericRangeValue<E> || std::is_same_v<E, const char16_t*> || std::is_same_v<E, char16_t*>;

class tRangeFactory {
 public:
  template <tNumericRangeValue T>
  static iRange<T>* getRangeInstancePtr(const tContinuousRangeFlyweight<T>&, tStatus2& status) {
    return tContinuousRange<T>::getInstancePtr(status);
  }
  template <tNumericRangeValue T>
  static iRange<T>* getRangeInstancePtr(const tIntervalRangeFlyweight<T>&, tStatus2& status) {
    return tIntervalRange<T>::getInstancePtr(status);
  }
  template <tListRangeEntry E>
  static iRange<tRangeValue<E>>* getRangeInstancePtr(const tDiscreteRangeFlyweight<E>&, tStatus2& status) {
    return tDiscreteRange<tRangeValue<E>>::getInstancePtr(status);
  }
  template <tListRangeEntry E>
  static iRange<tRangeValue<E>>* getRangeInstancePtr(const tEmptyRangeFlyweight<E>&, tStatus2& status) {
    return tEmptyRange<tRangeValue<E>>::getInstancePtr(status);
  }
};

}  // namespace nQWMEL200
