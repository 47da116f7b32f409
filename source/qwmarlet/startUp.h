#pragma once

/// The statics of the utility library: the two stack printers of the process.

namespace nQWKVRF100::nQWMARLET_1_0 {

void startUp();
void shutDown();

}  // namespace nQWKVRF100::nQWMARLET_1_0
