#include "qwmsel/terminals/tExtendedTerminal.h"

#include <new>

#include "qwkvra/status/general.h"
#include "qwmarlet/raise.h"

namespace nQWMSEL200 {

namespace {

constexpr std::uint32_t kDefaultChannelType = 10100;
constexpr std::uint32_t kDefaultJustification = 10279;
constexpr std::uint32_t kDefaultWaitMode = 12547;
constexpr std::uint32_t kDefaultAcquisitionType = 10178;

void assignValues(std::vector<double>& target, const std::vector<double>& values, tStatus2& status) {
  if (status.isFatal()) return;
  try {
    target = values;
  } catch (const std::bad_alloc&) {
    nQWKVRF100::raise(status, kErrorOutOfMemory);
  }
}

}  // namespace

tExtendedTerminal::tExtendedTerminal()
    : _channelType(kDefaultChannelType),
      _justification(kDefaultJustification),
      _waitMode(kDefaultWaitMode),
      _acquisitionType(kDefaultAcquisitionType) {}

tExtendedTerminal::tExtendedTerminal(tStatus2&) : tExtendedTerminal() {}

void tExtendedTerminal::setAIRawValueMaxVtr(const std::vector<double>& values, tStatus2& status) {
  assignValues(_rawMaxima, values, status);
}

void tExtendedTerminal::setAIRawValueMinVtr(const std::vector<double>& values, tStatus2& status) {
  assignValues(_rawMinima, values, status);
}

}  // namespace nQWMSEL200
