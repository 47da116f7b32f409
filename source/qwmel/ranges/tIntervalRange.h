#pragma once

/// The multiples of a step, counted from zero, between a minimum and a maximum. A value between two
/// multiples is coerced by the record's coercion mode onto a neighbour that lies inside the span.

#include "qwmel/ranges/rangeFlyweights.h"
#include "qwmel/ranges/tRange.h"

namespace nQWMEL200 {

template <class T>
class tIntervalRange : public tRange<T> {
 public:
  constexpr tIntervalRange() = default;
  ~tIntervalRange() override = default;

  /// The shared instance; the status is not touched.
  static iRange<T>* getInstancePtr(tStatus2& status);

 protected:
  std::uint32_t _coerce(T& value, const void* flyweight, tStatus2& status) const override;
  nQWSDX100::iStatus2Description* _createErrorDescription(const T& value, const void* flyweight,
                                                          tAttributeID id, tStatus2& status) const override;
};

extern template class tIntervalRange<std::int32_t>;
extern template class tIntervalRange<std::uint32_t>;
extern template class tIntervalRange<std::int64_t>;
extern template class tIntervalRange<std::uint64_t>;
extern template class tIntervalRange<double>;

}  // namespace nQWMEL200
