#pragma once

namespace nQWMS100 {

/// Builds the storage layer's statics; shutDown undoes them.
void startUp();
void shutDown();

}  // namespace nQWMS100
