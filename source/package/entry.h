#pragma once

/// The library's entry: the module package events that loading and unloading send, in order, to the
/// package-event handler and to the platform's package event log. Loading runs the start-up list first,
/// then attach (events 0 and 2); unloading runs detach (events 3 and 1), then the start-up list in reverse.

#include <cstdint>

#include "qwosku/events.h"

namespace nQWKVRF100 {

/// The library's handler of module package events; it has nothing to do and returns 0.
std::int32_t handlePackageEvent(std::int32_t event);

/// What the entry has done so far in one process. The library keeps one (`packageEntry`).
class tPackageEntry {
 public:
  /// Events 0 and 2, each logged and then handled; false after logging the failure of either.
  bool processAttach(nQWOSK100::tPackageEventHandler handler);
  /// Events 3 and 1, each handled and then logged, each only when its counterpart succeeded at attach.
  void processDetach(nQWOSK100::tPackageEventHandler handler);
  /// Event 4; false after logging its failure.
  bool threadAttach(nQWOSK100::tPackageEventHandler handler);
  /// Event 5; its result is ignored.
  void threadDetach(nQWOSK100::tPackageEventHandler handler);

  bool loaded() const { return _loaded; }
  bool initialized() const { return _initialized; }

 private:
  std::int32_t _loaded = 0;
  std::int32_t _initialized = 0;
};

tPackageEntry& packageEntry();

}  // namespace nQWKVRF100
