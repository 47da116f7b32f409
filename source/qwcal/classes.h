#pragma once

/// Makes the calibration data map known to the broker by name, and forgets it again.

namespace nQWCAL100 {

void startUp();
void shutDown();

}  // namespace nQWCAL100
