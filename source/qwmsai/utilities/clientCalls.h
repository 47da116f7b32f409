#pragma once

/// The frame of a measurement-interface call: an allocation that fails anywhere in its body becomes
/// -50352 in the caller's status, so that no exception leaves the interface.

#include <new>

#include "qwkvra/status/general.h"
#include "qwmarlet/raise.h"

namespace nQWMSAI100 {

template <class tBody>
void guardClientCall(nQWSDX100::tStatus2& status, tBody&& body) noexcept {
  try {
    body();
  } catch (const std::bad_alloc&) {
    nQWKVRF100::raise(status, kErrorOutOfMemory);
  }
}

}  // namespace nQWMSAI100
