#pragma once

// A modular chassis with the catalogue's calibratable analog-input modules and a digital module that
// cannot be calibrated, stored in the test's own store, with the simulated device library started over it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwosku/deviceLoader.h"
#include "qwsdxu/tStatus2.h"
#include "simdevice/calibration/simulatedCalibration.h"

namespace nTest {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;

/// What the registry of the installation sets as every simulated device's password.
inline const std::u16string kPassword = u"simcal";

struct tCalibrationFixture : testing::Test {
  void SetUp() override;
  void TearDown() override;

  /// The steps that the device was sent, by operation name.
  std::vector<std::string> operations(const tSSGUID& device) const;
  nQWSIMDEV100::tCalibrationRecord record(const tSSGUID& device) const {
    return nQWSIMDEV100::getCalibrationRecord(device);
  }

  tCaseInsensitiveWString input;        ///< ZM-9201, calibratable
  tCaseInsensitiveWString output;       ///< ZM-9263, calibratable
  tCaseInsensitiveWString digital;      ///< ZM-9402, without calibration
  tCaseInsensitiveWString secondInput;  ///< another ZM-9201, with the same channels as the first
  tSSGUID inputGUID{}, outputGUID{}, digitalGUID{};
  nQWOSK100::tLibraryHandle library = nullptr;
};

}  // namespace nTest
