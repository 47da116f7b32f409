#pragma once

#include <cstdint>

/// Empties the process-wide registries and caches of the measurement interface and its neighbours, so
/// that the library forgets what it has learned about the configuration without being unloaded; most fill
/// again on use. The code of the first failure, or 0.
extern "C" std::int32_t clearCaches();
