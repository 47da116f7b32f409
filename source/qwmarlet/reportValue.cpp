/*
 * Turns a value named at a raise site into one item of a status description. tReportValue::addTo
 * visits the variant, picks the reportable class that fits the alternative held, and hands the
 * finished item to the description. Building the reportable and adding it both report into the
 * same status, and running out of memory ends up there too.
 */
#include "qwmarlet/reportValue.h"

#include <new>

#include "qwkvra/status/general.h"
#include "qwmarlet/raise.h"
#include "qwsdxu/tStatus2Description.h"

namespace nQWKVRF100 {
namespace {

using nQWSDX100::tIntrinsicTypeReportable;

/// A report quotes this much of a longer text (a list of a hundred thousand entries, say), and then "...".
constexpr std::size_t kLongestQuotedText = 512;

// A cut text has at most 515 units: 512 kept and three dots, or 511 kept when unit 512 is the
// first half of a surrogate pair.
std::u16string quoted(std::u16string_view text) {
  if (text.size() <= kLongestQuotedText) return std::u16string(text);
  std::size_t kept = kLongestQuotedText;
  // A character of two units is not split.
  if (text[kept - 1] >= 0xD800 && text[kept - 1] <= 0xDBFF) --kept;
  return std::u16string(text.substr(0, kept)) + u"...";
}

template <class T>
void addList(nQWSDX100::tStatus2Description& description, tUsage usage, std::span<const T> values,
             nQWSDX100::tStatus2& status) {
  description.addReportItem(usage, tIntrinsicTypeReportable<T>(values, status), status);
}

}  // namespace

void tReportValue::addTo(nQWSDX100::tStatus2Description& description, tUsage usage,
                         nQWSDX100::tStatus2& status) const {
  // A status that already holds an error gets no item.
  if (status.isFatal()) return;
  try {
    std::visit(
        [&](const auto& value) {
          using T = std::decay_t<decltype(value)>;
          if constexpr (std::is_same_v<T, tPropertyID>) {
            description.addReportItem(usage, nQWSDX100::tPropertyIDReportable(value.id, status), status);
          } else if constexpr (std::is_same_v<T, tEnumProperty>) {
            description.addReportItem(
                usage, nQWSDX100::tEnumPropertyReportable(value.attribute, value.values(), status), status);
          } else if constexpr (std::is_same_v<T, std::u16string_view>) {
            description.addReportItem(usage, tIntrinsicTypeReportable<std::u16string>(quoted(value), status),
                                      status);
          } else if constexpr (requires { typename T::element_type; }) {
            // Of the alternatives left here only the spans have element_type; its const is
            // stripped, so a span of const double is added as a list of double.
            addList<std::remove_const_t<typename T::element_type>>(description, usage, value, status);
          } else {
            description.addReportItem(usage, tIntrinsicTypeReportable<T>(value, status), status);
          }
        },
        _value);
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

}  // namespace nQWKVRF100
