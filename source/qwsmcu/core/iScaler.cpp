#include "qwsmcu/core/iScaler.h"

#include <algorithm>
#include <array>

#include "qwkvra/status/scalers.h"
#include "qwkvra/usages.h"
#include "qwmarlet/raise.h"

namespace nQWMSRL100 {

QW_DEFINE_CLASS(iScaler);
QW_DEFINE_CLASS(tReferenceCountingScaler);
QW_DEFINE_CLASS(tAnalogScaler);

void tReferenceCountingScaler::addReference() { ++_referenceCount; }

void tReferenceCountingScaler::removeReference() {
  if (--_referenceCount == 0) delete this;
}

void tReferenceCountingScaler::writeExternal(nQWOBK100::iObjectWriter&, nQWOBK100::tLongStatus&) const {}
void tReferenceCountingScaler::readExternal(nQWOBK100::iObjectReader&, nQWOBK100::tLongStatus&) {}

std::uint32_t analogFormatWidth(tScaledDataFormat format) {
  switch (format) {
    case kFormatF64:
    case kFormat64Bit:
      return sizeof(double);
    case kFormatRawI16:
    case kFormatRawU16:
      return sizeof(std::int16_t);
    case kFormatRawI32:
    case kFormatRawU32:
      return sizeof(std::int32_t);
    default:
      return 0;
  }
}

std::uint32_t tAnalogScaler::getScaledDataWidth(tScaledDataFormat format, tStatus2&) const {
  return analogFormatWidth(format);
}

std::int32_t tAnalogScaler::getFormatReportValue(tScaledDataFormat format) {
  switch (format) {
    case kFormatPortU8:
      return kReportFormatPortU8;
    case kFormatPortU32:
      return kReportFormatPortU32;
    case kFormatRawI16:
      return kReportFormatRawI16;
    case kFormatRawI32:
      return kReportFormatRawI32;
    case kFormatRawU32:
      return kReportFormatRawU32;
    case kFormatPulseDutyFrequency:
      return kReportFormatPulseDutyFrequency;
    case kFormatPulseHighLowTime:
      return kReportFormatPulseHighLowTime;
    case kFormatPulseTicks:
      return kReportFormatPulseTicks;
    case kFormatRawU16:
      return kReportFormatRawU16;
    case kFormatPortU16:
      return kReportFormatPortU16;
    case kFormatTimestamp:
      return kReportFormatTimestamp;
    case kFormat64Bit:
      return kReportFormat64Bit;
    case kFormatLines:
      return kReportFormatLines;
    case kFormatWaveformLines:
      return kReportFormatWaveformLines;
    default:
      return kReportFormatF64;
  }
}

void tAnalogScaler::raiseUnsupportedFormatError(tScaledDataFormat requested,
                                                std::span<const tScaledDataFormat> supported,
                                                tStatus2& status) {
  if (status.isFatal()) return;
  std::array<std::int32_t, 16> values{};
  const std::size_t count = std::min(supported.size(), values.size());
  std::transform(supported.begin(), supported.begin() + count, values.begin(), getFormatReportValue);
  using nQWKVRF100::tEnumProperty;
  nQWKVRF100::raise(
      status, kErrorScaledFormatNotSupported,
      {{kUsageRequestedScaledFormat,
        tEnumProperty(kScaledFormatReportProperty, getFormatReportValue(requested))},
       {kUsageSupportedScaledFormats,
        tEnumProperty(kScaledFormatReportProperty, std::span<const std::int32_t>(values.data(), count))}});
}

}  // namespace nQWMSRL100
