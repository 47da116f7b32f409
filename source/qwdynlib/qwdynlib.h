#pragma once

/// Loading libraries for callers that report through the error-text record.

#include <cstdint>

#include "qwjlt/tErrorTextRecord.h"

extern "C" {

/// Loads the library at the UTF-8 `path`; null with -52005 and a JSON description on failure. The flags
/// are ignored.
void* qwdynlib_load(const char* path, std::uint32_t flags, nQWJLT100::tErrorTextRecord* record);
/// The address of `name` in `library`; null with -52005 and a JSON description when it is missing.
void* qwdynlib_symbol(void* library, const char* name, nQWJLT100::tErrorTextRecord* record);
}
