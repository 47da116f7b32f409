#pragma once

/// The brokered classes of the error reports, known by name between start-up and shut-down.

namespace nQWMERC100 {

void startUp();
void shutDown();

}  // namespace nQWMERC100
