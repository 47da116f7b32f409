/*
 * Turns a refused value and the limits of its range into report items for a status. Each
 * constructor adds the attribute first, then the refused value, then what the range allows, and
 * hands the caller's status to every step. Two helpers choose the form of an item: addPlain keeps
 * the values in their own type, while addEnumerable ties 32-bit values to the attribute's
 * enumeration where they fit and otherwise falls back to addPlain. The template bodies live here,
 * so the instantiations at the end decide which value types can be linked.
 */
#include "qwmel/ranges/refusalDescriptions.h"

#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "qwkvra/usages.h"

namespace nQWKVRF100::nQWMARLET_1_0 {
namespace {

using nQWSDX100::tEnumPropertyReportable;
using nQWSDX100::tIntrinsicTypeReportable;
using nQWSDX100::tPropertyIDReportable;

// Enumeration items are built from signed 32-bit numbers, so 2147483647 is the largest value that
// passes; 2147483648 would turn negative in the conversion.
constexpr bool isEnumerable(std::uint32_t value) {
  return value <= static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max());
}

/// Adds the values of T as one plain item.
template <class T>
void addPlain(tGenericStatusDescription& to, tUsage usage, std::span<const T> values, tStatus2& status) {
  // Names are copied out as std::u16string first, because their item is built over that type and
  // not over the case-insensitive one.
  if constexpr (std::is_same_v<T, tCaseInsensitiveWString>) {
    std::vector<std::u16string> texts;
    texts.reserve(values.size());
    for (const T& each : values) texts.push_back(each.str());
    to.addReportItem(usage, tIntrinsicTypeReportable<std::u16string>(texts, status), status);
  } else {
    to.addReportItem(usage, tIntrinsicTypeReportable<T>(values, status), status);
  }
}

// Wraps a single value as a list of one. A span argument still picks the overload above, which is
// the more specialised template.
template <class T>
void addPlain(tGenericStatusDescription& to, tUsage usage, const T& value, tStatus2& status) {
  addPlain(to, usage, std::span<const T>(&value, 1), status);
}

/// The values of a discrete or empty description: enumeration items where the values fit.
template <class T>
void addEnumerable(tGenericStatusDescription& to, tUsage usage, std::int32_t attributeID,
                   std::span<const T> values, tStatus2& status) {
  if constexpr (std::is_same_v<T, std::int32_t>) {
    to.addReportItem(usage, tEnumPropertyReportable(attributeID, values, status), status);
  } else if constexpr (std::is_same_v<T, std::uint32_t>) {
    // One value that is too large makes the whole list plain, so an item does not mix the two
    // forms: {1, 3000000000} goes out entirely as plain values. The refused value and the allowed
    // list are judged in separate calls and may therefore differ in form.
    for (std::uint32_t each : values) {
      if (!isEnumerable(each)) return addPlain(to, usage, values, status);
    }
    // Every element fits by now, so the change to signed keeps its number. An empty list also
    // arrives here.
    const std::vector<std::int32_t> signedValues(values.begin(), values.end());
    to.addReportItem(usage, tEnumPropertyReportable(attributeID, signedValues, status), status);
  } else {
    addPlain(to, usage, values, status);
  }
}

}  // namespace

template <class T>
tContinuousRangeErrorDescription<T>::tContinuousRangeErrorDescription(const T& value,
                                                                      std::int32_t attributeID,
                                                                      const T& minimum, const T& maximum,
                                                                      tStatus2& status) {
  addReportItem(kUsageAttribute, tPropertyIDReportable(attributeID, status), status);
  addPlain(*this, kUsageRequestedValue, value, status);
  addPlain(*this, kUsageMaximum, maximum, status);
  addPlain(*this, kUsageMinimum, minimum, status);
}

template <class T>
tIntervalRangeErrorDescription<T>::tIntervalRangeErrorDescription(const T& value, std::int32_t attributeID,
                                                                  const T& minimum, const T& maximum,
                                                                  const T& interval, tStatus2& status) {
  addReportItem(kUsageAttribute, tPropertyIDReportable(attributeID, status), status);
  addPlain(*this, kUsageRequestedValue, value, status);
  addPlain(*this, kUsageMaximum, maximum, status);
  addPlain(*this, kUsageMinimum, minimum, status);
  addPlain(*this, kUsageStep, interval, status);
}

template <class T>
tDiscreteRangeErrorDescription<T>::tDiscreteRangeErrorDescription(const T& value, std::int32_t attributeID,
                                                                  std::span<const T> allowed,
                                                                  tStatus2& status) {
  addReportItem(kUsageAttribute, tPropertyIDReportable(attributeID, status), status);
  addEnumerable(*this, kUsageRequestedValue, attributeID, std::span<const T>(&value, 1), status);
  addEnumerable(*this, kUsageAllowedValues, attributeID, allowed, status);
}

template <class T>
tEmptyRangeErrorDescription<T>::tEmptyRangeErrorDescription(const T& value, std::int32_t attributeID,
                                                            tStatus2& status) {
  addReportItem(kUsageAttributeWithoutValues, tPropertyIDReportable(attributeID, status), status);
  addEnumerable(*this, kUsageRequestedValue, attributeID, std::span<const T>(&value, 1), status);
  // addEnumerable would make an enumeration item even of an empty list for the 32-bit types, so
  // the plain helper is called directly.
  addPlain(*this, kUsageAllowedValues, std::span<const T>(), status);
}

// A new numeric type needs a line here and one in the header's extern list. Names stay out of the
// macro because they have no continuous or interval description.
#define QW_RANGE_DESCRIPTIONS(T)                      \
  template class tContinuousRangeErrorDescription<T>; \
  template class tIntervalRangeErrorDescription<T>;   \
  template class tDiscreteRangeErrorDescription<T>;   \
  template class tEmptyRangeErrorDescription<T>;
QW_RANGE_DESCRIPTIONS(std::int32_t)
QW_RANGE_DESCRIPTIONS(std::uint32_t)
QW_RANGE_DESCRIPTIONS(std::int64_t)
QW_RANGE_DESCRIPTIONS(std::uint64_t)
QW_RANGE_DESCRIPTIONS(double)
#undef QW_RANGE_DESCRIPTIONS
template class tDiscreteRangeErrorDescription<tCaseInsensitiveWString>;
template class tEmptyRangeErrorDescription<tCaseInsensitiveWString>;

}  // namespace nQWKVRF100::nQWMARLET_1_0
