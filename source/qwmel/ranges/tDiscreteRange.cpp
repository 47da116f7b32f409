/*
 * Checks a value against an explicit list and, for numbers, may move it to a neighbouring entry or
 * to an end of the list. Names take a separate path that only compares and does not change the
 * value. Numbers are tried in a fixed order: the lower end, then each entry and the gap after it,
 * then the upper end. A refusal is described with the full list from the same record.
 */
#include "qwmel/ranges/tDiscreteRange.h"

#include <cmath>
#include <vector>

#include "qwmel/ranges/refusalDescriptions.h"

namespace nQWMEL200 {
namespace {

template <class T>
constinit tDiscreteRange<T> shared{};

// The cast is unchecked: for names the record must hold text pointers, for numbers the values
// themselves.
template <class T>
const tDiscreteRangeFlyweight<tDiscreteEntry<T>>& recordOf(const void* flyweight) {
  return *static_cast<const tDiscreteRangeFlyweight<tDiscreteEntry<T>>*>(flyweight);
}

}  // namespace

template <class T>
iRange<T>* tDiscreteRange<T>::getInstancePtr(tStatus2&) {
  return &shared<T>;
}

template <class T>
std::uint32_t tDiscreteRange<T>::_coerce(T& value, const void* flyweight, tStatus2& status) const {
  const auto& range = recordOf<T>(flyweight);
  // An empty list has to leave here, because count - 1 would wrap to 4294967295 and the end
  // entries would be read from nothing.
  if (status.isFatal() || range.count == 0) return 0;
  const tDiscreteEntry<T>* entries = range.values;
  if constexpr (std::is_same_v<T, tCaseInsensitiveWString>) {
    for (std::uint32_t index = 0; index < range.count; ++index) {
      // A null entry matches no name, yet the error description lists it as an empty text.
      if (entries[index] && value.compare(entries[index]) == 0) return 1;
    }
    return 0;
  } else {
    const std::uint32_t last = range.count - 1;
    const std::uint32_t digits = range.digits;
    bool isBelow = value < entries[0];
    bool isAbove = value > entries[last];
    if constexpr (std::is_floating_point_v<T>) {
      if (std::isnan(value)) return 0;
      isBelow = isLessThanWithinDigits(value, digits, entries[0]);
      isAbove = isGreaterThanWithinDigits(value, digits, entries[last]);
    }
    // An unsorted list is taken as given: a value below the first entry may still equal a later one.
    if (isBelow && pullOntoBoundary(range.boundaryCoercion, true, false, value, entries[0], entries[last]))
      return 1;
    for (std::uint32_t index = 0; index < range.count; ++index) {
      bool isEntry = value == entries[index];
      if constexpr (std::is_floating_point_v<T>) isEntry = isEqualWithinDigits(value, digits, entries[index]);
      if (isEntry) {
        // A double that matched only within the tolerance takes on the exact number of the entry.
        value = entries[index];
        return 1;
      }
      // The last entry has no successor, so the loop must stop before index + 1 is read.
      if (index == last) break;
      const T lower = entries[index];
      const T upper = entries[index + 1];
      // For entries 10, 20 and 30 and the value 17, the first pair decides: kCoerceDown gives 10,
      // kCoerceUp and kCoerceNearest give 20, and kCoerceExact finds no match.
      if (this->_coerceBetween(range.coercionMode, digits, value, lower, upper, status)) return 1;
      if (status.isFatal()) return 0;
    }
    // The lower end was tried before the loop, so only a pull onto the last entry is still
    // possible.
    return pullOntoBoundary(range.boundaryCoercion, false, isAbove, value, entries[0], entries[last]);
  }
}

template <class T>
nQWSDX100::iStatus2Description* tDiscreteRange<T>::_createErrorDescription(const T& value,
                                                                           const void* flyweight,
                                                                           tAttributeID id,
                                                                           tStatus2& status) const {
  if (status.isFatal()) return nullptr;
  const auto& range = recordOf<T>(flyweight);
  std::vector<T> allowed;
  allowed.reserve(range.count);
  for (std::uint32_t index = 0; index < range.count; ++index) {
    if constexpr (std::is_same_v<T, tCaseInsensitiveWString>) {
      allowed.emplace_back(range.values[index] ? range.values[index] : u"");
    } else {
      allowed.push_back(range.values[index]);
    }
  }
  // The description takes the list as a span, so the vector must stay alive while it is built.
  const nQWKVRF100::nQWMARLET_1_0::tDiscreteRangeErrorDescription<T> built(value, id, allowed, status);
  return copyOfDescription(built, status);
}

template class tDiscreteRange<std::int32_t>;
template class tDiscreteRange<std::uint32_t>;
template class tDiscreteRange<std::int64_t>;
template class tDiscreteRange<std::uint64_t>;
template class tDiscreteRange<double>;
template class tDiscreteRange<tCaseInsensitiveWString>;

}  // namespace nQWMEL200
