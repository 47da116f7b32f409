#pragma once

/// Keeps devices of the platform's device tree from going while it is held: registered as a device-removed
/// observer, it makes every removal wait until it is released. Registering and unregistering are the
/// owner's.

#include <mutex>

#include "qwosku/deviceTree.h"

namespace nQWKVRF100::nQWMARLET_1_0 {

class tOskDeviceTreeLockHelper final : public nQWOSK100::iDevObserverDeviceRemoved {
 public:
  void enter() { _section.lock(); }
  void leave() { _section.unlock(); }

  /// Waits until the helper is not held by another thread.
  void deviceRemoved(nQWOSK100::iDevice* device, std::int32_t* status) override;

 private:
  std::recursive_mutex _section;
};

}  // namespace nQWKVRF100::nQWMARLET_1_0
