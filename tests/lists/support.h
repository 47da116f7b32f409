/*
 * Gives the list tests short type names and helpers that turn library strings and status reports
 * into plain standard values. Tests can then compare whole vectors and print readable messages on
 * failure.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <vector>

#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwsdxu/reportables.h"
#include "qwsdxu/tStatus2.h"
#include "qwsdxu/tStatus2Description.h"

namespace nListsTest {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;
using Names = std::vector<std::u16string>;

// Units outside ASCII become '?', so the result suits messages but not comparisons.
inline std::string narrow(std::u16string_view text) {
  std::string out;
  for (const char16_t unit : text) out.push_back(unit < 0x80 ? static_cast<char>(unit) : '?');
  return out;
}

template <class Container>
Names texts(const Container& names) {
  Names out;
  // Plain strings are taken out so that comparisons see differences in case.
  for (const auto& name : names) out.push_back(name.str());
  return out;
}

/// The values of the first report item under `usage`, or nothing when there is none of type T.
template <class T>
std::vector<T> itemValues(const tStatus2& status, std::int32_t usage) {
  // A status without a description gives a null pointer here, which the cast passes on.
  const auto* description = dynamic_cast<const nQWSDX100::tStatus2Description*>(status.getDescription());
  if (!description) return {};
  // The lookup needs a status to write to; a local one leaves the examined status unchanged.
  tStatus2 local;
  std::uint32_t index = 0;
  if (!description->findMatchingUsageType(usage, index, local)) return {};
  const auto* item = description->getReportableAtIndex<nQWSDX100::tIntrinsicTypeReportable<T>>(index);
  return item ? item->values : std::vector<T>{};
}

/// The usages of the status's report items, in order.
inline std::vector<std::int32_t> usages(const tStatus2& status) {
  std::vector<std::int32_t> out;
  const auto* description = dynamic_cast<const nQWSDX100::tStatus2Description*>(status.getDescription());
  if (!description) return out;
  for (std::uint32_t index = 0; index < description->getNumberOfReportItems(); ++index)
    out.push_back(description->getUsageTypeAtIndex(index));
  return out;
}

/// "ai0, ai1, ..." with `count` names.
inline std::u16string numberedNames(std::size_t count) {
  std::u16string text;
  for (std::size_t number = 0; number < count; ++number) {
    // The separator goes before each name but the first, so 3 gives "ai0, ai1, ai2" and 0 gives an
    // empty text.
    if (number) text += u", ";
    for (const char c : "ai" + std::to_string(number)) text.push_back(static_cast<char16_t>(c));
  }
  return text;
}

}  // namespace nListsTest
