#include <cmath>

#include "qwkvra/status/version.h"
#include "qwmarlet/raise.h"
#include "qwmsel/experts/iStreamExpert.h"

namespace nQWMSEL200 {

namespace {
/// -50000, the number of a general refusal of a bound.
constexpr tStatusCode kErrorRateNotValid = kErrorVersionRangeEmpty;
}  // namespace

std::uint64_t getDefaultContinuousBufferSize(double sampleRate, tStatus2& status) {
  if (status.isFatal()) return 0;
  if (std::isnan(sampleRate) || sampleRate < 0) {
    nQWKVRF100::raise(status, kErrorRateNotValid);
    return 0;
  }
  // The buffer holds about a second of samples, within fixed steps.
  struct tStep {
    double upToRate;
    std::uint64_t size;
  };
  constexpr tStep kSteps[] = {{100.0, 1000}, {10000.0, 10000}, {1000000.0, 100000}};
  for (const tStep& step : kSteps)
    if (sampleRate <= step.upToRate) return step.size;
  return 1000000;
}

}  // namespace nQWMSEL200
