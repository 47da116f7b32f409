/*
 * Accepts a number that lies between two limits, or moves it onto a limit when the record permits
 * that. The check and the error description read the same record, so a refusal reports the limits
 * that were applied. The object itself has no state, which lets one instance per value type serve
 * all callers.
 */
#include "qwmel/ranges/tContinuousRange.h"

#include <cmath>
#include <type_traits>

#include "qwmel/ranges/refusalDescriptions.h"

namespace nQWMEL200 {
namespace {

// constinit forces initialisation at compile time, so the instance is ready even for code that
// runs during static initialisation.
template <class T>
constinit tContinuousRange<T> shared{};

}  // namespace

template <class T>
iRange<T>* tContinuousRange<T>::getInstancePtr(tStatus2&) {
  return &shared<T>;
}

template <class T>
std::uint32_t tContinuousRange<T>::_coerce(T& value, const void* flyweight, tStatus2& status) const {
  if (status.isFatal()) return 0;
  const auto& range = *static_cast<const tContinuousRangeFlyweight<T>*>(flyweight);
  if constexpr (std::is_floating_point_v<T>) {
    // NaN is neither below nor above a limit, so it is refused before the boundary rule can see
    // it.
    if (std::isnan(value)) return 0;
    if (isGreaterOrEqualWithinDigits(value, range.digits, range.minimum) &&
        isLessOrEqualWithinDigits(value, range.digits, range.maximum)) {
      // Only a value inside the span is rounded. One that misses a limit by less than the
      // tolerance counts as inside and takes this path too.
      this->_roundToResolution(range.digits, value, status);
      return 1;
    }
    return pullOntoBoundary(
        range.boundaryCoercion, isLessThanWithinDigits(value, range.digits, range.minimum),
        isGreaterThanWithinDigits(value, range.digits, range.maximum), value, range.minimum, range.maximum);
  } else {
    if (range.minimum <= value && value <= range.maximum) return 1;
    // With limits 0 and 10 and kBoundaryToMaximum, 12 becomes 10 while -3 is refused.
    return pullOntoBoundary(range.boundaryCoercion, value<range.minimum, value> range.maximum, value,
                            range.minimum, range.maximum);
  }
}

template <class T>
nQWSDX100::iStatus2Description* tContinuousRange<T>::_createErrorDescription(const T& value,
                                                                             const void* flyweight,
                                                                             tAttributeID id,
                                                                             tStatus2& status) const {
  if (status.isFatal()) return nullptr;
  const auto& range = *static_cast<const tContinuousRangeFlyweight<T>*>(flyweight);
  // The description is a local that ends with this call, so a copy of it is returned.
  const nQWKVRF100::nQWMARLET_1_0::tContinuousRangeErrorDescription<T> built(value, id, range.minimum,
                                                                             range.maximum, status);
  return copyOfDescription(built, status);
}

template class tContinuousRange<std::int32_t>;
template class tContinuousRange<std::uint32_t>;
template class tContinuousRange<std::int64_t>;
template class tContinuousRange<std::uint64_t>;
template class tContinuousRange<double>;

}  // namespace nQWMEL200
