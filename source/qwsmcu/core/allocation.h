#pragma once

/// How the factory makes scalers and copies their parameters: a failed allocation leaves -50352.

#include <new>

#include "qwkvra/status/general.h"
#include "qwmarlet/raise.h"

namespace nQWKVRF100::nQWSMCU100 {

/// A new scaler as its constructor leaves it, or null with -50352.
template <class T>
T* newScaler(nQWSDX100::tStatus2& status) {
  if (status.isFatal()) return nullptr;
  try {
    return new T();
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
    return nullptr;
  }
}

/// Copies a parameter when the status holds no error; false, with -50352 when the copy cannot get its
/// storage.
template <class V>
bool copyParameter(V& to, const V& from, nQWSDX100::tStatus2& status) {
  if (status.isFatal()) return false;
  try {
    to = from;
    return true;
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
    return false;
  }
}

}  // namespace nQWKVRF100::nQWSMCU100
