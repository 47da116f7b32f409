#pragma once

/// An explicit list of allowed values. A value between two consecutive entries is coerced by the record's
/// coercion mode; names are accepted only when they equal an entry, ignoring case, and keep their own
/// spelling.

#include <type_traits>

#include "qwmel/ranges/rangeFlyweights.h"
#include "qwmel/ranges/tRange.h"

namespace nQWMEL200 {

/// The element type of the record that a discrete range over T reads: T itself, or a text for names.
template <class T>
using tDiscreteEntry = std::conditional_t<std::is_same_v<T, tCaseInsensitiveWString>, const char16_t*, T>;

template <class T>
class tDiscreteRange : public tRange<T> {
 public:
  constexpr tDiscreteRange() = default;
  ~tDiscreteRange() override = default;

  /// The shared instance; the status is not touched.
  static iRange<T>* getInstancePtr(tStatus2& status);

 protected:
  std::uint32_t _coerce(T& value, const void* flyweight, tStatus2& status) const override;
  nQWSDX100::iStatus2Description* _createErrorDescription(const T& value, const void* flyweight,
                                                          tAttributeID id, tStatus2& status) const override;
};

extern template class tDiscreteRange<std::int32_t>;
extern template class tDiscreteRange<std::uint32_t>;
extern template class tDiscreteRange<std::int64_t>;
extern template class tDiscreteRange<std::uint64_t>;
extern template class tDiscreteRange<double>;
extern template class tDiscreteRange<tCaseInsensitiveWString>;

}  // namespace nQWMEL200
