#pragma once

/// A counted reference to a configuration-store interface: it releases the reference it holds, a copy
/// takes one of its own. Adopting takes over a reference that the store handed out.

#include <utility>

#include "zys/interfaces.h"

namespace nQWMS100 {

template <class T>
class tZYSPointer {
 public:
  tZYSPointer() = default;
  /// Takes over the reference that `p` carries.
  explicit tZYSPointer(T* p) : _p(p) {}
  tZYSPointer(const tZYSPointer& other) : _p(other._p) {
    if (_p) _p->addRef();
  }
  tZYSPointer(tZYSPointer&& other) noexcept : _p(std::exchange(other._p, nullptr)) {}
  tZYSPointer& operator=(tZYSPointer other) noexcept {
    std::swap(_p, other._p);
    return *this;
  }
  ~tZYSPointer() { reset(); }

  /// A new reference of its own to `p`.
  static tZYSPointer share(T* p) {
    if (p) p->addRef();
    return tZYSPointer(p);
  }

  T* get() const { return _p; }
  T* operator->() const { return _p; }
  explicit operator bool() const { return _p != nullptr; }
  /// Releases what it holds and hands out the slot for a store call that returns a new reference.
  T** out() {
    reset();
    return &_p;
  }
  void** outAny() { return reinterpret_cast<void**>(out()); }
  /// Gives up the reference without releasing it.
  T* take() { return std::exchange(_p, nullptr); }
  /// A new reference for a consuming call.
  T* lend() const {
    if (_p) _p->addRef();
    return _p;
  }
  void reset() {
    if (T* p = std::exchange(_p, nullptr)) p->release();
  }

 private:
  T* _p = nullptr;
};

using IzysObjectEZPtr = tZYSPointer<nZYS::IzysObject>;
using IzysStorageEZPtr = tZYSPointer<nZYS::IzysStorage>;

}  // namespace nQWMS100
