#pragma once

/// What the device clients need of a storage session: the configuration store behind it and the host it
/// lies on.

#include <string>

#include "qwsdxu/tStatus2.h"

namespace nZYS {
class IzysStorage;
}
namespace nQWMS100 {
class iStorageSession;
}

namespace nQWDCL100 {

using nQWSDX100::tStatus2;

/// The store of the session's primary URL, with one reference for the caller. -50004 without a session,
/// -50150 for a session that is not a storage session.
nZYS::IzysStorage* getStorageForSession(nQWMS100::iStorageSession* session, tStatus2& status);

/// The host of the session's primary URL; empty for this machine.
void getHostForSession(nQWMS100::iStorageSession* session, std::string& host, tStatus2& status);

/// Holds one reference on a store interface and releases it at the end of the scope.
template <class T>
class tStoreReference {
 public:
  explicit tStoreReference(T* pointer = nullptr) : p(pointer) {}
  ~tStoreReference() {
    if (p) p->release();
  }
  tStoreReference(const tStoreReference&) = delete;
  tStoreReference& operator=(const tStoreReference&) = delete;
  T** out() { return &p; }
  T* get() const { return p; }
  T* p;
};

}  // namespace nQWDCL100
