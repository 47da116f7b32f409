#pragma once

/// Makes the classes of the streaming-buffer helpers known to the broker, and forgets them again.

namespace nQWMSL100 {

void startUp();
void shutDown();

}  // namespace nQWMSL100
