#pragma once

/// Memory for objects whose address is their identity to clients: storage sessions and the readers and
/// writers of the configuration client interface. An address is handed out once in the life of the
/// process, so a handle that a client kept after its object ended never names a later object, which the
/// set of live objects then refuses. The pages of ended objects go back to the system once nothing else
/// lies on them; only their address range stays taken. Thread-safe; the memory is never destroyed, since
/// an object that another library's static holds may end after this library's statics.

#include <cstddef>

namespace nQWMS100 {

namespace nFreshAddresses {
/// Throws std::bad_alloc when the system gives no more pages.
void* allocate(std::size_t bytes);
/// `bytes` as allocate() was given them.
void release(void* object, std::size_t bytes) noexcept;
}  // namespace nFreshAddresses

/// A class that derives from this one is allocated by nFreshAddresses.
class tFreshAddress {
 public:
  static void* operator new(std::size_t bytes) { return nFreshAddresses::allocate(bytes); }
  static void operator delete(void* object, std::size_t bytes) noexcept {
    nFreshAddresses::release(object, bytes);
  }
};

}  // namespace nQWMS100
