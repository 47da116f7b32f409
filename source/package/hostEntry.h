#pragma once

/// The two plain functions that the host calls: qwkvrfInitialize once after loading the library, which
/// makes this machine's configuration stores reachable from other hosts (the storage lock and accessor
/// listeners of the remote-call server, and the configuration store's own listener) and offers this machine's
/// stream runtime to them, and qwkvrfCleanup once before unloading, which withdraws them and closes the
/// connections they serve.

#include <cstdint>

extern "C" {

/// 0, or the error of the first registration that failed; nothing stays registered then.
std::int32_t qwkvrfInitialize();
/// Does nothing when the library is not initialised.
void qwkvrfCleanup();
}
