#pragma once

/// The refusals of settings that the device cannot work with, raised when a task is verified. Each names
/// what a client needs to mend it: the channel, the attribute, the value that it holds and what the device
/// allows (a span, or the value that bounds it), and the scale where a scale's setting is wrong.

#include <initializer_list>
#include <optional>
#include <source_location>
#include <string>
#include <vector>

#include "qwkvra/rows.h"
#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwmarlet/reportValue.h"
#include "qwsdxu/tStatus2.h"

namespace nQWSIMDEV100 {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;

/// What a refused setting may take: the values between `minimum` and `maximum`; either may be absent, as
/// for a maximum that must lie above the minimum that the channel holds. Where the value must lie above
/// the minimum, `aboveMinimum` names the minimum as a value not allowed too.
struct tAllowedSpan {
  std::optional<double> minimum;
  std::optional<double> maximum;
  bool aboveMinimum = false;
};

/// -200077 (or `code`) with the attribute (usage 43), the value it holds (36), the span allowed (115,
/// 116, and 450 for a minimum that is not allowed itself) and the channel (0); a channel of a task-level
/// setting is left out when empty.
void refuseSetting(tStatus2& status, const tCaseInsensitiveWString& channel, tAttributeID attribute,
                   const nQWKVRF100::tReportValue& value, const tAllowedSpan& allowed = {},
                   tStatusCode code = 0, std::source_location where = std::source_location::current());

/// -200077 for a list setting that holds too few values: the attribute (usage 43), the values (36), how
/// many they are (271), the least number that it takes (116) and the channel (0).
void refuseValueCount(tStatus2& status, const tCaseInsensitiveWString& channel, tAttributeID attribute,
                      const std::vector<double>& values, std::size_t least,
                      std::source_location where = std::source_location::current());

/// -200077 for a setting that must name one of a few things: the attribute (usage 43), the value that it
/// holds (36) and the values that it may take (19), which an empty list leaves out.
void refuseChoice(tStatus2& status, tAttributeID attribute, const nQWKVRF100::tReportValue& value,
                  const std::vector<std::u16string>& allowed,
                  std::source_location where = std::source_location::current());

/// -200077 for a setting that must differ from another and holds its value: the refused attribute (43)
/// with that value (36), the attribute whose value it may not take (43) with the value (83), and the
/// channel (0) when it is not empty.
void refuseEqualSettings(tStatus2& status, const tCaseInsensitiveWString& channel, tAttributeID refused,
                         tAttributeID other, const nQWKVRF100::tReportValue& value,
                         std::source_location where = std::source_location::current());

/// -200077 for a setting that another setting of the channel rules out: the refused attribute (usage 43)
/// with the value that it holds (36) and what it may take beside the other (`allowed`), the other
/// attribute (43) with its value (83), and the channel (0) when it is not empty.
void refuseBesideSetting(tStatus2& status, const tCaseInsensitiveWString& channel, tAttributeID refused,
                         const nQWKVRF100::tReportValue& value,
                         std::initializer_list<nQWKVRF100::tReportItem> allowed, tAttributeID other,
                         const nQWKVRF100::tReportValue& otherValue,
                         std::source_location where = std::source_location::current());

/// `code` for a terminal that a setting names: for -200220 (its device is not configured) the device as
/// the name looked up (usage 53), the attribute (43) and the terminal (36); for another code the
/// attribute, the terminal and the device (1). The channel (0) follows when it is not empty, and then,
/// when not empty, the form that the terminal may have been meant as (457).
void refuseTerminal(tStatus2& status, tStatusCode code, tAttributeID attribute,
                    const tCaseInsensitiveWString& terminal, std::u16string_view device,
                    const tCaseInsensitiveWString& channel, std::u16string_view meant = {},
                    std::source_location where = std::source_location::current());

/// -200077 naming the scale (usage 145), its attribute, the value that it holds, what the attribute may
/// take (`allowed`: limits, a value not allowed, a number of values) and the channel that reads through it.
void refuseScaleSetting(tStatus2& status, const tCaseInsensitiveWString& scale,
                        const tCaseInsensitiveWString& channel, tAttributeID attribute,
                        const nQWKVRF100::tReportValue& value,
                        std::initializer_list<nQWKVRF100::tReportItem> allowed,
                        std::source_location where = std::source_location::current());

}  // namespace nQWSIMDEV100
