#pragma once

/// Libraries loaded by path or name, and the identity and clock services of the platform.

#include <cstdint>

namespace nQWOSK100 {

using tLibraryHandle = void*;

/// Loads a library ("name.dll" is the shared object "libname.so"); null with -50251 when it cannot be. A
/// transport URL "oskltp://host/service" loads the service's library "service.dll" of this machine; a
/// service of another host cannot be reached here.
tLibraryHandle libLoad(const char* path, std::int32_t* status);
/// Null with -50251 when the library lacks the entry point.
void* libGetSymbol(tLibraryHandle library, const char* name, std::int32_t* status);
void libUnload(tLibraryHandle library, std::int32_t* status);

}  // namespace nQWOSK100
