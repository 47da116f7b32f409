#pragma once

// The simulated device's settings that the targets serving a far client's requests give their streams.

#include "qwmsrl/simulated/simulatedSettings.h"

namespace nFuzz {

/// One 16-bit channel of 12 bits, read and written on demand, that runs until it is stopped.
inline nQWMSRL100::tSimulatedStreamPrimitiveSettings sixteenBitChannel() {
  nQWMSRL100::tSimulatedStreamPrimitiveSettings settings;
  settings._perSampleRawDataWidthInBytes = 2;
  settings._perChannelRawDataWidthInBytes = 2;
  settings._adcResolutionInBits = 12;
  settings._rawMaximum = {4095.0};
  settings._rawMinimum = {0.0};
  settings._isContinuous = 1;
  return settings;
}

}  // namespace nFuzz
