#pragma once

/// A thread-safe set of the objects of a kind that are alive, known by their addresses alone, so that a
/// pointer that a client kept after the object ended is recognised without being followed. The set is
/// never destroyed: an object that another library's static holds may end after this library's statics.

#include <mutex>
#include <new>
#include <unordered_set>

#include "qwkvra/status/general.h"
#include "qwmarlet/raise.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMS100 {

template <class T>
class tLivePointers {
 public:
  static tLivePointers& instance() {
    static tLivePointers* const set = new tLivePointers;
    return *set;
  }

  /// False, with -50352 unless the status holds an error already, when it cannot be recorded.
  bool enrol(const T* object, nQWSDX100::tStatus2& status) {
    std::lock_guard hold(_lock);
    try {
      _objects.insert(object);
      return true;
    } catch (const std::bad_alloc&) {
      if (status.isNotFatal()) nQWKVRF100::raise(status, kErrorOutOfMemory);
      return false;
    }
  }
  /// True when the object was recorded, which it then no longer is.
  bool withdraw(const T* object) {
    std::lock_guard hold(_lock);
    return _objects.erase(object) != 0;
  }
  bool contains(const T* object) {
    std::lock_guard hold(_lock);
    return _objects.count(object) != 0;
  }

 private:
  tLivePointers() = default;
  std::mutex _lock;
  std::unordered_set<const T*> _objects;
};

}  // namespace nQWMS100
