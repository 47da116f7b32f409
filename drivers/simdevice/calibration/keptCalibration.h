#pragma once

/// What a simulated device keeps of its calibration when the process ends, as a device keeps it in its
/// own memory: the committed constants and the ones before them, the dates and temperatures of its
/// calibrations and the calibration-information values. One text file per device, under
/// $QWKVRF_HOME/simulated/calibration, named after the device's GUID. A changed password is not kept: no
/// secret is written to the disk.

#include <memory>

#include "os/files.h"
#include "simdevice/calibration/simulatedCalibration.h"

namespace nQWSIMDEV100 {

/// Reads the device's file into the record, in place of what the record kept; a missing file leaves it as
/// it is, and a line that does not read as written is skipped.
void readKeptCalibration(const tSSGUID& device, tCalibrationRecord& record);

/// The lock on the device that a process holds while a session of its is open, so that a device
/// calibrates in one session at a time, whichever process opens it. Null, with `busy` set, while another
/// holds it; null without `busy` when no lock can be made here (the session then goes without).
std::unique_ptr<nOS::tFileLock> takeSessionLock(const tSSGUID& device, bool& busy);
/// Replaces the device's file whole with what the record keeps; false when it cannot be written.
bool writeKeptCalibration(const tSSGUID& device, const tCalibrationRecord& record);

}  // namespace nQWSIMDEV100
