#pragma once

/// Makes the status library's classes known to the broker by name, and forgets them again. The library
/// that loads this one calls startUp once before any status is read, and shutDown in reverse order.

namespace nQWSDX100 {

void startUp();
void shutDown();

}  // namespace nQWSDX100
