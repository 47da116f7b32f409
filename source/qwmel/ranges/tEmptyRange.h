#pragma once

/// A range that allows no value: every value is refused, and an empty list passes.

#include "qwmel/ranges/rangeFlyweights.h"
#include "qwmel/ranges/tRange.h"

namespace nQWMEL200 {

template <class T>
class tEmptyRange : public tRange<T> {
 public:
  constexpr tEmptyRange() = default;
  ~tEmptyRange() override = default;

  /// The shared instance; the status is not touched.
  static iRange<T>* getInstancePtr(tStatus2& status);

 protected:
  std::uint32_t _coerce(T& value, const void* flyweight, tStatus2& status) const override;
  nQWSDX100::iStatus2Description* _createErrorDescription(const T& value, const void* flyweight,
                                                          tAttributeID id, tStatus2& status) const override;
};

extern template class tEmptyRange<std::int32_t>;
extern template class tEmptyRange<std::uint32_t>;
extern template class tEmptyRange<std::int64_t>;
extern template class tEmptyRange<std::uint64_t>;
extern template class tEmptyRange<double>;
extern template class tEmptyRange<tCaseInsensitiveWString>;

}  // namespace nQWMEL200
