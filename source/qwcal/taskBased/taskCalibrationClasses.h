#pragma once

/// Registers the interfaces of the task-based calibration classes and the library's own implementations
/// with the object broker; the stop function withdraws them.

namespace nQWCAL100 {

void startTaskCalibrations();
void stopTaskCalibrations();

}  // namespace nQWCAL100
