#pragma once

/// Makes the runtime library's classes and interfaces known to the broker by name (the driver services'
/// descriptions with them), and forgets them again. The library that loads this one calls startUp once before
/// it creates a runtime, and shutDown in reverse order.

namespace nQWHXT100 {

void startUp();
void shutDown();

}  // namespace nQWHXT100
