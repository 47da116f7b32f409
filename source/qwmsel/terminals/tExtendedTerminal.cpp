/*
 * Gives a new stream record its starting values and copies the channels' raw limits into it,
 * reporting a lack of memory through the status.
 */
#include "qwmsel/terminals/tExtendedTerminal.h"

#include <new>

#include "qwkvra/classReaderNumbers.h"
#include "qwkvra/status/general.h"
#include "qwkvra/timingAndChannelValues.h"
#include "qwmarlet/raise.h"

namespace nQWMSEL200 {

namespace {

constexpr std::uint32_t kDefaultChannelType = nQWKVRA100::kChannelTypeAnalogInput;
constexpr std::uint32_t kDefaultJustification = nQWKVRA100::kRawSampleRightJustified;
constexpr std::uint32_t kDefaultWaitMode = nQWKVRA100::kWaitModeSleep;
constexpr std::uint32_t kDefaultAcquisitionType = nQWKVRA100::kSampleModeFinite;

// A status that already holds an error leaves the target as it was.
void assignValues(std::vector<double>& target, const std::vector<double>& values, tStatus2& status) {
  if (status.isFatal()) return;
  try {
    target = values;
  } catch (const std::bad_alloc&) {
    nQWKVRF100::raise(status, kErrorOutOfMemory);
  }
}

}  // namespace

// These four fields have no initializer in the class and would be indeterminate without this list.
tExtendedTerminal::tExtendedTerminal()
    : _channelType(kDefaultChannelType),
      _justification(kDefaultJustification),
      _waitMode(kDefaultWaitMode),
      _acquisitionType(kDefaultAcquisitionType) {}

// Delegates so that both constructors start from the same values; the status is not touched.
tExtendedTerminal::tExtendedTerminal(tStatus2&) : tExtendedTerminal() {}

void tExtendedTerminal::setAIRawValueMaxVtr(const std::vector<double>& values, tStatus2& status) {
  assignValues(_rawMaxima, values, status);
}

void tExtendedTerminal::setAIRawValueMinVtr(const std::vector<double>& values, tStatus2& status) {
  assignValues(_rawMinima, values, status);
}

}  // namespace nQWMSEL200
