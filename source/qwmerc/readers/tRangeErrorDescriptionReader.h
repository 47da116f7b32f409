#pragma once

/// The range part of a serialisable range error: the attribute, the refused value, and what the range
/// allows (its values, its limits, its step, or nothing at all). The generic reader makes one of these for
/// the range part of a range error of the matching value type.

#include <cstdint>

#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwmerc/readers/iStatus2DescriptionReader.h"

namespace nQWMERC100 {

template <class T>
class tRangeErrorDescriptionReader : public tStatusDescriptionRdrBase {
 public:
  /// Ends with the range's own part, without a line feed.
  void createReport(const nQWSDX100::iStatus2Description* description, std::u16string& report,
                    tStatus2& working) const override;
};

extern template class tRangeErrorDescriptionReader<std::uint32_t>;
extern template class tRangeErrorDescriptionReader<std::int32_t>;
extern template class tRangeErrorDescriptionReader<double>;
extern template class tRangeErrorDescriptionReader<std::uint64_t>;
extern template class tRangeErrorDescriptionReader<nQWKVRS100::tCaseInsensitiveWString>;

}  // namespace nQWMERC100
