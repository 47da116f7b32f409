#pragma once

/// Makes the stream runtime's classes and interfaces known to the broker by name, and forgets them
/// again. The package's start-up list calls these once.

namespace nQWMSRL100 {

void startUp();
void shutDown();

}  // namespace nQWMSRL100
