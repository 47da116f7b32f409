#pragma once

/// The version of the library, and the check by which a caller states the versions that it can work with.

#include <cstdint>

#include "qwkvra/version.h"
#include "qwosku/version.h"

namespace nQWKVRF100 {

inline constexpr tSSVersion kCurrentVersion{kLibraryVersionCode};
/// The oldest version whose callers this one still serves.
inline constexpr tSSVersion kOldestCompatibleVersion{kOldestCompatibleVersionCode};

/// The status is neither read nor written.
tSSVersion getCurrentVersion(std::int32_t& status);
tSSVersion getOldestCompatibleVersion(std::int32_t& status);

/// Checks that the caller's accepted range lower..upper overlaps the installed range (oldest compatible to
/// current); touching it at one end is enough. Merges -50000 (empty range), -50253 (only older versions)
/// or -50252 (only newer versions) into the status, and traces a failure with the caller's `component`
/// (may be null). Nothing happens when the status holds an error.
void compareVersion(const tSSVersion& upper, const tSSVersion& lower, std::int32_t& status,
                    const char* component);

}  // namespace nQWKVRF100
