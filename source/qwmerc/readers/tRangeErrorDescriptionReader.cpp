/*
 * Renders a range error as a line for the attribute and one for the requested value, followed by
 * what the range allows: a list of values, a minimum and maximum, these plus an interval, or a
 * term saying that no value is allowed. The kind is found by casting the description to each range
 * class in turn, and the first match finishes the report. All values go through valueText, so
 * requested and allowed values are named or formatted alike.
 */
#include "qwmerc/readers/tRangeErrorDescriptionReader.h"

#include "qwkvra/booleanAttributes.h"
#include "qwkvra/usages.h"
#include "qwmel/rangeErrors/tRangeErrorDescription.h"
#include "qwmerc/readers/descriptionReaders.h"
#include "qwmerc/strings/appendText.h"
#include "qwmerc/valueFormatting.h"

namespace nQWMERC100 {
namespace {

using nQWKVRS100::tCaseInsensitiveWString;

// Gives null when the description is not a D, so the one call serves as both the test for a range
// kind and the access to its fields.
template <class D>
const D* as(const nQWSDX100::iStatus2Description* description) {
  return nQWOBK100::classCast<D>(static_cast<const nQWOBK100::tObject*>(description));
}

/// The text of one value of the range's type; a bound of the range (`side`) shows a value that it allows.
template <class T>
std::u16string valueText(const T& value, std::int32_t attributeID, const iStringResource& resource,
                         std::uint32_t precision, tStatus2& status, tLimitSide side = tLimitSide::kNone) {
  std::u16string text;
  if constexpr (std::is_same_v<T, std::uint32_t>) {
    if (resource.hasEnumStrings(attributeID)) {
      // For a boolean attribute any nonzero value counts as true: 7 is looked up under key 1. If
      // no name is found, the number shown is still the original 7, not the key.
      const std::uint32_t key = isBooleanAttribute(attributeID) ? (value != 0 ? 1 : 0) : value;
      if (resource.getString(kTableValueNames, attributeID, static_cast<std::int32_t>(key), status, text))
        return text;
    }
    formatUnsignedLong(value, text, status);
  } else if constexpr (std::is_same_v<T, std::int32_t>) {
    // A value without a name is shown as its number: it is most often the very value that was refused.
    if (resource.hasEnumStrings(attributeID) &&
        resource.getString(kTableValueNames, attributeID, value, status, text))
      return text;
    formatLong(value, text, status);
  } else if constexpr (std::is_same_v<T, double>) {
    // Only doubles make use of the side, since they are shown with limited precision; the integer
    // types are written in full.
    formatDoubleLimit(value, precision, side, text, status);
  } else if constexpr (std::is_same_v<T, std::uint64_t>) {
    formatUnsignedInt64(value, text, status);
  } else {
    text = value.str();
  }
  return text;
}

}  // namespace

template <class T>
void tRangeErrorDescriptionReader<T>::createReport(const nQWSDX100::iStatus2Description* description,
                                                   std::u16string& report, tStatus2& working) const {
  // The resource is needed for every label, so without one nothing is written at all.
  if (working.isFatal() || !description || !_stringResource) return;
  const auto* error = as<nQWMEL200::tRangeErrorDescription<T>>(description);
  if (!error) return;
  const iStringResource& resource = *_stringResource;
  const std::int32_t id = error->attributeID;
  const auto text = [&](const T& value, tLimitSide side = tLimitSide::kNone) {
    return valueText(value, id, resource, _precision, working, side);
  };
  const auto line = [&] { appendText(report, u"\n", working); };

  appendUsageLabel(resource, kUsageRangeAttribute, true, report, working);
  appendAttributeName(resource, id, report, working);
  line();
  appendUsageLabel(resource, kUsageRequestedValue, true, report, working);
  appendText(report, text(error->value), working);
  line();

  if (const auto* discrete = as<nQWMEL200::tDiscreteRangeErrorDescription<T>>(description)) {
    const std::u16string separator = termText(resource, kTermListSeparator, working);
    appendTermHeader(resource, kTermAllowedValuesHeader, report, working);
    const std::vector<T>& values = discrete->values;
    // Must come before the code below, because back() on an empty vector is undefined.
    if (values.empty()) return (void)resource.getString(kTableTerms, kTermEmptyList, working, report);
    // Stops before the last value, which is written after the loop without a separator: 1, 2, 3
    // gives two values with separators here and then the 3. Writing the test as each + 1 also
    // avoids subtracting from an unsigned size.
    for (std::size_t each = 0; each + 1 < values.size() && working.isNotFatal(); ++each) {
      const std::u16string value = text(values[each]);
      // A value without text is left out together with its separator, so "a", "", "c" reads as two
      // values with one separator.
      if (value.empty()) continue;
      appendText(report, value, working);
      appendText(report, separator, working);
    }
    appendText(report, text(values.back()), working);
    return;
  }
  // String ranges have no bounds, so these two classes are not even named for them at compile
  // time; for strings just the discrete and the empty kind are tested.
  if constexpr (!std::is_same_v<T, tCaseInsensitiveWString>) {
    if (const auto* continuous = as<nQWMEL200::tContinuousRangeErrorDescription<T>>(description)) {
      appendTermHeader(resource, kTermMinimumHeader, report, working);
      appendText(report, text(continuous->minimum, tLimitSide::kLower), working);
      line();
      appendTermHeader(resource, kTermMaximumHeader, report, working);
      appendText(report, text(continuous->maximum, tLimitSide::kUpper), working);
      return;
    }
    if (const auto* interval = as<nQWMEL200::tIntervalRangeErrorDescription<T>>(description)) {
      appendTermHeader(resource, kTermMinimumHeader, report, working);
      appendText(report, text(interval->minimum, tLimitSide::kLower), working);
      line();
      appendTermHeader(resource, kTermMaximumHeader, report, working);
      appendText(report, text(interval->maximum, tLimitSide::kUpper), working);
      line();
      appendTermHeader(resource, kTermIntervalHeader, report, working);
      // The interval is a step and not a bound, so it is formatted without a limit side.
      appendText(report, text(interval->interval), working);
      return;
    }
  }
  // The last kind tested. A range error of no known kind ends after the requested value line.
  if (as<nQWMEL200::tEmptyRangeErrorDescription<T>>(description)) {
    appendTermHeader(resource, kTermAllowedValuesHeader, report, working);
    resource.getString(kTableTerms, kTermNoValueAllowed, working, report);
  }
}

// The member template is defined in this source file, so other files can link only against the
// types instantiated here. They match the type list that the generic reader passes to
// reportRangePart; a type added there needs a line here as well.
template class tRangeErrorDescriptionReader<std::uint32_t>;
template class tRangeErrorDescriptionReader<std::int32_t>;
template class tRangeErrorDescriptionReader<double>;
template class tRangeErrorDescriptionReader<std::uint64_t>;
template class tRangeErrorDescriptionReader<tCaseInsensitiveWString>;

}  // namespace nQWMERC100
