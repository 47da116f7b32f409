#pragma once

/// Every value from a minimum to a maximum. Doubles compare within the record's digits and are rounded to
/// them when accepted; values outside may be pulled onto the nearer end.

#include "qwmel/ranges/rangeFlyweights.h"
#include "qwmel/ranges/tRange.h"

namespace nQWMEL200 {

template <class T>
class tContinuousRange : public tRange<T> {
 public:
  constexpr tContinuousRange() = default;
  ~tContinuousRange() override = default;

  /// The shared instance; the status is not touched.
  static iRange<T>* getInstancePtr(tStatus2& status);

 protected:
  std::uint32_t _coerce(T& value, const void* flyweight, tStatus2& status) const override;
  nQWSDX100::iStatus2Description* _createErrorDescription(const T& value, const void* flyweight,
                                                          tAttributeID id, tStatus2& status) const override;
};

extern template class tContinuousRange<std::int32_t>;
extern template class tContinuousRange<std::uint32_t>;
extern template class tContinuousRange<std::int64_t>;
extern template class tContinuousRange<std::uint64_t>;
extern template class tContinuousRange<double>;

}  // namespace nQWMEL200
