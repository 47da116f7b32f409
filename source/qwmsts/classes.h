#pragma once

/// The brokered classes of the serialisable descriptions, known by name between start-up and shut-down.

namespace nQWMSTS100 {

void startUp();
void shutDown();

}  // namespace nQWMSTS100
